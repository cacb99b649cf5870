#pragma once
// Qt key presses as the 16-bit shortcut codes of the hot key table (core/hot_keys.h): virtual key
// code in the low byte, kScShift / kScCtrl / kScAlt for the held modifiers.

#include <QKeySequence>
#include <Qt>
#include <cstdint>

class QKeyEvent;

namespace remont::ui {

// The virtual key code of a Qt key; 0 for keys that have none. Letters of the Russian layout
// give the Latin letter on the same key (А is F), so Ctrl+F works whichever layout is active.
std::uint8_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// The shortcut code of a key press. Shift+digit gives Shift and the digit's code even though
// the layout reports a symbol ("!"), read from the key's position where the platform tells it.
// 0 when the key has no virtual key code.
std::uint16_t ShortCutFromKeyEvent(const QKeyEvent& event);

// The same from a key and modifiers alone (no position information).
std::uint16_t ShortCutFromKey(int qtKey, Qt::KeyboardModifiers modifiers);

// The Qt key sequence of a shortcut code (for showing shortcuts in menus); empty for 0 and for
// codes without a Qt key.
QKeySequence KeySequenceFromShortCut(std::uint16_t shortcut);

}  // namespace remont::ui
