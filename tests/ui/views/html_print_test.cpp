// Printing the page a view shows, on a printer that writes PDF.
#include "ui/views/html_print.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>

#include "core/test_support.h"
#include "platform/qt_text.h"
#include "ui/views/html_viewer.h"

using namespace remont;

namespace {

// The pages of a PDF file: its page objects.
int PdfPages(const QString& file) {
  // Counts the page objects by the text "/Type /Page" followed by a newline, a carriage return or
  // a space; the page tree's "/Type /Pages" has an "s" there and is not counted. A file that
  // cannot be opened gives -1, which never matches an expected count.
  QFile pdf(file);
  if (!pdf.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = pdf.readAll();
  return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                          bytes.count("/Type /Page "));
}

TEST(HtmlPrint, ChosenPagesOfTheDocumentArePrinted) {
  test::TempDir dir;
  ui::THtmlViewer viewer;
  QString html;
  for (int i = 0; i < 400; ++i) html += "<p>Строка " + QString::number(i) + " страницы</p>";
  viewer.ShowText(platform::FromQ(html), "");

  struct TCase {
    int first, last, pages;
  };
  int total = 0;
  // A last page past the end (1 to 9999) expects every page, shown by -1 and compared with the
  // total returned. Pages 2 to 3 expect two, and page 2 alone expects one. The file is named after
  // the first page, so both later cases write p2.pdf, each checked before the next writes it.
  for (const TCase& c : {TCase{1, 9999, -1}, TCase{2, 3, 2}, TCase{2, 2, 1}}) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file =
        QString::fromStdString((dir.path() / ("p" + std::to_string(c.first) + ".pdf")).string());
    printer.setOutputFileName(file);
    // The return value is the page count of the whole document, not of the range printed, so it
    // must pass 3 in every case.
    total = ui::PrintDocumentPages(viewer, printer, c.first, c.last);
    ASSERT_GT(total, 3) << "the text takes several pages";
    EXPECT_EQ(PdfPages(file), c.pages < 0 ? total : c.pages) << c.first << "-" << c.last;
  }
}

}  // namespace
