#pragma once
// Printing the page a view shows: its document laid out on the printer's pages (enlarged by
// the view's print scale, so that a larger scale prints smaller), each page painted with the
// view's header routine; the system print dialog; the print preview's entry.

#include <QSize>
#include <functional>
#include <memory>

#include "ui/views/html_renderer.h"

class QPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace remont::ui {

// Told before each page is laid out or printed (its 1-based number); false stops the work.
using TPrintProgress = std::function<bool(int page)>;

// A QTextDocument laid out for a printer's pages.
class TPrintLayout : public TPageLayout {
 public:
  // A copy of source laid out at device's resolution on pages of pageSize device pixels, each
  // enlarged by printScale (cut to 0.01 .. 100) for the layout and drawn back at pageSize.
  // Pictures come from source as it shows them; source must outlive the layout.
  TPrintLayout(const QTextDocument& source, QPaintDevice& device, QSize pageSize,
               double printScale);
  ~TPrintLayout() override;
  TPrintLayout(const TPrintLayout&) = delete;
  TPrintLayout& operator=(const TPrintLayout&) = delete;

  int PageCount() const override;
  // Paints page index (0-based, of PageCount) with its top-left corner at painter's origin, in
  // device pixels, then header (when set).
  void PaintPage(QPainter& painter, int index, const TPrintHeader& header) const override;

 private:
  std::unique_ptr<QTextDocument> copy_;
  QSize pageSize_;
  double scale_;
  int resolution_;
};

// Prints pages first to last (1-based; a last beyond the page's print-out means to its end) of
// the page renderer shows on printer, each with header. progress may stop it between pages (the
// print run is then aborted). Returns the number of pages the page takes on that printer.
int PrintDocumentPages(const THtmlRenderer& renderer, QPrinter& printer, int first, int last,
                       double printScale = 1.0, const TPrintHeader& header = {},
                       const TPrintProgress& progress = {});

// Asks the reader with the system print dialog (pages 1 to the number the page takes on the
// program's printer) and prints what was chosen: all pages, or the range, at the view's
// PrintScale with its OnPrintHeader. Failures on the way are swallowed after the busy cursor
// is restored; nothing is reported.
void PrintHtmlView(THtmlRenderer* viewer);

// The print preview of the viewer's page over owner. When the system has no printer, the
// message "Принтер не найден." and nothing else; otherwise PrintPreviewWindow, which the
// program installs (the preview window lives above this layer); without it nothing happens.
void ShowPrintPreview(QWidget* owner, THtmlRenderer* viewer);
extern std::function<void(QWidget* owner, THtmlRenderer* viewer)> PrintPreviewWindow;

}  // namespace remont::ui
