/*
 * Checks the conversion between key texts such as "Ctrl+F" and 16-bit shortcut codes, which are a
 * key code with the kScCtrl, kScShift and kScAlt bits added. It also checks the TSkHotKey table,
 * which splits "key*action" lines and finds the entry for a shortcut on a page.
 */
#include "core/hot_keys.h"

#include <gtest/gtest.h>

using namespace remont::core;

namespace {

TEST(HotKeys, KeyTextsGiveShortcuts) {
  struct Case {
    std::string_view text;
    std::uint16_t shortcut;
  };
  const Case cases[] = {
      {"F", 0x46},
      {"f", 0x46},
      {"7", 0x37},
      {"Ctrl+F", kScCtrl | 0x46},
      {"^F", kScCtrl | 0x46},
      {"ctrl+f", kScCtrl | 0x46},
      {"Alt+Shift+Ctrl+Del", kScAlt | kScShift | kScCtrl | 0x2E},
      {"Shift+^Home", kScShift | kScCtrl | 0x24},
      {"F1", 0x70},
      {"F12", 0x7B},
      {"f24", 0x87},
      {"Esc", 0x1B},
      {"ENTER", 0x0D},
      {"BkSp", 0x08},
      {"Tab", 0x09},
      {"Space", 0x20},
      {"PgUp", 0x21},
      {"PgDn", 0x22},
      {"End", 0x23},
      {"Left", 0x25},
      {"Up", 0x26},
      {"Right", 0x27},
      {"Down", 0x28},
      {"Ins", 0x2D},
      {" Ctrl+F ", kScCtrl | 0x46},
      // Nothing that names no key gives a shortcut, whatever its prefixes.
      {"", 0},
      {"Ctrl+", 0},
      {"F0", 0},
      {"F25", 0},
      {"F01", 0},
      {"Ctrl+FF", 0},
      {"Ctrl-F", 0},
      {"Ctrl++", 0},
      {"\xC6", 0},  // a Cyrillic letter
  };
  // Case and blanks at either end are ignored, and "^" stands for Ctrl. A letter or digit gives
  // its upper-case ASCII code.
  for (const auto& c : cases) EXPECT_EQ(TextToShortCut(c.text), c.shortcut) << c.text;

  // The text is rebuilt with the modifiers always in the order Shift, Ctrl, Alt, whatever order
  // the input used.
  EXPECT_EQ(ShortCutToText(TextToShortCut("^shift+f3")), "Shift+Ctrl+F3");
  EXPECT_EQ(ShortCutToText(TextToShortCut("alt+pgdn")), "Alt+PgDn");
  EXPECT_EQ(ShortCutToText(0), "");
  // A code with no key name gives empty text, even when a modifier bit is set.
  EXPECT_EQ(ShortCutToText(kScCtrl | 0xBA), "");
}

TEST(HotKeys, AddSplitsAtTheFirstStar) {
  TSkHotKey table;
  // The line splits at the first "*", so the key is "F3" and the action keeps the second star.
  table.Add("F3*find*next", 2);
  table.Add("Ctrl+P", -1);
  // "nokey" names no key, so the shortcut is 0, but the action text is still kept.
  table.Add("nokey*html_print*Page", -1);
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.ShortCut(0), 0x72);
  EXPECT_EQ(table.Action(0), "find*next");
  EXPECT_EQ(table.Page(0), 2);
  EXPECT_EQ(table.ShortCut(1), kScCtrl | 0x50);
  EXPECT_EQ(table.Action(1), "");
  EXPECT_EQ(table.ShortCut(2), 0);
  EXPECT_EQ(table.Action(2), "html_print*Page");
  // Outside the table: zeros and empty text.
  EXPECT_EQ(table.Page(3), 0);
  EXPECT_EQ(table.ShortCut(-1), 0);
  EXPECT_EQ(table.Action(3), "");
}

TEST(HotKeys, FirstFittingEntryWinsPerPage) {
  TSkHotKey table;
  table.Add("F5*on_page_1", 1);
  table.Add("F5*anywhere", -1);
  table.Add("F5*never", -1);
  table.Add("Ctrl+*dead", -1);
  // The page-1 entry only fits page 1. Page 0 and page -1 skip it and take the first entry with
  // page -1, which fits any page, so entry 2 is never reached.
  EXPECT_EQ(table.Find(0x74, 1), 0);
  EXPECT_EQ(table.Find(0x74, 0), 1);
  EXPECT_EQ(table.Find(0x74, -1), 1);
  // The modifier bits must match exactly, so Shift+F5 finds no entry.
  EXPECT_EQ(table.Find(kScShift | 0x74, 1), -1);
  // An entry without a key never matches, not even the code 0.
  EXPECT_EQ(table.Find(0, 0), -1);
  EXPECT_EQ(table.Find(kScCtrl, 0), -1);
}

}  // namespace
