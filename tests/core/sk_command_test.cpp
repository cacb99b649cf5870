// Action strings parsed into commands, the arguments and fields read out of them, and action
// templates filled with a chosen value.
#include "core/sk_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/action_template.h"
#include "core/cp1251.h"
#include "core/test_support.h"

using namespace remont::core;

namespace {

struct TParsed {
  std::string name, argText;
  std::vector<std::string> args;
  std::string rest, text;  // Rest and CommandText
};

TEST(SkCommand, ParsesCommandsNamesArgumentsAndRests) {
  struct TCase {
    std::string action;
    std::vector<TParsed> commands;
  };
  const TCase cases[] = {
      {"HTML_Load*Page*start.htm",
       {{"html_load", "Page*start.htm", {"Page", "start.htm"}, "", "html_load*Page*start.htm"}}},
      {"a*x//b*y*z//c",
       {{"a", "x", {"x"}, "b*y*z//c", "a*x"},
        {"b", "y*z", {"y", "z"}, "c", "b*y*z"},
        {"c", "", {}, "", "c"}}},
      {"*x//b", {{"b", "", {}, "", "b"}}},
      // Empty pieces are no arguments; the argument text keeps them.
      {"tree_go*Tree**intro",
       {{"tree_go", "Tree**intro", {"Tree", "intro"}, "", "tree_go*Tree*intro"}}},
      {"go*", {{"go", "", {}, "", "go"}}},
      {"go**A*", {{"go", "*A*", {"A"}, "", "go*A"}}},
      // Cyrillic names are lower-cased too; arguments keep their case.
      {std::string("ДЕРЕВО_Ёлка*Узел*ЁЖ"_cp),
       {{std::string("дерево_ёлка"_cp),
         std::string("Узел*ЁЖ"_cp),
         {std::string("Узел"_cp), std::string("ЁЖ"_cp)},
         "",
         std::string("дерево_ёлка*Узел*ЁЖ"_cp)}}},
      // An empty piece between two "//" is skipped but stays in the rest before it.
      {"a////b", {{"a", "", {}, "//b", "a"}, {"b", "", {}, "", "b"}}},
      {"a//", {{"a", "", {}, "", "a"}}},
      // A single "/" separates nothing.
      {"run*c:/x/y.exe", {{"run", "c:/x/y.exe", {"c:/x/y.exe"}, "", "run*c:/x/y.exe"}}},
      {"", {}},
      {"//", {}},
      {"*", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.action);
    const TSkCommand parsed(c.action);
    ASSERT_EQ(parsed.Count(), static_cast<int>(c.commands.size()));
    for (int i = 0; i < parsed.Count(); ++i) {
      const TParsed& want = c.commands[static_cast<std::size_t>(i)];
      EXPECT_EQ(parsed[i].Name, want.name) << i;
      EXPECT_EQ(parsed[i].ArgText, want.argText) << i;
      EXPECT_EQ(parsed[i].Args, want.args) << i;
      EXPECT_EQ(parsed.Rest(i), want.rest) << i;
      EXPECT_EQ(parsed.CommandText(i), want.text) << i;
    }
  }
}

// A hostile string of tens of thousands of commands: each command's rest is a view into one copy,
// so parsing takes linear memory, not a copy of the rest per command.
TEST(SkCommand, ALongStringParsesInLinearMemory) {
  std::string action;
  for (int i = 0; i < 40000; ++i) action += "nil//";
  action += "last*x";
  EXPECT_TRUE(remont::test::RunsWithinMemory(64u << 20, [&] {
    const TSkCommand parsed(action);
    if (parsed.Count() != 40001 || parsed.Rest(39999) != "last*x") std::abort();
  }));
}

TEST(SkCommand, GetFieldCountsEmptyFieldsAndGivesNothingOutsideTheText) {
  struct TCase {
    std::string text;
    int n;
    std::string field;
  };
  const TCase cases[] = {
      {"one*two", 1, "one"}, {"one*two", 2, "two"}, {"one*two", 3, ""}, {"one*two", 0, ""},
      {"one*two", -1, ""},   {"*two", 1, ""},       {"*two", 2, "two"}, {"a**c", 2, ""},
      {"a**c", 3, "c"},      {"a**c", 4, ""},       {"abc", 1, "abc"},  {"abc", 2, ""},
      {"", 1, ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(GetField(c.text, c.n), c.field) << c.text << " field " << c.n;
}

// The dialog is answered by the test: every filter it is opened with is recorded.
class GetArgumentTest : public ::testing::Test {
 protected:
  GetArgumentTest() {
    previous_ = SetOpenFileDialog([this](const std::string& filter) {
      filters_.push_back(filter);
      return answer_;
    });
  }
  ~GetArgumentTest() override { SetOpenFileDialog(previous_); }

  TOpenFileDialog previous_;
  std::vector<std::string> filters_;
  std::string answer_ = "Z:\\books\\notes.txt";
};

TEST_F(GetArgumentTest, PlainArgumentsComeBackAsWrittenWithoutTheDialog) {
  const std::vector<std::string> args = {"Page", "open_file.txt", "x_open_file(.txt)"};
  EXPECT_EQ(GetArgument(args, 0), "Page");
  EXPECT_EQ(GetArgument(args, 1), "open_file.txt");  // the name is compared up to "(" only
  EXPECT_EQ(GetArgument(args, 2), "x_open_file(.txt)");
  EXPECT_EQ(GetArgument(args, 3), "");
  EXPECT_EQ(GetArgument(args, -1), "");
  EXPECT_EQ(GetArgument({"Page"}, 1), "");
  EXPECT_EQ(filters_, std::vector<std::string>{});
}

TEST_F(GetArgumentTest, OpenFileAsksForAFileWithTheLowerCasedFilter) {
  struct TCase {
    std::string arg, filter;
  };
  const TCase cases[] = {
      {"Open_File(.txt)", "*.txt"},
      {"open_file(.HTM)", "*.htm"},
      {std::string("OPEN_FILE(.ДОК)"_cp), std::string("*.док"_cp)},
      {"open_file(.htm", "*.htm"},  // without ")" the filter runs to the end
      {"open_file(.htm)(.txt)", "*.htm"},
      {"open_file()", "*"},
  };
  for (const TCase& c : cases) {
    filters_.clear();
    EXPECT_EQ(GetArgument({"target", c.arg}, 1), answer_) << c.arg;
    EXPECT_EQ(filters_, std::vector<std::string>{c.filter}) << c.arg;
  }
  answer_.clear();  // the reader cancels
  EXPECT_EQ(GetArgument({"Open_File(.txt)"}, 0), "");
  EXPECT_EQ(filters_.back(), "*.txt");
}

TEST_F(GetArgumentTest, WithoutADialogEveryRequestIsCancelled) {
  SetOpenFileDialog(nullptr);
  EXPECT_EQ(GetArgument({"open_file(.txt)"}, 0), "");
  EXPECT_TRUE(filters_.empty());
}

TEST(ApplyTemplate, PutsTheValueInOrAppendsIt) {
  struct TCase {
    std::string templ, value;
    bool append;
    std::string result;
  };
  const TCase cases[] = {
      {"", "1", true, ""},
      {"", "1", false, ""},
      {"visible*Panel*", "1", true, "visible*Panel*1"},
      {"visible*Panel", "1", true, "visible*Panel*1"},
      {"visible*Panel", "1", false, "visible*Panel"},
      {"html_load*Page*insert", "intro.htm", false, "html_load*Page*intro.htm"},
      {"html_load*Page*insert", "intro.htm", true, "html_load*Page*intro.htm"},
      {"html_load*Page*insert//tree_go*Tree*insert", "a.htm", true,
       "html_load*Page*a.htm//tree_go*Tree*a.htm"},
      {"insertinsert", "x", false, "xx"},
      {"go*Insert", "x", false, "go*Insert"},  // the word is matched with its case
      {"go*Insert", "x", true, "go*Insert*x"},
      {"go*insert", "", true, "go*"},  // an empty value still replaces the word
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ApplyTemplate(c.templ, c.value, c.append), c.result)
        << c.templ << " / " << c.value << " / " << c.append;
}

}  // namespace
