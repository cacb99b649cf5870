#pragma once
// Keyboard shortcuts and the hot key table of a window.
//
// A shortcut is a 16-bit code: the key's virtual key code in the low byte (letters and digits
// are their upper-case ASCII codes, F1..F24 are 0x70..0x87, Enter 0x0D, Esc 0x1B ...), plus
// kScShift, kScCtrl and kScAlt for the held modifiers. 0 means "no shortcut".
//
// A key text is what book scripts write for a shortcut: any number of the prefixes "Shift+",
// "Ctrl+" (or "^") and "Alt+" in any order, then one key name: a letter, a digit, F1..F24, or
// one of BkSp, Tab, Esc, Enter, Space, PgUp, PgDn, End, Home, Left, Up, Right, Down, Ins, Del.
// Prefixes and names are compared without regard to case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

inline constexpr std::uint16_t kScShift = 0x2000;
inline constexpr std::uint16_t kScCtrl = 0x4000;
inline constexpr std::uint16_t kScAlt = 0x8000;

// The shortcut a key text names; 0 when it names no key ("Ctrl+", "Ctrl+Ж", ""). Blanks around
// the text are ignored.
std::uint16_t TextToShortCut(std::string_view text);

// The key text of a shortcut in its usual spelling ("Ctrl+Shift+F3" is written
// "Shift+Ctrl+F3"); empty for 0 and for keys that have no name in key texts.
std::string ShortCutToText(std::uint16_t shortcut);

// The ordered hot key table of one window. Entries keep their order of registration; each binds
// a shortcut to an action string and to one notebook page (-1: every page). Owns its entries.
class TSkHotKey {
 public:
  // text is a key text, "*" and an action string; it is split at the first "*" (the action may
  // hold further "*"). A text without "*" gives an entry with an empty action. A key text that
  // names no key gives an entry with shortcut 0, which never matches.
  void Add(std::string_view text, int page);

  int Count() const { return static_cast<int>(entries_.size()); }
  // The entry's page and shortcut; 0 for an index outside the table.
  int Page(int i) const;
  std::uint16_t ShortCut(int i) const;
  // The entry's action string; empty for an index outside the table.
  std::string Action(int i) const;

  // Index of the first entry (in order of registration) whose shortcut is shortcut and whose
  // page is -1 or page; -1 when none matches. Shortcut 0 never matches.
  int Find(std::uint16_t shortcut, int page) const;

 private:
  struct TData {
    int page = -1;
    std::string action;
    std::uint16_t shortcut = 0;
  };
  bool Valid(int i) const { return i >= 0 && i < Count(); }

  std::vector<TData> entries_;
};

}  // namespace remont::core
