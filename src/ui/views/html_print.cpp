/*
 * Prints the document a renderer shows. TPrintLayout clones the shown QTextDocument, undoes the
 * screen zoom, and lays the clone out on printer-sized pages enlarged by the print scale.
 * PrintDocumentPages clamps the requested range, opens one painter on the printer and paints each
 * page through such a layout. PrintHtmlView lays the pages out once just to fill the print
 * dialog's range, then prints what the reader chose.
 */
#include "ui/views/html_print.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>

#include "core/cp1251.h"
#include "ui/views/html_zoom.h"
#include "ui/views/printer.h"
#include "ui/window/cursors.h"

namespace remont::ui {

using core::operator""_cp;

// Installed by the program; while it is empty ShowPrintPreview opens nothing.
std::function<void(QWidget*, THtmlRenderer*)> PrintPreviewWindow;

namespace {

// The paintable area in device pixels at the printer's resolution, which is the page size every
// layout here gets.
QSize PaintSize(QPrinter& printer) {
  return printer.pageLayout().paintRectPixels(printer.resolution()).size();
}

}  // namespace

TPrintLayout::TPrintLayout(const QTextDocument& source, QPaintDevice& device, QSize pageSize,
                           double printScale)
    : copy_(source.clone()),
      pageSize_(pageSize.expandedTo(QSize(1, 1))),
      scale_(std::clamp(printScale, 0.01, 100.0)),
      resolution_(device.logicalDpiY()) {
  // The copy has no viewer to read pictures through: it asks the document shown, which holds
  // them already (or reads them through its viewer, from the book).
  // A page zoomed on the screen prints at its own size: the copy's sizes and its pictures'
  // places are brought back by the zoom (the pictures keep the pixels they have).
  const double zoom = DocumentZoom(source);
  if (zoom != 1.0) {
    ScaleDocumentSizes(*copy_, 1.0 / zoom);
    copy_->setDefaultFont(ScaledFont(copy_->defaultFont(), 1.0 / zoom));
  }
  copy_->setResourceProvider([&source, zoom](const QUrl& url) {
    QVariant picture = source.resource(QTextDocument::ImageResource, url);
    // On screen a picture's logical size is its own size times the zoom; multiplying its ratio by
    // the zoom brings it back, so with zoom 2 and ratio 1 it becomes ratio 2 and prints at its own
    // size.
    if (zoom != 1.0 && picture.userType() == QMetaType::QImage) {
      QImage image = picture.value<QImage>();
      image.setDevicePixelRatio(image.devicePixelRatio() * zoom);
      picture = image;
    }
    return picture;
  });
  // Laid out at the printer's resolution on its pages, as printing lays it out.
  copy_->documentLayout()->setPaintDevice(&device);
  // With scale 2 and a page of 800x1100, the text is laid out on 1600x2200, and PaintPage draws it
  // back at 1/2.
  copy_->setPageSize(QSizeF(pageSize_) * scale_);
}

TPrintLayout::~TPrintLayout() = default;

int TPrintLayout::PageCount() const { return copy_->pageCount(); }

void TPrintLayout::PaintPage(QPainter& painter, int index, const TPrintHeader& header) const {
  const QSizeF page = copy_->pageSize();
  painter.save();
  painter.scale(1.0 / scale_, 1.0 / scale_);
  painter.save();
  painter.setClipRect(QRectF(QPointF(0, 0), page));
  // Page index sits at y = index * height in the layout, so index 2 of height 2200 is drawn from y
  // 4400, shifted up to the origin and clipped to one page.
  painter.translate(0, -index * page.height());
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = QRectF(QPointF(0, index * page.height()), page);
  copy_->documentLayout()->draw(&painter, context);
  painter.restore();
  // Drawn after the inner restore, so the header is neither clipped nor shifted, but it stays in
  // the scaled layout units.
  if (header) header(painter, index + 1, static_cast<int>(page.width()), resolution_);
  painter.restore();
}

int PrintDocumentPages(const THtmlRenderer& renderer, QPrinter& printer, int first, int last,
                       double printScale, const TPrintHeader& header,
                       const TPrintProgress& progress) {
  const std::unique_ptr<TPageLayout> layout =
      renderer.LayOutPages(printer, PaintSize(printer), printScale);
  const int pages = layout->PageCount();
  // A first below 1 becomes 1 and a last past the end becomes the page count; an empty range
  // prints nothing yet still returns the count.
  first = std::max(1, first);
  last = std::min(last, pages);
  if (first > last) return pages;
  QPainter painter(&printer);
  if (!painter.isActive()) return pages;
  for (int page = first; page <= last; ++page) {
    if (progress && !progress(page)) {
      printer.abort();
      break;
    }
    // A new sheet only between pages, so the run does not start with a blank one.
    if (page > first) printer.newPage();
    layout->PaintPage(painter, page - 1, header);
  }
  return pages;
}

void PrintHtmlView(THtmlRenderer* viewer) {
  if (!viewer) return;
  try {
    QPrinter& printer = ui::ProgramPrinter();
    SetBusyCursor(true);
    const int pages =
        viewer->LayOutPages(printer, PaintSize(printer), viewer->PrintScale)->PageCount();
    SetBusyCursor(false);
    QPrintDialog dialog(&printer, viewer->Widget());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pages));
    dialog.setFromTo(1, std::max(1, pages));
    if (dialog.exec() != QDialog::Accepted) return;
    const bool all = printer.printRange() == QPrinter::AllPages;
    // 9999 is cut to the real page count inside PrintDocumentPages.
    PrintDocumentPages(*viewer, printer, all ? 1 : printer.fromPage(),
                       all ? 9999 : printer.toPage(), viewer->PrintScale, viewer->OnPrintHeader);
  } catch (...) {
    // Restores the cursor when the layout threw before it was reset.
    SetBusyCursor(false);
  }
}

void ShowPrintPreview(QWidget* owner, THtmlRenderer* viewer) {
  if (ui::PrinterMissing(std::string("Принтер не найден."_cp))) return;
  if (viewer && PrintPreviewWindow) PrintPreviewWindow(owner, viewer);
}

}  // namespace remont::ui
