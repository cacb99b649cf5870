// The data views' builders without widgets: the HTML table, the grid's print document, the
// picture strip's page and the bar diagram's data and layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/diagram_data.h"
#include "core/grid_html.h"
#include "core/grid_print.h"
#include "core/strip_page.h"
#include "core/test_support.h"

using namespace remont::core;
using Lines = std::vector<std::string>;

namespace {

TEST(GridHtml, LoadsOnlyAFileWithEveryCell) {
  remont::test::RecordingSink sink;
  TGridHtml table;
  // The size line "rows#cols#" asks for 2 × 3 = 6 cells, but only 5 follow, so nothing is loaded.
  table.LoadTable({"2#3#", "a", "b", "c", "d", "e"});  // one cell short
  EXPECT_EQ(table.RowCount(), 0);
  table.LoadTable({"2#3#", "a", "b", "c", "d", "e", "f"});
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.ColCount(), 3);
  EXPECT_EQ(*table.Row(1), (Lines{"d", "e", "f"}));
  // The table keeps its 2 rows, and Row takes a 0-based index, so Row(2) is past the last row and
  // gives null.
  table.LoadTable({"1#1#"});  // too few again: the table stays
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.Row(2), nullptr);
  // Exactly one message is expected for the whole sequence, and it names row 2 and the 2,3 size
  // the table kept.
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0],
            std::string("Ошибка при обращение к таблице.\r\nСтрока: 2. Размер таблицы: 2,3"_cp));
  // A size that is not a number is not sent to the sink as a message; the load throws
  // TConvertError instead.
  EXPECT_THROW(table.LoadTable({"x#2#", "a", "b"}), TConvertError);
}

TEST(GridHtml, SizesFromBooksAreBounded) {
  remont::test::RecordingSink sink;
  TGridHtml table;
  // Each size is either past a bound on rows, columns or cells, or has a negative count, so each
  // of the five loads is refused and adds one message. The first product would not even fit in 32
  // bits.
  for (const char* size : {"1000000000#1000000000#", "100001#1#", "1#1001#", "2000#2000#", "-1#2#"})
    table.LoadTable({size, "a"});
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(sink.messages.size(), 5u);
  // The message quotes the refused size text as it was written.
  EXPECT_NE(sink.messages[0].find("1000000000#1000000000"), std::string::npos);
  // SetRows keeps the same row bound as LoadTable and reports a refusal by returning false.
  EXPECT_FALSE(table.SetRows(200000));
}

TEST(GridHtml, BuildsTheMarkupOfTheDefaultTable) {
  TGridHtml table;
  // In the default table the stripes follow the rows: row 0 is gray and row 1 is white. The empty
  // cell is written as &nbsp;.
  table.LoadTable({"2#2#", "a", "", "c", "d"});
  EXPECT_EQ(table.BuildTable(),
            (Lines{"<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"5\" "
                   "cellspacing=\"1\">",
                   "<tr>", "<td bgcolor=\"#CCCCCC\">a</td>", "<td bgcolor=\"#CCCCCC\">&nbsp;</td>",
                   "</tr>", "<tr>", "<td bgcolor=\"#FFFFFF\">c</td>",
                   "<td bgcolor=\"#FFFFFF\">d</td>", "</tr>", "</table>"}));
  // With StripeByRows set to 0 the stripes follow the columns, so column 0 is gray and column 1 is
  // white. A negative TableWidth drops the width attribute, and the height of 300 replaces the
  // 100% default.
  table.StripeByRows = 0;
  table.TableWidth = -1;
  table.TableHeight = 300;
  const Lines& byColumns = table.BuildTable();
  EXPECT_EQ(byColumns[0],
            "<table height=\"300\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">");
  EXPECT_EQ(byColumns[2], "<td bgcolor=\"#CCCCCC\">a</td>");
  EXPECT_EQ(byColumns[3], "<td bgcolor=\"#FFFFFF\">&nbsp;</td>");
}

TEST(GridHtml, ColumnWidthsAndResizing) {
  TGridHtml table;
  table.LoadTable({"2#3#", "a", "b", "c", "d", "e", "f"});
  table.FirstColWidth = 100;
  table.ColWidth = 50;
  const Lines& lines = table.BuildTable();
  // The table width is FirstColWidth plus ColWidth for each other column: 100 + 50 × 2 = 200.
  EXPECT_EQ(lines[0].rfind("<table width=\"200\" ", 0), 0u);
  EXPECT_EQ(lines[2], "<td Width=\"100\" bgcolor=\"#CCCCCC\">a</td>");
  EXPECT_EQ(lines[3], "<td Width=\"50\" bgcolor=\"#CCCCCC\">b</td>");
  // The lines are laid out as the table line, then "<tr>", three cells, "</tr>", then "<tr>". So
  // index 7 is the first cell of the second row, and it has no width.
  EXPECT_EQ(lines[7], "<td bgcolor=\"#FFFFFF\">d</td>");  // only the first row has widths

  TGridHtml sized;
  sized.SetSize(5, 2);
  sized.SetRows(3);
  EXPECT_EQ(sized.RowCount(), 3);
  sized.Row(0)->at(0) = "x";
  sized.SetColumns(4);
  // Cells added by SetColumns hold a single space, and the existing "x" is kept.
  EXPECT_EQ(*sized.Row(0), (Lines{"x", " ", " ", " "}));
  // Index 3 is the second cell of row 0. Its single space is written as it is, because only an
  // empty cell becomes &nbsp;.
  EXPECT_EQ(sized.BuildTable()[3], "<td bgcolor=\"#CCCCCC\"> </td>");  // a space, not &nbsp;
  sized.SetRows(4);  // a row added later has its cells too
  EXPECT_EQ(sized.Row(3)->size(), 4u);
  // The count is one table line, plus 4 rows of "<tr>", 4 cells and "</tr>" (6 lines each), plus
  // the closing line: 1 + 24 + 1 = 26.
  EXPECT_EQ(sized.BuildTable().size(), 1u + 4 * 6 + 1);
}

TEST(GridPrint, TablesOfPrintColumnsLedByTheFixedColumn) {
  TGridPrint grid;
  for (int r = 0; r < 4; ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < 10; ++c) row.push_back(std::to_string(r) + ":" + std::to_string(c));
    grid.cells.push_back(row);
  }
  grid.cells[2][3].clear();
  // With 10 columns and 4 print columns, the document holds three tables. Each repeats column 0
  // and then takes up to 4 of the other columns: 1–4, 5–8 and 9.
  grid.printColumns = 4;
  grid.fixedColor = 0x0000FF;  // pure red in the Windows order
  grid.evenColor = 0xFFFFFF;
  const Lines doc = GridPrintDocument(grid);
  ASSERT_GE(doc.size(), 5u);
  EXPECT_EQ((Lines{doc[0], doc[1], doc[2]}), (Lines{"<html>", "<head></head>", "<body >"}));
  EXPECT_EQ((Lines{doc[doc.size() - 2], doc.back()}), (Lines{"</body>", "</html>"}));
  // The cell texts of each table's first row.
  std::vector<std::vector<std::string>> tables;
  bool inFirstRow = false;
  // The loop stops one line early because it reads doc[i + 1]: the cell's text is the line after
  // its opening td.
  for (std::size_t i = 0; i + 1 < doc.size(); ++i) {
    if (doc[i] == "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">") {
      tables.emplace_back();
      inFirstRow = true;
    } else if (doc[i] == "  </tr>") {
      inFirstRow = false;
    } else if (inFirstRow && doc[i].rfind("     <td", 0) == 0) {
      tables.back().push_back(doc[i + 1]);
    }
  }
  EXPECT_EQ(tables, (std::vector<std::vector<std::string>>{{"0:0", "0:1", "0:2", "0:3", "0:4"},
                                                           {"0:0", "0:5", "0:6", "0:7", "0:8"},
                                                           {"0:0", "0:9"}}));
  // Cell colours: the heading row and column 0 fixed; even rows even; odd rows without a colour.
  auto has = [&](const std::string& line) {
    return std::find(doc.begin(), doc.end(), line) != doc.end();
  };
  EXPECT_TRUE(has("     <td bgcolor=\"#FF0000\">"));
  EXPECT_TRUE(has("     <td bgcolor=\"#FFFFFF\">"));
  EXPECT_TRUE(has("     <td>"));
  EXPECT_TRUE(has("&nbsp"));  // the empty cell 2:3
  // The colour is read as 0x00BBGGRR and written as RRGGBB: red 0x12, green 0x34 and blue 0x56
  // give "123456".
  EXPECT_EQ(HtmlColor(0x00563412), "123456");
}

TEST(StripPage, FramesTheSelectedTargetAndLinksTheOthers) {
  const std::string folder = "Z:\\book\\";
  std::vector<TStripEntry> entries;
  for (const char* line : {"Small\\A.jpg=Big\\A.jpg;Генератор", "small\\b.jpg=big\\b.jpg",
                           "small\\c.jpg=big\\a.jpg;Снова", "small\\d.jpg"})
    entries.push_back(ParseStripLine(std::string(FromUtf8(line)), folder));
  EXPECT_EQ(entries[0].thumbnail, "z:\\book\\small\\a.jpg");
  EXPECT_EQ(entries[0].target, "z:\\book\\big\\a.jpg");
  EXPECT_EQ(entries[0].hint, FromUtf8("Генератор"));
  EXPECT_EQ(entries[1].hint, "");
  EXPECT_EQ(entries[3].target, "");  // a line without "=": a picture only

  // The fields are listed in order: no current name, current index 0, not centred, then the
  // enabled and disabled images for next and for previous.
  TStripPage page{entries, "", 0, false, "next.gif", "next_off.gif", "prev.gif", "prev_off.gif"};
  Lines lines = BuildStripPage(page);
  EXPECT_EQ(lines[2], "<body Link=FFFFFF leftMargin=0 topMargin=1 rigthMargin=0>");
  // Index 0 is the first entry, so the previous button is only the disabled image, with no link.
  EXPECT_EQ(lines[4], "<td><img src=\"prev_off.gif\"></td>");  // the first entry: disabled
  auto count = [](const Lines& l, const std::string& part) {
    int n = 0;
    for (const std::string& line : l) n += line.find(part) != std::string::npos;
    return n;
  };
  EXPECT_EQ(count(lines, "#FF0000"), 0) << "nothing selected after loading";
  EXPECT_EQ(lines[5 + 3 * 3 + 1], "<img src=\"z:\\book\\small\\d.jpg\">");
  // The next button follows the four entries. It is live because index 0 is not the last entry.
  EXPECT_EQ(lines[5 + 3 * 4], "<td><a href=\"$next\"><img src=\"next.gif\" Active></a></td>");

  // Entries 0 and 2 share this target, so both get the red frame and neither links to it. Index 3
  // is the last entry, so the buttons swap.
  page.currentName = "z:\\book\\big\\a.jpg";
  page.currentIndex = 3;
  lines = BuildStripPage(page);
  EXPECT_EQ(count(lines, "#FF0000"), 2) << "both lines of the repeated target";
  EXPECT_EQ(count(lines, "href=\"z:\\book\\big\\a.jpg\""), 0) << "the selected cells link nowhere";
  // Entry 1 is not selected, so it keeps its white frame and its link.
  EXPECT_EQ(count(lines, "bordercolor=\"#FFFFFF\"><tr><td><a href=\"z:\\book\\big\\b.jpg\">"), 1);
  EXPECT_EQ(lines[4], "<td><a href=\"$prev\"><img src=\"prev.gif\" Active></a></td>");
  EXPECT_EQ(lines[5 + 3 * 4], "<td><img src=\"next_off.gif\"></td>");  // the last entry
  page.center = true;
  EXPECT_EQ(BuildStripPage(page)[3], "<center>");
  // A page with no entries gives no lines at all, not even the head.
  EXPECT_TRUE(BuildStripPage(TStripPage{}).empty());
}

TEST(Diagram, ValuesWithEitherSeparatorEachLineItsOwn) {
  // Either "," or "." may separate the decimals. Text that is not a whole number, has no "=", or
  // is infinite gives 0, while a negative value is kept. A repeated name still makes a bar of its
  // own.
  const std::vector<TDiagramLine> lines =
      ParseDiagram({"a=50", "b=100,5", "c=2.25", "a=7", "bad=12abc", "none", "neg=-3", "inf=inf"});
  ASSERT_EQ(lines.size(), 8u);
  const double expected[] = {50, 100.5, 2.25, 7, 0, 0, -3, 0};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_DOUBLE_EQ(lines[i].value, expected[i]) << i;
  EXPECT_EQ(lines[5].name, "none");
  // The value is written with a comma and without trailing zeros.
  EXPECT_EQ(DiagramValueText(100.5), "100,5");
  EXPECT_EQ(DiagramValueText(0), "0");
  std::vector<std::string> many(5000, "x=1");
  // Only the first kMaxDiagramBars lines become bars.
  EXPECT_EQ(ParseDiagram(many).size(), kMaxDiagramBars);
}

TEST(Diagram, BarLayoutArithmetic) {
  // a=50 and b=100 in 300 pixels with margin 2: the maximum 100.
  const TBarLayout b = LayoutBar(300, 20, 2, 2, 100, 100);
  const TBarLayout a = LayoutBar(300, 20, 2, 2, 100, 50);
  // The scale is the width left after both margins, divided by the maximum: (300 − 2 × 2) / 100 =
  // 2.96 pixels per unit. The right edge of a bar is the value times the scale: 100 gives 296 and
  // 50 gives 148.
  EXPECT_DOUBLE_EQ(b.scale, 2.96);
  EXPECT_EQ(b.bar, (TBarRect{2, 2, 296, 16}));
  EXPECT_EQ(a.bar, (TBarRect{2, 2, 148, 16}));
  EXPECT_EQ(a.text, (TBarRect{7, 2, 296, 16}));
  EXPECT_EQ(a.strip, (TBarRect{0, 18, 300, 20}));
  EXPECT_DOUBLE_EQ(LayoutBar(300, 20, 2, 2, 0, 0).scale, 0);   // all zeros: nothing filled
  EXPECT_LT(LayoutBar(300, 20, 2, 2, 100, -10).bar.right, 2);  // negative: right of left
  // Here the scale is 101 / 2 = 50.5, and 1 × 50.5 lies halfway between 50 and 51.
  EXPECT_EQ(LayoutBar(101, 20, 0, 2, 2, 1).bar.right, 50);     // 50.5 rounds to even
  EXPECT_EQ(LayoutBar(300, 20, 2, 2, 1e-300, 1e300).bar.right, 2147483647);  // bounded
}

// Random lines built from the pieces these files are made of: the readers and builders must
// neither crash nor read out of bounds (this test also runs under AddressSanitizer), and stay
// within their bounds.
TEST(DataViewsFuzz, DamagedTableStripAndDiagramFilesNeverCrash) {
  remont::test::RecordingSink sink;
  // The seed is fixed, so a failing round can be run again exactly.
  std::mt19937 rng(20261213);
  const char* const pieces[] = {
      "#", "=",           ";", "*", "\\", "..\\", "Z:", "-",   "1",   "2",
      "3", "99999999999", ",", ".", "e",  "x",    " ",  "inf", "nan", "\x98"};
  auto line = [&] {
    std::string text;
    // Each line joins up to 7 random pieces, and a line may be empty.
    for (int n = static_cast<int>(rng() % 8); n > 0; --n) text += pieces[rng() % std::size(pieces)];
    return text;
  };
  for (int round = 0; round < 2000; ++round) {
    // A round has from 0 to 11 lines, so an empty file and a size line with no cells both come up.
    Lines lines(rng() % 12);
    for (std::string& l : lines) l = line();
    TGridHtml table;
    try {
      // A size that is not a number throws TConvertError, and that is expected here. Any other
      // exception fails the test.
      table.LoadTable(lines);
    } catch (const TConvertError&) {
    }
    // The product is taken in long long so that it cannot overflow and hide a table that is too
    // large.
    EXPECT_LE(static_cast<long long>(table.RowCount()) * table.ColCount(),
              TGridHtml::kMaxTableCells);
    table.BuildTable();
    TStripPage page;
    for (const std::string& l : lines) page.entries.push_back(ParseStripLine(l, "Z:\\book\\"));
    // The current index runs from -1 to 3, so it is sometimes before the entries or past them.
    page.currentIndex = static_cast<int>(rng() % 5) - 1;
    // The current name is one of the targets, and it may be empty when that line had no "=".
    if (!page.entries.empty()) page.currentName = page.entries[rng() % page.entries.size()].target;
    BuildStripPage(page);
    for (const TDiagramLine& d : ParseDiagram(lines)) {
      // The width, height and margins are random, zero included, and the maximum is half the value
      // so that the bar overflows the scale.
      LayoutBar(static_cast<int>(rng() % 2000), static_cast<int>(rng() % 100),
                static_cast<int>(rng() % 50), static_cast<int>(rng() % 10), d.value * 0.5, d.value);
      DiagramValueText(d.value);
    }
  }
}

}  // namespace
