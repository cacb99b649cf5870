// Damaged pages in the page view: random HTML made of the pieces manuals are made of, with
// broken tags, links and pictures of every kind, style sheets that are not CSS, charsets that do
// not exist, bytes that are no text. Loading, laying out, painting, finding and following links
// must never crash or hang (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <QApplication>
#include <random>
#include <string>

#include "book_folder.h"
#include "core/test_support.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"

using namespace remont;

namespace {

// Each piece is appended whole, so partial ones such as "<td" or "<div align=\"" leave tags and
// attributes open for the pieces after them.
const char* const kPieces[] = {"<p>",
                               "</p>",
                               "<table border=1 cellpadding=3>",
                               "<tr>",
                               "<td colspan=99999>",
                               "</td>",
                               "</table>",
                               "<img src=\"pic.png\" width=2147483647>",
                               "<img src=\"none.gif\">",
                               "<img src=\"../../../../x.jpg\">",
                               "<img src=\"\">",
                               "<a href=\"#a\">a</a>",
                               "<a name=\"a\">",
                               "<a href=\"$go\">",
                               "<a href=\"http://x\">",
                               "<a href=\"p1.htm#zz\">",
                               "<a href=\"clip.swf\">",
                               "<a href=\"..\\\\..\\\\nope.htm\">",
                               "<font size=+99 color=\"#zz\">",
                               "<h1>",
                               "</h1>",
                               "<link rel=stylesheet href=\"s.css\">",
                               "<link rel=\"stylesheet\" href=\"none.css\">",
                               "<style>p { margin: -2147483648px; font-size: 99999pt }</style>",
                               "<meta charset=\"no-such-charset\">",
                               "<meta content=\"text/html; charset=utf-8\">",
                               "&#0;",
                               "&#xFFFFFFFF;",
                               "&nbsp;&amp;&lt;",
                               "Двигатель ",
                               "\xFF\xFE\x00",
                               "<<<>>>",
                               "<!--",
                               "-->",
                               "<title>",
                               "</title>",
                               "<div align=\"",
                               "<pre>",
                               "<br>",
                               "<ul><li>",
                               "</ul>",
                               "<td",
                               ">"};

std::string RandomPage(std::mt19937& random) {
  std::string page;
  // Between 0 and 120 pieces are drawn, so an empty page is possible.
  const int count = std::uniform_int_distribution<int>(0, 120)(random);
  for (int i = 0; i < count; ++i)
    page += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random)];
  return page;
}

TEST(PageFuzz, DamagedPagesNeverCrash) {
  test::BookFolder folder;
  test::RecordingSink sink;
  // REMONT_FUZZ_SEED replaces the seed 1212 when it is set and nonzero. The same seed gives the
  // same pages on the same build. REMONT_FUZZ_ROUNDS can only raise the count above 120.
  const int seed = qEnvironmentVariableIntValue("REMONT_FUZZ_SEED");
  const int rounds = std::max(120, qEnvironmentVariableIntValue("REMONT_FUZZ_ROUNDS"));
  std::mt19937 random(seed != 0 ? seed : 1212);
  ui::TSkHtml view;
  view.resize(400, 300);
  view.show();
  int loaded = 0;
  for (int round = 0; round < rounds; ++round) {
    // Every round packs new files, and the style sheet s.css is random page pieces too.
    ASSERT_TRUE(folder.Pack({{"p0.htm", RandomPage(random)},
                             {"p1.htm", RandomPage(random)},
                             {"s.css", RandomPage(random)}}));
    try {
      // Odd rounds load p0.htm, and even rounds load p1.htm with the anchor #a.
      view.LoadPage(round % 2 ? "p0.htm" : "p1.htm#a");
      ++loaded;
    } catch (const std::exception&) {
      // A page that cannot be loaded says so and the page shown before stays.
    }
    QApplication::processEvents();
    view.grab();
    view.FindText("двигатель");
    // Emitting anchorClicked directly follows a link as a click would. The jump to another page
    // may throw, so it is caught.
    emit ui::THtmlViewer::Of(view.Viewer())->anchorClicked(QUrl("#a"));
    try {
      emit ui::THtmlViewer::Of(view.Viewer())->anchorClicked(QUrl("p1.htm#zz"));
    } catch (const std::exception&) {
    }
    // The history index cycles through 0, 1 and 2 whatever the history holds.
    view.Viewer()->SetHistoryIndex(round % 3);
    // Damaged pages may report messages, so they are cleared each round and never checked.
    sink.messages.clear();
  }
  // More than half the loads must complete without throwing.
  EXPECT_GT(loaded, rounds / 2);
}

}  // namespace
