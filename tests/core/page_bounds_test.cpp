// The bounds put on a page's markup before it is rendered: real pages pass untouched, hostile
// ones lose the tags past the bounds and keep all their text.

#include "core/page_bounds.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/test_support.h"

using namespace remont::core;

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The deepest nesting of open/close in text, counted naively.
int Depth(const std::string& text, const std::string& open, const std::string& close) {
  int depth = 0;
  int deepest = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, open.size(), open) == 0) deepest = std::max(deepest, ++depth);
    if (text.compare(i, close.size(), close) == 0) --depth;
  }
  return deepest;
}

// Sum of the colspans written in text.
long long SpanSum(const std::string& text) {
  long long sum = 0;
  for (std::size_t at = text.find("colspan="); at != std::string::npos;
       at = text.find("colspan=", at + 1))
    sum += std::stoll(text.substr(at + 8, 12));
  return sum;
}

}  // namespace

TEST(PageBounds, RealPagesComeBackByteForByte) {
  const std::string pages[] = {
      "<html><head><title>Двигатель</title><style>p{color:red}</style></head>"
      "<body><table border=1 width=\"100%\"><tr><td colspan=3>Шапка<td rowspan=2>x"
      "<tr><td><table><tr><td><img src=\"..\\Risunki\\a.BMP\" width=640 height=480></table>"
      "</table><p>Текст<p>ещё<ul><li>один<li>два</ul><font color=red><b>жирно</font></body>",
      // Unclosed elements, stray end tags, comments with tags in them, a "<" in text.
      "<div><div><span>a</div></b></i><!-- <table><table> -->x < y <p>z</table>",
      // Quoted values that hold ">" and spans as words.
      "<td title=\"a>b\" colspan=\"2\">c</td><td colspan=x>d",
      "",
      "no markup at all",
  };
  for (const std::string& page : pages) EXPECT_EQ(BoundPageMarkup(page), page) << page;
}

TEST(PageBounds, DeepNestingIsCutAndTheTextStays) {
  struct TCase {
    std::string open, close;
    int depth;
    int expected;
  };
  const TCase cases[] = {
      {"<table><tr><td>", "</td></tr></table>", 3000, 12},
      {"<TABLE ><TR><TD>", "</TABLE>", 5000, 12},
      {"<div>", "</div>", 100000, 256},
      {"<font color=red>", "</font>", 20000, 256},
      {"<blockquote>", "</blockquote>", 20000, 256},
      {"<x>", "</x>", 20000, 256},  // unknown elements nest too
  };
  for (const TCase& c : cases) {
    std::string page;
    for (int i = 0; i < c.depth; ++i) page += c.open + "w" + std::to_string(i);
    page += Repeat(c.close, c.depth) + "<p>after";
    const std::string bounded = BoundPageMarkup(page);
    std::string lowerOpen = c.open.substr(0, c.open.find_first_of(" >"));
    // Tables may be cut further by their layout work, the others exactly at the depth.
    if (lowerOpen == "<table" || lowerOpen == "<TABLE") {
      EXPECT_LE(Count(bounded, lowerOpen), c.expected) << c.open;
      EXPECT_GE(Count(bounded, lowerOpen), 1) << c.open;
    } else {
      EXPECT_EQ(Count(bounded, lowerOpen), c.expected) << c.open;
    }
    EXPECT_LE(Depth(bounded, lowerOpen, c.close.substr(0, c.close.find('>'))), c.expected);
    // Every word and the text after the nest are still there.
    EXPECT_NE(bounded.find("w" + std::to_string(c.depth - 1)), std::string::npos);
    EXPECT_NE(bounded.find("<p>after"), std::string::npos);
  }
}

TEST(PageBounds, TablesNestOnlyAsDeepAsTheirContentAllows) {
  // A page laid out in tables four deep, with 50 KB of text in the innermost: untouched.
  const std::string text = Repeat("<p>Снимите крышку головки блока цилиндров.", 1200);
  const std::string layout =
      "<table><tr><td>" + Repeat("<table><tr><td>a<td>", 3) + text + Repeat("</table>", 4);
  EXPECT_EQ(BoundPageMarkup(layout), layout);
  // The same text ten tables deep would take the renderer a thousand passes over it: the
  // tables past the depth its work allows are left out with their rows and cells, and all of
  // the text stays, in the cell around them.
  const std::string deep = Repeat("<table><tr><td>@<td>", 10) + text + Repeat("</table>", 10);
  const std::string bounded = BoundPageMarkup(deep);
  EXPECT_EQ(Count(bounded, "<table>"), 4);
  EXPECT_EQ(Count(bounded, "</table>"), 4);
  EXPECT_EQ(Count(bounded, "<td>"), 8);
  EXPECT_EQ(Count(bounded, "Снимите"), 1200);
  EXPECT_EQ(Count(bounded, "@"), 10);
  // A thousand empty nests, each twelve deep: nothing lies deeper than the outermost table.
  const std::string nest = Repeat("<table><tr><td>", 12) + "x" + Repeat("</td></tr></table>", 12);
  const std::string nests = BoundPageMarkup(Repeat(nest, 1000));
  EXPECT_EQ(Depth(nests, "<table>", "</table>"), 1);
  EXPECT_EQ(Count(nests, "<table>"), 1000);
  EXPECT_EQ(Count(nests, "x"), 1000);
}

TEST(PageBounds, EndTagsOfLeftOutElementsGoWithThem) {
  TPageBounds bounds;
  bounds.maxDepth = 2;
  // The third div is left out with its end tag, so the second "</div>" still closes the second.
  EXPECT_EQ(BoundPageMarkup("<div><div><div>a</div>b</div>c</div>d<div>e</div>", bounds),
            "<div><div>ab</div>c</div>d<div>e</div>");
  // Once the nest is closed new elements are taken again.
  EXPECT_EQ(BoundPageMarkup("<b><i><u>x</u></i></b><u>y</u>", bounds), "<b><i>x</i></b><u>y</u>");
  // Self-closed and content-less tags open no level.
  EXPECT_EQ(BoundPageMarkup("<div><div/><br><img src=a><p><li>x</div>", bounds),
            "<div><div/><br><img src=a><p><li>x</div>");
}

TEST(PageBounds, SpansAndSizesAreCut) {
  const std::string wideRow = "<table><tr>" + Repeat("<td colspan=1000>x", 300) + "</table>";
  const std::string bounded = BoundPageMarkup(wideRow);
  // Every cell stays; once the row's columns are used up each later one spans one column.
  EXPECT_EQ(SpanSum(bounded), 1000 + 299);
  EXPECT_EQ(Count(bounded, "<td"), 300);

  struct TCase {
    std::string in, out;
  };
  const TCase cases[] = {
      {"<td colspan=99999999999>", "<td colspan=1000>"},
      {"<td ROWSPAN='65534' width=\"2147483647\">", "<td ROWSPAN='1000' width=\"16384\">"},
      {"<img src=a.gif width=99999 height=20>", "<img src=a.gif width=16384 height=20>"},
      {"<table width=100%><tr><td width=50%>", "<table width=100%><tr><td width=50%>"},
      {"<td colspan=0>", "<td colspan=0>"},
  };
  for (const TCase& c : cases) EXPECT_EQ(BoundPageMarkup(c.in), c.out) << c.in;

  // The page's cells counted with their spans: a table of huge spans in many rows.
  const std::string tall =
      "<table>" + Repeat("<tr><td colspan=1000 rowspan=1000>x", 50) + "</table>";
  EXPECT_LE(SpanSum(BoundPageMarkup(tall)), 50 * 1000);
  TPageBounds bounds;
  bounds.maxGridCells = 3'000'000;
  const std::string grid = BoundPageMarkup(tall, bounds);
  EXPECT_EQ(Count(grid, "rowspan=1000"), 3);  // 1,000,000 each, then the budget is gone
  EXPECT_EQ(Count(grid, "rowspan=1>"), 47);
}

TEST(PageBounds, CellsPicturesAndStyleRulesAreCounted) {
  TPageBounds bounds;
  bounds.maxCells = 10;
  bounds.maxPictures = 3;
  bounds.maxStyleBytes = 20;
  const std::string cells = BoundPageMarkup(Repeat("<td>c", 15), bounds);
  EXPECT_EQ(Count(cells, "<td>"), 10);
  EXPECT_EQ(Count(cells, "c"), 15);
  EXPECT_EQ(
      Count(BoundPageMarkup(Repeat("<img src=p.gif><input type=image src=q>", 5), bounds), "<i"),
      3);
  // A style element that does not fit is left out whole, what follows it stays.
  EXPECT_EQ(BoundPageMarkup("<style>p{}</style><style>td{color:red;margin:0}</STYLE >t<style>"
                            "b{}</style>",
                            bounds),
            "<style>p{}</style>t<style>b{}</style>");
  // An unclosed one runs to the page's end.
  EXPECT_EQ(BoundPageMarkup("a<style>" + std::string(100, 'x'), bounds), "a");
}

TEST(PageBounds, RandomMarkupIsReadToTheEndAndNeverGrows) {
  const char* const tokens[] = {"<table>",
                                "</table>",
                                "<td colspan=",
                                "<tr>",
                                "<div>",
                                "</div>",
                                "<",
                                ">",
                                "/",
                                "\"",
                                "'",
                                "=",
                                " ",
                                "999999999999",
                                "5",
                                "<!--",
                                "-->",
                                "<style>",
                                "</style>",
                                "<img",
                                "rowspan=",
                                "x",
                                "</",
                                "<!",
                                "width=",
                                "\xcf\xf0",
                                "<TD ROWSPAN=\"1000\"",
                                "/>"};
  std::mt19937 random(18);
  TPageBounds bounds;
  bounds.maxDepth = 4;
  bounds.maxTableDepth = 2;
  bounds.maxCells = 20;
  bounds.maxPictures = 3;
  bounds.maxStyleBytes = 10;
  bounds.maxRowColumns = 7;
  for (int round = 0; round < 3000; ++round) {
    std::string page;
    const int n = static_cast<int>(random() % 200);
    for (int i = 0; i < n; ++i) page += tokens[random() % std::size(tokens)];
    const std::string bounded = BoundPageMarkup(page, bounds);
    ASSERT_LE(bounded.size(), page.size()) << page;
  }
}

TEST(PageBounds, AHugePageIsBoundedInLinearMemory) {
  // 20 MB of nested tables and spans: the bound keeps no copy per level.
  const std::string page = Repeat("<table><tr><td colspan=1000 rowspan=1000 width=99999>", 400000);
  EXPECT_TRUE(remont::test::RunsWithinMemory(200u << 20, [&] {
    const std::string bounded = BoundPageMarkup(page);
    if (Count(bounded, "<table>") > 12) std::abort();
  }));
}
