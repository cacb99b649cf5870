// Hostile pages through the real renderer: nesting thousands deep, spans of a hundred thousand
// columns, the same large style sheet linked fifty times. Each is laid out and painted and the
// program goes on; before the markup was bounded these crashed the layout (stack overflow), kept
// it busy for minutes, or took all the machine's memory.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextDocument>
#include <string>

#include "book_folder.h"
#include "core/test_support.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"

using namespace remont;

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(HostilePage, RendersInBoundedWork) {
  test::BookFolder folder;
  test::RecordingSink sink;
  const std::string sheet = "p { color: #123456 }\n" + Repeat("td.x { margin: 1px }\n", 40000);
  ASSERT_GT(sheet.size(), 800000u);
  ASSERT_TRUE(folder.Pack({
      {"tables.htm", Repeat("<table><tr><td>", 3000) + "deep" + Repeat("</td></tr></table>", 3000)},
      {"unclosed.htm", Repeat("<TABLE><TR><TD>x", 5000)},
      {"divs.htm", Repeat("<div>", 100000) + "deep" + Repeat("</div>", 100000)},
      {"spans.htm", "<table><tr>" + Repeat("<td colspan=1000 rowspan=1000>c", 300) + "</table>"},
      {"sheets.htm", "<html><head>" + Repeat("<link rel=stylesheet href=\"big.css\">", 50) +
                         "</head><body><p>text</body></html>"},
      {"big.css", sheet},
  }));
  ui::TSkHtml view;
  view.resize(500, 400);
  view.show();
  for (const char* page : {"tables.htm", "unclosed.htm", "divs.htm", "spans.htm", "sheets.htm"}) {
    SCOPED_TRACE(page);
    view.LoadPage(page);
    QApplication::processEvents();
    EXPECT_FALSE(view.grab().isNull());
  }
  EXPECT_TRUE(sink.messages.empty());
  // The sheet linked fifty times is applied once.
  QTextDocument* document = ui::THtmlViewer::Of(view.Viewer())->document();
  EXPECT_LT(document->defaultStyleSheet().size(), 2 * static_cast<qsizetype>(sheet.size()));
  EXPECT_NE(document->toPlainText().indexOf("text"), -1);
}

}  // namespace
