/*
 * Checks the core's string helpers case by case: cutting heads off separator lists, resolving
 * Windows paths against a folder or the program folder, reading booleans, colours and integers
 * from script text, and shaping text by collapsing breaks, shortening, searching and splitting
 * lines, with the HTML wrapper last. The program folder is global state set through
 * SetProgramFolder, so every test that depends on it sets it first instead of relying on another
 * test having run.
 */
#include "core/str_utils.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/html_document.h"

using namespace remont::core;

TEST(SplitOff, WalksAListFromLeftToRight) {
  struct Case {
    std::string text, sep, head, rest;
  };
  const Case cases[] = {
      {"a#:#b#:#c", "#:#", "a", "b#:#c"}, {"abc", "#:#", "abc", ""}, {"#:#x", "#:#", "", "x"},
      {"a;;b", ";", "a", ";b"},           {"", ";", "", ""},
  };
  for (auto c : cases) {
    std::string text = c.text;
    // SplitOff returns the text before the first separator and leaves only what follows it in its
    // argument, so "a;;b" loses one ";" and keeps ";b"; with no separator the whole text is the
    // head.
    EXPECT_EQ(SplitOff(text, c.sep), c.head) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
  // Asking TakeChars for more characters than there are gives all of them and empties the source.
  std::string text = "x", head = TakeChars(3, text);
  EXPECT_EQ(head, "x");
  EXPECT_EQ(text, "");
  text = "abcdef";
  EXPECT_EQ(TakeChars(2, text), "ab");
  EXPECT_EQ(text, "cdef");
}

TEST(ResolvePath, RelativeNamesClimbFromTheFolder) {
  SetProgramFolder("Z:\\opt\\remont\\");
  struct Case {
    std::string name, folder, expected;
  };
  const Case cases[] = {
      {"..\\..\\pic.gif", "C:\\book\\pages\\sub\\", "C:\\book\\pic.gif"},
      {"img/a.gif", "C:\\book\\", "C:\\book\\img\\a.gif"},
      {"D:\\x.htm", "C:\\book\\", "D:\\x.htm"},
      {"a.htm", "", "Z:\\opt\\remont\\a.htm"},
      {"a\\..\\b.htm", "C:\\book\\pages", "C:\\book\\b.htm"},
      {"\\a.htm", "C:\\book", "C:\\book\\\\a.htm"},
      {"..\\..\\..\\x.htm", "C:\\book\\", "C:\\x.htm"},  // a drive root stays a root
      {"a\\..\\", "C:\\book\\", "C:\\book\\a\\"},        // a trailing "..\" is dropped
      {"", "C:\\book\\", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.name, c.folder), c.expected) << c.name;
}

TEST(ProgramPath, PutsNamesAfterTheProgramFolder) {
  // Set without a trailing backslash; ProgramFolder reports it with one.
  SetProgramFolder("Z:\\opt\\remont");
  EXPECT_EQ(ProgramFolder(), "Z:\\opt\\remont\\");
  EXPECT_EQ(ProgramPath("\\data\\x.txt"), "Z:\\opt\\remont\\data\\x.txt");
  EXPECT_EQ(ProgramPath("interface.dat"), "Z:\\opt\\remont\\interface.dat");
  EXPECT_EQ(ProgramPath("C:\\x.txt"), "C:\\x.txt");
  EXPECT_EQ(ProgramPath(""), "");
  EXPECT_EQ(IncludeBackslash(""), "");
  EXPECT_EQ(IncludeBackslash("a\\"), "a\\");
  EXPECT_EQ(ExcludeBackslash("a\\"), "a");
  EXPECT_EQ(ExtractFileDir("C:\\book"), "C:\\");
  // Only the last path part is searched for a dot, so the "a.b" folder gives no extension.
  EXPECT_EQ(ExtractFileExt("a.b\\c.BMP"), ".BMP");
  EXPECT_EQ(ExtractFileExt("a.b\\c"), "");
}

TEST(TextToBool, ReadsScriptBooleans) {
  struct Case {
    std::string text;
    bool fallback, expected;
  };
  // Blanks are trimmed and case is ignored; text that is neither a true nor a false word, like
  // "yes" or the empty string, gives the fallback.
  const Case cases[] = {
      {"  TRUE \t", false, true}, {"1", false, true},    {"0", true, false}, {"False", true, false},
      {"yes", true, true},        {"yes", false, false}, {"", true, true},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToBool(c.text, c.fallback), c.expected) << c.text;
  EXPECT_EQ(BoolToText(true), "1");
  EXPECT_EQ(BoolToText(false), "0");
}

TEST(TextToColor, ReadsWebAndWindowsOrder) {
  EXPECT_EQ(TextToColor("#102030"), 0x302010u);  // red 0x10, green 0x20, blue 0x30
  EXPECT_EQ(TextToColor("102030"), 0x102030u);   // blue 0x10, green 0x20, red 0x30
  EXPECT_EQ(TextToColor("$FF0000"), 0xFF0000u);  // blue
  EXPECT_EQ(TextToColor("#FF0000"), 0x0000FFu);  // red
  EXPECT_EQ(TextToColor("#FFF"), 0xFFFu);        // too short to reorder
  // The first three digit pairs are reversed and anything after them is dropped: 11 22 33 44
  // becomes 33 22 11.
  EXPECT_EQ(RgbToBgr("11223344"), "332211");
  for (const char* bad : {"", "#", "clRed", "$", "#GG0000", "12 34"})
    EXPECT_THROW(TextToColor(bad), TConvertError) << bad;
}

TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt("-17"), -17);
  EXPECT_EQ(StrToInt("$1F"), 31);
  // After "$" the digits are a 32-bit pattern, so eight F's give -1 and nine digits throw; decimal
  // must fit a signed 32-bit value.
  EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  for (const char* bad : {"", "12a", "2147483648", "$", "1 ", "-", "$100000000"})
    EXPECT_THROW(StrToInt(bad), TConvertError) << bad;
  EXPECT_EQ(StrToIntDef("x", 7), 7);
}

TEST(ReadDigits, ReadsTheLeadingDigitsCutToTheCap) {
  struct Case {
    std::string_view text;
    std::size_t start;
    long long cap;
    std::optional<long long> value;
    std::size_t end;
  };
  // pos moves past every digit even when the value is capped: twenty nines with cap 50 give 50 and
  // end at 20; with no digit at pos the result is empty and pos stays.
  for (const Case& c : std::initializer_list<Case>{{"123x", 0, 1000, 123, 3},
                                                   {"a12", 1, 1000, 12, 3},
                                                   {"99999999999999999999", 0, 50, 50, 20},
                                                   {"x1", 0, 10, std::nullopt, 0},
                                                   {"", 0, 10, std::nullopt, 0}}) {
    std::size_t pos = c.start;
    EXPECT_EQ(ReadDigits(c.text, pos, c.cap), c.value) << c.text;
    EXPECT_EQ(pos, c.end) << c.text;
  }
  EXPECT_EQ(DigitValue('7', 10), 7);
  EXPECT_EQ(DigitValue('f', 16), 15);
  EXPECT_EQ(DigitValue('F', 16), 15);
  EXPECT_EQ(DigitValue('a', 10), -1);
  EXPECT_EQ(DigitValue('g', 16), -1);
}

TEST(CollapseSpaces, JoinsLinesAndSpaces) {
  // A line break vanishes along with the blanks around it, which become one space if there were
  // any; blanks with no break stay.
  EXPECT_EQ(CollapseSpaces("a  \r\n  b"), "a b");
  EXPECT_EQ(CollapseSpaces("a\r\nb"), "ab");
  EXPECT_EQ(CollapseSpaces(" a\t\tb "), " a\t\tb ");
}

TEST(ShortenText, CutsAtTheLastWord) {
  // "Abcdefg..." is ten characters, under the limit of 12, so the cut falls after the first word;
  // a single word is cut hard to one less than the limit, without dots, and a limit of 0 leaves
  // the text alone.
  EXPECT_EQ(ShortenText("Abcdefg hijklmnopqrs", 12), "Abcdefg...");
  EXPECT_EQ(ShortenText("Abcdefghij", 5), "Abcd");
  EXPECT_EQ(ShortenText("Abcde", 5), "Abcd");  // as long as the limit: shortened too
  EXPECT_EQ(ShortenText("Abcd", 5), "Abcd");
  EXPECT_EQ(ShortenText("Abcd", 0), "Abcd");
  EXPECT_EQ(ShortenText("Abcd", 1), "");
}

TEST(FindInList, FindsLinesIgnoringCase) {
  const std::vector<std::string> list = {"xabc", "Abc", "Глава"_cp.data()};
  struct Progress : TProgressSink {
    int last = -1;
    void SetPosition(int p) override { last = p; }
  } progress;
  EXPECT_EQ(FindInList(list, "ab", 0, &progress, true), 1);
  EXPECT_EQ(progress.last, 2);
  EXPECT_EQ(FindInList(list, "ab", 0, nullptr, false), 0);
  EXPECT_EQ(FindInList(list, "ГЛАВ"_cp, 0, nullptr, true), 2);
  EXPECT_EQ(FindInList(list, "ab", 3, nullptr, false), -1);
  EXPECT_EQ(FindInList(list, "zz", 0, nullptr, false), -1);
  EXPECT_TRUE(IsEven(-4));
  EXPECT_FALSE(IsEven(7));
}

TEST(ProgramRelativeName, CutsTheProgramFolderByCountFromFullNames) {
  SetProgramFolder("Z:\\opt\\remont\\");
  EXPECT_EQ(ProgramRelativeName("Z:\\opt\\remont\\pages\\a.htm"), "pages\\a.htm");
  EXPECT_EQ(ProgramRelativeName("pages\\a.htm"), "pages\\a.htm");  // no ":": unchanged
  // A name with ":" loses as many leading characters as the folder has, 14 here; "C:\x" has only
  // four, so nothing is left.
  EXPECT_EQ(ProgramRelativeName("C:\\x"), "");                     // shorter than the folder
}

TEST(SplitLines, EndsOfLinesOfEveryKind) {
  // CR LF, LF and CR each end one line; a line end at the very end adds no empty line, but an
  // empty line between two ends is kept.
  EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitLines("").empty());
  // With a bound on the lines: whether any were left out.
  struct TCase {
    const char* text;
    std::size_t max;
    std::vector<std::string> lines;
    bool cut;
  };
  // cut tells whether lines lay past the bound: "a\nb\n" has none after two lines, while the empty
  // line after "a\r\nb\r\n" counts as one left out.
  const TCase cases[] = {{"a\nb\nc", 2, {"a", "b"}, true},
                         {"a\nb\n", 2, {"a", "b"}, false},
                         {"a\r\nb\r\n\r\n", 2, {"a", "b"}, true},
                         {"a", 0, {}, true},
                         {"", 0, {}, false}};
  for (const TCase& c : cases) {
    // Starting from the opposite value shows that SplitLines writes cut in every case.
    bool cut = !c.cut;
    EXPECT_EQ(SplitLines(c.text, c.max, &cut), c.lines) << c.text;
    EXPECT_EQ(cut, c.cut) << c.text;
  }
}

TEST(HtmlDocument, OpenAndCloseAroundTheBody) {
  std::vector<std::string> lines{"<p>x</p>"};
  // The attributes go inside the body tag; CloseHtmlDocument appends the closing tags after the
  // existing lines.
  OpenHtmlDocument(lines, "bgcolor=white");
  CloseHtmlDocument(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"<html>", "<head></head>", "<body bgcolor=white>",
                                             "<p>x</p>", "</body>", "</html>"}));
}
