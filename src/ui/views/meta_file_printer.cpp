/*
 * Records a renderer's document for a print preview, one QPicture per printer page, and keeps the
 * paper's geometry beside them. The paper is read from the printer at construction and again after
 * each complete Format. Pages and paper therefore always belong together, even when a Format is
 * stopped midway.
 */
#include "ui/views/meta_file_printer.h"

#include <QPainter>
#include <QPrinter>
#include <stdexcept>

#include "core/cp1251.h"

namespace remont::ui {

using core::operator""_cp;

TMetaFilePrinter::TMetaFilePrinter(QPrinter& printer) : printer_(printer), paper_(PrinterPaper()) {}

// Paper size and printable offset come from the page layout in device pixels at the printer's
// resolution; the dots per inch are the printer's logical ones.
TMetaFilePrinter::TPaper TMetaFilePrinter::PrinterPaper() const {
  const QPageLayout layout = printer_.pageLayout();
  const int resolution = printer_.resolution();
  return {layout.fullRectPixels(resolution).size(), layout.paintRectPixels(resolution).topLeft(),
          printer_.logicalDpiX(), printer_.logicalDpiY()};
}

bool TMetaFilePrinter::Format(const THtmlRenderer& renderer, double printScale,
                              const TPrintHeader& header, const TPrintProgress& progress) {
  if (!printer_.isValid()) throw std::runtime_error(std::string("Принтер не доступен"_cp));
  if (progress && !progress(0)) return false;
  // The printable area, not the whole paper, is what each page is laid out into.
  const QSize page = printer_.pageLayout().paintRectPixels(printer_.resolution()).size();
  const std::unique_ptr<TPageLayout> layout = renderer.LayOutPages(printer_, page, printScale);
  // Recorded into a local vector and moved into pages_ only once every page is done, so a stop
  // leaves the old pages whole.
  std::vector<QPicture> pages(static_cast<std::size_t>(layout->PageCount()));
  for (int i = 0; i < layout->PageCount(); ++i) {
    if (progress && !progress(i + 1)) return false;
    // Painting on a QPicture records the drawing; the painter ends with each iteration, which
    // completes that page's picture.
    QPainter painter(&pages[i]);
    layout->PaintPage(painter, i, header);
  }
  pages_ = std::move(pages);
  paper_ = PrinterPaper();
  return true;
}

const QPicture* TMetaFilePrinter::Page(int index) const {
  return index >= 0 && index < PageCount() ? &pages_[index] : nullptr;
}

void TMetaFilePrinter::SetLandscape(bool landscape) {
  printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool TMetaFilePrinter::Landscape() const {
  return printer_.pageLayout().orientation() == QPageLayout::Landscape;
}

}  // namespace remont::ui
