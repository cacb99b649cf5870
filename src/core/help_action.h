#pragma once
// The record that carries one action string from the control that raised it to a handler.

#include <string>

namespace remont::core {

struct RHelpAction {
  std::string Action;  // the action string, cp1251
  int Height = 0;      // height of the raising control; 0 when none
  int X = 0;           // screen x of that control's client origin (or the mouse); 0 when none
  int Y = 0;           // screen y of the same; 0 when none
};

}  // namespace remont::core
