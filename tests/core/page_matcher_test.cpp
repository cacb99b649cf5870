#include "core/page_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/search_results.h"
#include "core/str_utils.h"

using namespace remont::core;

namespace {

struct MatchCase {
  const char* what;
  const char* page;  // UTF-8, converted to cp1251
  const char* text;  // UTF-8, as typed
  bool found;
};

TEST(PageMatcher, DecidesByTextRunsAsTheReaderSeesThem) {
  const MatchCase cases[] = {
      {"capitals in the text find lower case", "<p>снимите генератор</p>", "Генератор", true},
      {"lower case in the text finds capitals", "<p>СНИМИТЕ ГЕНЕРАТОР</p>", "генератор", true},
      {"Ё and ё", "<p>ЁМКОСТЬ батареи</p>", "ёмкость", true},
      {"Latin letters", "<p>Check the GAP</p>", "gap", true},
      {"spaces in the page collapse", "<p>момент    затяжки</p>", "момент затяжки", true},
      {"a line break inside a run goes", "<p>момент\r\nзатяжки</p>", "моментзатяжки", true},
      {"two spaces typed never match", "<p>момент  затяжки</p>", "момент  затяжки", false},
      {"a tag interrupts a phrase", "<p>момент <b>затяжки</b></p>", "момент затяжки", false},
      {"references are decoded", "<p>&laquo;Масса&raquo; &#1040;КБ</p>", "«масса» акб", true},
      {"tags and attributes are not text", "<a title=\"ремень\" href=\"r.htm\">x</a>", "ремень",
       false},
      {"comments are not text", "<!-- ремень --><p>x</p>", "ремень", false},
      {"scripts are not text", "<script>var ремень = 1;</script><p>x</p>", "ремень", false},
      {"a run with \">\" is still searched", "<p>давление > 2 бар</p>", "давление > 2", true},
      {"the part after \">\" too", "<p>давление > 2 бар</p>", "2 бар", true},
      {"a code sample with =>", "<pre>x => y</pre>", "=> y", true},
      {"a \">\" run at the page's start", "a > b<p>x</p>", "a > b", true},
      {"the \">\" run ends at the next tag", "<p>a > b</p><p>c</p>", "b c", false},
      {"a \">\" run is decoded", "<p>a > &laquo;b&raquo;</p>", "«b»", true},
      {"text after a tag with \"<\" in a quoted value", "<a href=\"x<y\">после</a>", "после", true},
      {"the refused tag itself is no text", "<a href=\"x<y\">после</a>", "y\">", false},
      {"the refused tag's own \">\" starts no text", "<a href=\"x<y\">после</a>", ">после", false},
      {"a page without text", "<p></p>", "a", false},
  };
  for (const MatchCase& c : cases) {
    TPageMatcher matcher(FromUtf8(c.text));
    EXPECT_EQ(matcher.PageContains(FromUtf8(c.page)), c.found) << c.what;
  }
}

TEST(PageMatcher, StopsAtTheFirstMatchAndIsReusedAcrossPages) {
  int polls = 0;
  TPageMatcher matcher("x");
  matcher.OnPoll = [&] {
    ++polls;
    return true;
  };
  // A page of many pieces with the word at its top: the parse ends before the first poll.
  std::string page = "<p>x</p>";
  for (int i = 0; i < 5000; ++i) page += "<p>y</p>";
  EXPECT_TRUE(matcher.PageContains(page));
  EXPECT_EQ(polls, 0);
  // The same matcher on the next pages: no state carries over.
  EXPECT_FALSE(matcher.PageContains("<p>y</p>"));
  EXPECT_TRUE(matcher.PageContains("y > x"));
  EXPECT_FALSE(matcher.PageContains("<a href=\"<\">y</a>"));
}

TEST(PageMatcher, PollsOnLongPagesAndLongRunsAndCanAbandonThem) {
  TPageMatcher matcher("needle");
  int polls = 0;
  matcher.OnPoll = [&] {
    ++polls;
    return true;
  };
  std::string tags;
  for (int i = 0; i < 10000; ++i) tags += "<br>";
  EXPECT_TRUE(matcher.PageContains(tags + "<p>needle</p>"));
  EXPECT_GT(polls, 10);

  // One run of 1 MB with the word straddling two of the parts it is searched in.
  polls = 0;
  std::string run(64 * 1024 - 3, 'a');
  run += "NEEDLE";
  run += std::string(1024 * 1024, 'b');
  EXPECT_TRUE(matcher.PageContains(run));
  polls = 0;
  EXPECT_TRUE(matcher.PageContains(std::string(1024 * 1024, 'b') + "needle"));
  EXPECT_GE(polls, 10);
  // A page that cannot match is never parsed, but a long one is polled all the same.
  polls = 0;
  EXPECT_FALSE(matcher.PageContains(std::string(8 * 1024 * 1024, 'n')));
  EXPECT_GE(polls, 5);

  // Returning false abandons the page: it does not match even when the word follows.
  matcher.OnPoll = [] { return false; };
  EXPECT_FALSE(matcher.PageContains(tags + "<p>needle</p>"));
  EXPECT_FALSE(matcher.PageContains(std::string(200 * 1024, 'b') + "needle"));
}

TEST(SearchResults, EqualLinesOnceAndACaseBlindSort) {
  TSearchResults results;
  EXPECT_TRUE(results.AddUnique(FromUtf8("Стартер=pages\\a.htm")));
  EXPECT_FALSE(results.AddUnique(FromUtf8("СТАРТЕР=PAGES\\A.HTM")));  // equal but for case
  EXPECT_TRUE(results.AddUnique(FromUtf8("Стартер=pages\\b.htm")));   // same title, other page
  EXPECT_TRUE(results.AddUnique(FromUtf8("ёмкость=pages\\c.htm")));
  EXPECT_TRUE(results.AddUnique(FromUtf8("Ежедневный осмотр=pages\\d.htm")));
  EXPECT_TRUE(results.AddUnique(FromUtf8("Жгут=pages\\e.htm")));
  EXPECT_TRUE(results.AddUnique("Zeta=pages\\f.htm"));
  EXPECT_TRUE(results.AddUnique(FromUtf8("генератор=pages\\g.htm")));
  results.Add(FromUtf8("Стартер=pages\\a.htm"));  // the chapter scope adds without a check
  EXPECT_EQ(results.size(), 8u);
  results.Sort();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < results.size(); ++i) names.push_back(ToUtf8(results.Name(i)));
  EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "генератор", "Ежедневный осмотр", "ёмкость",
                                             "Жгут", "Стартер", "Стартер", "Стартер"}));
  // Two pages with one title: the name leads to the first of them in sorted order.
  EXPECT_EQ(results.Values(FromUtf8("стартер")), "pages\\a.htm");
  EXPECT_EQ(results.Values("none"), "");
  results.clear();
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(results.AddUnique(FromUtf8("Стартер=pages\\a.htm")));  // forgotten with the rest
}

}  // namespace

namespace {

// The matcher against the plain definition, on pages made of the pieces that trip text
// handling up (references, line breaks, runs of spaces, tags, comments, scripts, case): the
// quick pass over the raw bytes must never turn a page away that a text run matches.
TEST(PageMatcher, AgreesWithThePlainDefinitionOnMixedPages) {
  const char* const pieces[] = {"ремень",
                                "РЕМЕНЬ",
                                "Ремень",
                                "ре",
                                "мень",
                                " ",
                                "  ",
                                "\r\n",
                                " \r\n ",
                                "&nbsp;",
                                "&amp;",
                                "&#1088;",
                                "&#x440;",
                                "&laquo;",
                                "&bogus;",
                                "&",
                                ";",
                                "<p>",
                                "</p>",
                                "<b>",
                                "<br/>",
                                "<a href=\"ремень.htm\">",
                                "<!-- ремень -->",
                                "<script>ремень</script>",
                                "x",
                                "ё",
                                "Ё"};
  const char* const texts[] = {"ремень", "р",   "ре мень", "ремень ремень", "&",
                               "ё",      "x р", "«",       " ремень",       "ремень  ремень"};
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string page;
    const int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) page += FromUtf8(pieces[random() % std::size(pieces)]);
    for (const char* utf8 : texts) {
      const std::string text = FromUtf8(utf8);
      bool expected = false;
      THtmlTagParser parser;
      parser.OnText = [&](THtmlTagParser&, std::string_view run) {
        if (CollapseSpaces(AnsiLowerCase(run)).find(AnsiLowerCase(text)) != std::string::npos)
          expected = true;
      };
      parser.SetText(page);
      parser.Execute();
      TPageMatcher matcher(text);
      EXPECT_EQ(matcher.PageContains(page), expected) << ToUtf8(page) << " / " << utf8;
    }
  }
}

}  // namespace
