/*
 * Checks the mapping between Qt key presses and the program's 16-bit shortcut codes. A letter
 * typed in another layout gives the code of the Latin key in the same place. Keypad Enter gives
 * the same code as Return, and a key with no code, such as É, gives zero.
 */
#include "ui/window/key_shortcut.h"

#include <gtest/gtest.h>

using namespace remont;

namespace {

TEST(KeyShortcut, KeyPressesGiveTheCodesOfKeyTexts) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::uint16_t shortcut;
  };
  const Case cases[] = {
      {Qt::Key_F, Qt::ControlModifier, 0x4046},
      {0x0410, Qt::ControlModifier, 0x4046},  // А, the F key of the Russian layout
      {0x0444, Qt::ControlModifier, 0x4041},  // ф is on the A key
      {0x0439, Qt::NoModifier, 0x51},         // й is the Q key
      {Qt::Key_Exclam, Qt::ShiftModifier, 0x2031},
      {Qt::Key_Backtab, Qt::ShiftModifier, 0x2009},
      {Qt::Key_F12, Qt::AltModifier, 0x807B},
      {Qt::Key_Return, Qt::NoModifier, 0x0D},
      {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
      {Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier, 0x602E},
      {Qt::Key_5, Qt::KeypadModifier, 0x65},
      {Qt::Key_Eacute, Qt::NoModifier, 0},
  };
  // The key is printed in hex on failure, so a Unicode letter shows as its code point.
  for (const auto& c : cases)
    EXPECT_EQ(ui::ShortCutFromKey(c.key, c.modifiers), c.shortcut) << std::hex << c.key;

  // Codes also turn back into key sequences, and zero gives an empty sequence.
  EXPECT_EQ(ui::KeySequenceFromShortCut(0x4046), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(ui::KeySequenceFromShortCut(0x2072), QKeySequence(Qt::SHIFT | Qt::Key_F3));
  EXPECT_TRUE(ui::KeySequenceFromShortCut(0).isEmpty());
}

}  // namespace
