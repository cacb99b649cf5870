/*
 * Converts between shortcut texts such as "Ctrl+Shift+F5" and 16-bit codes, with the virtual key
 * in the low byte and the kSc modifier flags ORed in. It also keeps a book's list of hot keys.
 * TextToShortCut strips modifier prefixes in any order and case, then reads the rest as a letter,
 * digit, named key or F1-F24. ShortCutToText writes modifiers back as Shift+, Ctrl+, Alt+ in that
 * order. TSkHotKey stores entries parsed from "shortcut*action" texts with their page, and finds
 * the first that matches a shortcut on a page.
 */
#include "core/hot_keys.h"

#include "core/convert.h"
#include "core/cp1251.h"

namespace remont::core {
namespace {

struct TKeyName {
  std::string_view name;
  std::uint8_t key;
};

constexpr TKeyName kNamedKeys[] = {
    {"BkSp", 0x08}, {"Tab", 0x09},   {"Esc", 0x1B},  {"Enter", 0x0D}, {"Space", 0x20},
    {"PgUp", 0x21}, {"PgDn", 0x22},  {"End", 0x23},  {"Home", 0x24},  {"Left", 0x25},
    {"Up", 0x26},   {"Right", 0x27}, {"Down", 0x28}, {"Ins", 0x2D},   {"Del", 0x2E},
};

constexpr std::uint8_t kF1 = 0x70;
constexpr int kFunctionKeys = 24;

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Removes prefix from the front of text when it is there (ignoring case).
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (text.size() < prefix.size() || !SameText(text.substr(0, prefix.size()), prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// The virtual key code that a key name stands for; 0 when it is no key name.
std::uint8_t KeyFromName(std::string_view name) {
  // A single character counts only if it is a Latin letter or digit, upper-cased first and
  // returned as its own code: "a" gives 0x41.
  if (name.size() == 1) {
    char c = UpperChar(name[0]);
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<std::uint8_t>(c);
    return 0;
  }
  for (const auto& k : kNamedKeys)
    if (SameText(name, k.name)) return k.key;
  // "F" and one or two digits. The leading-zero check refuses "F0" and "F05", the range check
  // refuses "F25", and pos must reach the end so trailing text is refused too.
  if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
    std::size_t pos = 1;
    const long long number = ReadDigits(name, pos, kFunctionKeys + 1).value_or(0);
    if (pos == name.size() && name[1] != '0' && number >= 1 && number <= kFunctionKeys)
      return static_cast<std::uint8_t>(kF1 + number - 1);
  }
  return 0;
}

std::string NameFromKey(std::uint8_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, key);
  if (key >= kF1 && key < kF1 + kFunctionKeys) return "F" + std::to_string(key - kF1 + 1);
  for (const auto& k : kNamedKeys)
    if (k.key == key) return std::string(k.name);
  return {};
}

}  // namespace

std::uint16_t TextToShortCut(std::string_view text) {
  text = TrimBlanks(text);
  std::uint16_t modifiers = 0;
  for (;;) {
    if (TakePrefix(text, "Shift+"))
      modifiers |= kScShift;
    else if (TakePrefix(text, "^"))
      modifiers |= kScCtrl;
    else if (TakePrefix(text, "Ctrl+"))
      modifiers |= kScCtrl;
    else if (TakePrefix(text, "Alt+"))
      modifiers |= kScAlt;
    else
      break;
  }
  std::uint8_t key = KeyFromName(text);
  // A text without a key gives 0 and drops its modifiers; "Ctrl+" alone, for instance, leaves an
  // empty name.
  return key == 0 ? 0 : static_cast<std::uint16_t>(key | modifiers);
}

std::string ShortCutToText(std::uint16_t shortcut) {
  std::string name = NameFromKey(static_cast<std::uint8_t>(shortcut & 0xFF));
  // A key with no name gives an empty text, whatever modifiers are set.
  if (name.empty()) return {};
  std::string text;
  if (shortcut & kScShift) text += "Shift+";
  if (shortcut & kScCtrl) text += "Ctrl+";
  if (shortcut & kScAlt) text += "Alt+";
  return text + name;
}

void TSkHotKey::Add(std::string_view text, int page) {
  TData entry;
  entry.page = page;
  // Text after the first "*" is the action. Without a star, substr(0, npos) takes the whole text
  // as the shortcut and the action stays empty.
  std::size_t star = text.find('*');
  if (star != std::string_view::npos) entry.action = std::string(text.substr(star + 1));
  entry.shortcut = TextToShortCut(text.substr(0, star));
  entries_.push_back(std::move(entry));
}

int TSkHotKey::Page(int i) const { return Valid(i) ? entries_[i].page : 0; }

std::uint16_t TSkHotKey::ShortCut(int i) const { return Valid(i) ? entries_[i].shortcut : 0; }

std::string TSkHotKey::Action(int i) const { return Valid(i) ? entries_[i].action : std::string(); }

int TSkHotKey::Find(std::uint16_t shortcut, int page) const {
  // 0 is what an unreadable shortcut text gives, so it never matches. An entry with page -1
  // matches every page, and the earliest entry added wins.
  if (shortcut == 0) return -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const TData& e = entries_[i];
    if (e.shortcut == shortcut && (e.page == -1 || e.page == page)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace remont::core
