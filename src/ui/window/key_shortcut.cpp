/*
 * Turns Qt key presses into the hot key table's 16-bit codes, and turns those codes back into key
 * sequences. VirtualKeyFromQt maps one key to a virtual key code through ranges and lookup tables.
 * ShortCutFromKeyEvent and ShortCutFromKey first turn a Shift+symbol press back into its digit,
 * then OR in the modifier bits. KeySequenceFromShortCut reverses the low byte and the bits into a
 * Qt sequence for menus.
 */
#include "ui/window/key_shortcut.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include "core/hot_keys.h"

namespace remont::ui {
namespace {

struct TKeyPair {
  int qtKey;
  std::uint8_t vk;
};

// Both directions search this table in order. Backtab and Enter share codes with Tab and Return,
// so the reverse lookup skips them: 0x09 shows as Tab and 0x0D as Return.
constexpr TKeyPair kNamedKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},      {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},     {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},       {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},      {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},     {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},        {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},  {Qt::Key_Print, 0x2C},      {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},   {Qt::Key_ScrollLock, 0x91},
};

// Keys of the numeric keypad that have codes of their own.
constexpr TKeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F},
};

// The keys of the Russian layout from А to Я, each given the code of its key in the Latin
// layout (letters, or the punctuation keys for Б, Ж, Х, Ъ, Э, Ю).
constexpr std::uint8_t kCyrillicKeys[32] = {
    'F', 0xBC, 'D', 'U', 'L', 'T',  0xBA, 'P', 'B', 'Q', 'R',  'K', 'V', 'Y',  'J',  'G',
    'H', 'C',  'N', 'E', 'A', 0xDB, 'W',  'X', 'I', 'O', 0xDD, 'S', 'M', 0xDE, 0xBE, 'Z'};

// What Shift and a digit key give on the US layout: "!" for 1 ... ")" for 0; "№" is Shift+3
// on the Russian layout.
int DigitOfShiftedSymbol(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Exclam:
      return Qt::Key_1;
    case Qt::Key_At:
      return Qt::Key_2;
    case Qt::Key_NumberSign:
      return Qt::Key_3;
    case 0x2116:
      return Qt::Key_3;
    case Qt::Key_Dollar:
      return Qt::Key_4;
    case Qt::Key_Percent:
      return Qt::Key_5;
    case Qt::Key_AsciiCircum:
      return Qt::Key_6;
    case Qt::Key_Ampersand:
      return Qt::Key_7;
    case Qt::Key_Asterisk:
      return Qt::Key_8;
    case Qt::Key_ParenLeft:
      return Qt::Key_9;
    case Qt::Key_ParenRight:
      return Qt::Key_0;
    default:
      return 0;
  }
}

// X11 and Wayland key codes of the digit row: 10 is "1" ... 19 is "0".
int DigitOfScanCode(quint32 scanCode) {
  // A code outside 10..19 is not on the digit row and gives 0, so the caller falls back to the
  // reported key.
  if (scanCode < 10 || scanCode > 19) return 0;
  return scanCode == 19 ? Qt::Key_0 : Qt::Key_1 + static_cast<int>(scanCode - 10);
}

// The digit-row numbers hold only for the key codes these platforms report, so on any other
// platform the position path is not taken.
bool ScanCodesAreXkb() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

std::uint16_t Modifiers(Qt::KeyboardModifiers modifiers) {
  std::uint16_t code = 0;
  if (modifiers & Qt::ShiftModifier) code |= core::kScShift;
  if (modifiers & Qt::ControlModifier) code |= core::kScCtrl;
  if (modifiers & Qt::AltModifier) code |= core::kScAlt;
  return code;
}

}  // namespace

std::uint8_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers & Qt::KeypadModifier;
  // Qt's digit and letter values equal their ASCII codes, which are also the virtual codes. A
  // keypad digit moves to 0x60 + n, so keypad 7 gives 0x67.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return static_cast<std::uint8_t>(keypad ? 0x60 + (qtKey - Qt::Key_0) : qtKey);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint8_t>(qtKey);
  // F1 gives 0x70, F12 gives 0x7B and F24 gives 0x87.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
    return static_cast<std::uint8_t>(0x70 + (qtKey - Qt::Key_F1));
  // Qt reports Cyrillic letters by their Unicode value: upper case 0x0410..0x042F and lower case
  // 0x0430..0x044F. Both index the same table, so А (0x0410) gives 'F'. Ё lies outside both ranges
  // and gives 0.
  if (qtKey >= 0x0410 && qtKey <= 0x042F) return kCyrillicKeys[qtKey - 0x0410];
  if (qtKey >= 0x0430 && qtKey <= 0x044F) return kCyrillicKeys[qtKey - 0x0430];
  // The keypad table comes first, so keypad * + - . / get their own codes. Without the keypad flag
  // these symbols are in no table and give 0.
  if (keypad)
    for (const auto& k : kKeypadKeys)
      if (k.qtKey == qtKey) return k.vk;
  for (const auto& k : kNamedKeys)
    if (k.qtKey == qtKey) return k.vk;
  return 0;
}

std::uint16_t ShortCutFromKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Keypad symbols under Shift are not shifted digits, so the keypad is excluded. Shift+"!"
  // becomes Key_1, giving 0x31 with the Shift bit.
  if (modifiers & Qt::ShiftModifier && !(modifiers & Qt::KeypadModifier)) {
    if (int digit = DigitOfShiftedSymbol(qtKey)) qtKey = digit;
  }
  std::uint8_t vk = VirtualKeyFromQt(qtKey, modifiers);
  // A key without a virtual code gives 0 whatever the modifiers, never a bare modifier mask.
  return vk == 0 ? 0 : static_cast<std::uint16_t>(vk | Modifiers(modifiers));
}

std::uint16_t ShortCutFromKeyEvent(const QKeyEvent& event) {
  int key = event.key();
  Qt::KeyboardModifiers modifiers = event.modifiers();
  // Shift+digit: the layout reports the symbol; the key's position tells the digit.
  if (modifiers & Qt::ShiftModifier && !(modifiers & Qt::KeypadModifier) && ScanCodesAreXkb()) {
    // With Shift held, key code 12 gives the code of "3" whatever symbol the active layout reports
    // for it.
    if (int digit = DigitOfScanCode(event.nativeScanCode())) {
      std::uint8_t vk = VirtualKeyFromQt(digit, modifiers);
      return static_cast<std::uint16_t>(vk | Modifiers(modifiers));
    }
  }
  // Other platforms, codes off the digit row and presses without Shift go through the symbol
  // table.
  return ShortCutFromKey(key, modifiers);
}

QKeySequence KeySequenceFromShortCut(std::uint16_t shortcut) {
  const std::uint8_t vk = shortcut & 0xFF;
  int key = 0;
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
    key = vk;
  else if (vk >= 0x70 && vk <= 0x87)
    key = Qt::Key_F1 + (vk - 0x70);
  else
    for (const auto& k : kNamedKeys)
      if (k.vk == vk && k.qtKey != Qt::Key_Backtab && k.qtKey != Qt::Key_Enter) {
        key = k.qtKey;
        break;
      }
  // Codes with no Qt key, keypad digits 0x60..0x69 among them, give an empty sequence, so the menu
  // shows no shortcut.
  if (key == 0) return {};
  Qt::KeyboardModifiers modifiers;
  if (shortcut & core::kScShift) modifiers |= Qt::ShiftModifier;
  if (shortcut & core::kScCtrl) modifiers |= Qt::ControlModifier;
  if (shortcut & core::kScAlt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace remont::ui
