// Damaged and careless scripts built into real windows, many at a time: random sections of every
// type with keys of every kind and values of every shape (huge and negative numbers, empty
// fields, names of missing objects, masters in circles). A build may end with a message or a
// conversion error; it must never crash, hang or corrupt memory (the sanitizer build runs this
// too), and the window must come back to a state where it paints.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/test_support.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

using namespace remont;

namespace {

const char* const kTypes[] = {"panel",      "parent_panel", "button",   "sp_button",    "label",
                              "split",      "track_bar",    "list_box", "combo_box",    "edit_box",
                              "spin_edit",  "check_box",    "r_button", "progress_bar", "pic",
                              "scroll_box", "html",         "hot_key",  "none",         "tree",
                              "",           "PANEL"};
const char* const kKeys[] = {
    "left",       "top",           "width",       "height",     "align",          "anchor",
    "visible",    "enabled",       "cursor",      "caption",    "hint",           "font",
    "skin",       "action",        "load",        "min_width",  "max_width",      "min_height",
    "visible_ex", "color",         "group",       "down",       "menu",           "url",
    "word_wrap",  "auto_size",     "text_align",  "html_title", "multiselect",    "count_line",
    "read_only",  "only_number",   "min_link",    "check",      "enable_control", "min",
    "max",        "move_cursor",   "label_title", "link_tree",  "font_size",      "font_name",
    "move",       "but_next_tree", "transparent"};
const char* const kNumbers[] = {"0",          "1",           "-1",       "7",  "120",
                                "2147483647", "-2147483648", "16777215", "$FF"};
const char* const kTexts[] = {"top",
                              "bottom",
                              "left",
                              "right",
                              "client",
                              "custom",
                              "none",
                              "* * * *",
                              "0 0 -2147483648 0",
                              "10 * 10 *",
                              "5 5 5 5 5",
                              "Arial*12*#FF0000*biu",
                              "**$00FF00*",
                              "crHandPoint",
                              "141",
                              "s0",
                              "s1",
                              "s7",
                              "missing",
                              "items.txt",
                              "missing.txt",
                              "page.htm",
                              "html_load*s3*insert",
                              "visible*s1*insert",
                              "click_but*s2",
                              "nil",
                              "s0;s1;ghost",
                              "Default*skin.qss",
                              "true",
                              "false",
                              "",
                              "50%",
                              "2147483647%",
                              "Надпись"};
// Values that do not convert: a few of them end a build early, as a damaged book would.
const char* const kBad[] = {"abc", "", "1 2 3", "#zzzzzz", "**red*"};
const char* const kNumberKeys[] = {"left",      "top",       "width",      "height",
                                   "min_width", "max_width", "min_height", "count_line",
                                   "group",     "min",       "max",        "font_size"};

// A script of count sections with random types, masters and keys.
std::string RandomScript(std::mt19937& random, int count) {
  auto pick = [&](auto& table) {
    return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(random)];
  };
  std::string script = "[f]\ntype=form\nwidth=400\nheight=300\n";
  for (int i = 0; i < count; ++i) {
    script += "[s" + std::to_string(i) + "]\ntype=" + pick(kTypes) + "\n";
    const int master = std::uniform_int_distribution<int>(-3, count)(random);
    if (master >= 0) script += "master=s" + std::to_string(master) + "\n";
    const int keys = std::uniform_int_distribution<int>(0, 8)(random);
    for (int k = 0; k < keys; ++k) {
      const std::string key = pick(kKeys);
      const bool number =
          std::find(std::begin(kNumberKeys), std::end(kNumberKeys), key) != std::end(kNumberKeys);
      const bool bad = std::uniform_int_distribution<int>(0, 99)(random) < 2;
      script += key + "=" + (bad ? pick(kBad) : number ? pick(kNumbers) : pick(kTexts)) + "\n";
    }
  }
  return script;
}

TEST(ScriptFuzz, RandomScriptsNeverCrashAndLeaveThePainting) {
  test::BookFolder folder;
  test::RecordingSink sink;
  // A deeper run by hand: REMONT_FUZZ_SEED and REMONT_FUZZ_ROUNDS.
  const int seed = qEnvironmentVariableIntValue("REMONT_FUZZ_SEED");
  const int rounds = std::max(400, qEnvironmentVariableIntValue("REMONT_FUZZ_ROUNDS"));
  std::mt19937 random(seed != 0 ? seed : 20261212);
  std::size_t made = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string script = RandomScript(random, 1 + round % 24);
    ASSERT_TRUE(folder.Pack({{"struct_z.txt", script},
                             {"items.txt", "a;1\nb#;#2\n\n;x\n"},
                             {"page.htm", "<html><title>T</title><a href=\"#x\">x</a></html>"}}));
    ui::TSkForm form;
    {
      ui::TSkStract stract(&form, "struct_z.txt");
      try {
        stract.Build();
      } catch (const std::exception&) {
        // A conversion error or a refused name ends the build; that is its message.
      }
      made += stract.Controls().OfType("").size();
      stract.Activate();
      form.resize(300 + round, 200 + round);
      QApplication::processEvents();
      EXPECT_EQ(form.SkinForm().PaintingLocks(), 0) << script;
      stract.ReportErrors = false;
      stract.RunAction(
          "click_but*s2//visible*s1*0//panel_show_or_hide*s0//combo_load*s4*items.txt");
    }
    sink.messages.clear();
  }
  EXPECT_GT(made, 400u) << "the scripts made controls, not only messages";
}

}  // namespace
