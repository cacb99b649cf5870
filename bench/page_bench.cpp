// A large manual page through the page view: from LoadPage to a laid-out document, for a page of
// about 300 KB with 60 pictures packed in a book, against QTextBrowser::setHtml of the same text
// with the pictures already in the document's resources (the renderer's own floor), in the same
// run. Both views are shown, as the reader's is: a hidden text view leaves its page unlaid-out.
// Medians of several runs; run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/page_bench [runs]
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTextBrowser>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_book.h"
#include "core/archive_writer.h"
#include "core/file_access.h"
#include "core/messages.h"
#include "platform/native_file_access.h"
#include "platform/qt_text.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"

using namespace remont;

namespace {

constexpr int kPictures = 60;

std::string Picture(int i) {
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(QColor(40 + i * 3, 90, 160));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// About 300 KB of a repair manual's page: headings, paragraphs, tables of torque values and
// part numbers, and 60 pictures with captions.
std::string Page() {
  std::string html =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
      "<title>Page</title><link rel=\"stylesheet\" href=\"style.css\"></head><body>";
  for (int section = 0; html.size() < 300000; ++section) {
    html += "<h2>Section " + std::to_string(section) + "</h2>";
    for (int p = 0; p < 6; ++p)
      html +=
          "<p>Remove the bolts of the cylinder head in the order shown, loosening each by half "
          "a turn, then remove them completely. Check the flatness of the head with a ruler "
          "and a feeler gauge: the deviation must not exceed 0.1 mm.</p>";
    html += "<table class=\"data\"><tr><th>Part</th><th>Number</th><th>Torque, N m</th></tr>";
    for (int r = 0; r < 12; ++r)
      html += "<tr><td>Bolt M10x1.25</td><td>2101-1003270-" + std::to_string(r) + "</td><td>" +
              std::to_string(30 + r) + "</td></tr>";
    html += "</table>";
    if (section < kPictures)
      html += "<p align=\"center\"><img src=\"pic" + std::to_string(section) +
              ".png\"></p><p class=\"caption\">Fig. " + std::to_string(section) + "</p>";
  }
  return html + "</body></html>";
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  bench::TBenchProgram program;

  const std::string page = Page();
  std::vector<std::pair<std::string, std::string>> files = {
      {"pages\\big.htm", page}, {"pages\\style.css", "table.data td { border: 1px solid gray; }"}};
  for (int i = 0; i < kPictures; ++i)
    files.emplace_back("pages\\pic" + std::to_string(i) + ".png", Picture(i));
  bench::TBenchBook book(files);

  {
    // The pictures do come from the book: one of them is in the laid-out document.
    ui::TSkHtml view;
    view.resize(800, 600);
    view.LoadPage("pages\\big.htm");
    const QUrl first =
        ui::THtmlViewer::Of(view.Viewer())->document()->baseUrl().resolved(QUrl("pic0.png"));
    if (ui::THtmlViewer::Of(view.Viewer())
            ->document()
            ->resource(QTextDocument::ImageResource, first)
            .isNull()) {
      std::fprintf(stderr, "the page's pictures were not loaded\n");
      return 1;
    }
  }

  std::vector<double> viaBook, floor;
  for (int run = 0; run < runs; ++run) {
    {
      ui::TSkHtml view;
      view.resize(800, 600);
      view.show();
      viaBook.push_back(bench::Seconds([&] {
        view.LoadPage("pages\\big.htm");
        ui::THtmlViewer::Of(view.Viewer())->document()->size();  // laid out
      }));
    }
    {
      QTextBrowser browser;
      browser.resize(800, 600);
      browser.show();
      for (int i = 0; i < kPictures; ++i) {
        const std::string bytes = Picture(i);
        browser.document()->addResource(
            QTextDocument::ImageResource, QUrl("pic" + QString::number(i) + ".png"),
            QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                             static_cast<int>(bytes.size())));
      }
      browser.document()->setDefaultStyleSheet("table.data td { border: 1px solid gray; }");
      const QString text = platform::ToQ(page);
      floor.push_back(bench::Seconds([&] {
        browser.setHtml(text);
        browser.document()->size();
      }));
    }
  }
  const double b = bench::Median(viaBook), f = bench::Median(floor);
  std::printf(
      "page of %zu KB, %d pictures: LoadPage %.1f ms, setHtml with pictures preloaded %.1f ms, "
      "ratio %.2f (median of %d runs), load average %s\n",
      page.size() / 1024, kPictures, b * 1000, f * 1000, b / f, runs, bench::LoadAverage().c_str());
  return 0;
}
