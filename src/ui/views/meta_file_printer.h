#pragma once
// TMetaFilePrinter, the pages of a print preview: a page view's document laid out for a printer
// and recorded as one picture (QPicture) per page, with what it takes to draw them to scale:
// the paper's size in printer dots, the printer's resolution, where the printable area begins
// on the paper, and the orientation.

#include <QPicture>
#include <QPoint>
#include <QSize>
#include <vector>

#include "ui/views/html_print.h"

class QPrinter;
class QTextDocument;

namespace remont::ui {

class TMetaFilePrinter {
 public:
  // Pages for printer (not owned; it must outlive this object). None until Format.
  explicit TMetaFilePrinter(QPrinter& printer);

  // Lays the renderer's page out on the printer's pages at printScale and records them,
  // each with header. progress is told 0 before the layout and each page's number before it is
  // recorded, and may stop the work: false is returned, and the pages of the last complete
  // formatting stay, with their paper.
  // A printer that cannot print throws std::runtime_error("Принтер не доступен").
  bool Format(const THtmlRenderer& renderer, double printScale, const TPrintHeader& header,
              const TPrintProgress& progress);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The picture of page index (0-based); nullptr when there is no such page.
  const QPicture* Page(int index) const;

  // The paper of the pages, in printer dots (the printer's paper until the first Format).
  QSize PaperSize() const { return paper_.size; }
  // Dots per inch across and down.
  int ResolutionX() const { return paper_.resolutionX; }
  int ResolutionY() const { return paper_.resolutionY; }
  // Where the printable area (the pages' origin) lies on the paper, in printer dots.
  QPoint PrintableOffset() const { return paper_.offset; }
  // Asks for landscape (true) or portrait; Landscape tells what the printer took.
  void SetLandscape(bool landscape);
  bool Landscape() const;

 private:
  struct TPaper {
    QSize size;
    QPoint offset;
    int resolutionX = 0, resolutionY = 0;
  };
  TPaper PrinterPaper() const;

  QPrinter& printer_;
  std::vector<QPicture> pages_;
  TPaper paper_;
};

}  // namespace remont::ui
