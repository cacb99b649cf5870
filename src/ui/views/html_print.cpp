#include "ui/views/html_print.h"

#include <QAbstractTextDocumentLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

#include "ui/views/html_viewer.h"
#include "ui/window/cursors.h"

namespace remont::ui {

namespace {

// A copy of document laid out for the printer's pages.
std::unique_ptr<QTextDocument> ForPrinter(const QTextDocument& document, QPrinter& printer) {
  // Laid out at the printer's resolution on its pages, as printing lays it out.
  std::unique_ptr<QTextDocument> copy(document.clone());
  copy->documentLayout()->setPaintDevice(&printer);
  copy->setPageSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
  return copy;
}

}  // namespace

int PrintDocumentPages(const QTextDocument& document, QPrinter& printer, int first, int last) {
  std::unique_ptr<QTextDocument> copy = ForPrinter(document, printer);
  const int pages = copy->pageCount();
  printer.setFromTo(std::max(1, first), std::min(std::max(first, last), std::max(1, pages)));
  copy->print(&printer);
  return pages;
}

void PrintHtmlView(THtmlViewer* viewer) {
  if (!viewer) return;
  try {
    QPrinter printer(QPrinter::HighResolution);
    SetBusyCursor(true);
    const int pages = ForPrinter(*viewer->document(), printer)->pageCount();
    SetBusyCursor(false);
    QPrintDialog dialog(&printer, viewer);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, pages));
    dialog.setFromTo(1, std::max(1, pages));
    if (dialog.exec() != QDialog::Accepted) return;
    const bool all = printer.printRange() == QPrinter::AllPages;
    PrintDocumentPages(*viewer->document(), printer, all ? 1 : printer.fromPage(),
                       all ? 9999 : printer.toPage());
  } catch (...) {
    SetBusyCursor(false);
  }
}

}  // namespace remont::ui
