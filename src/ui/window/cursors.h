#pragma once
// The program's cursor table: the standard cursor numbers that scripts name ("crHandPoint" is
// -21 ...) mapped to Qt cursors, and the program's own cursors 140..144 ("ZOOM", "ZOOM_IN",
// "ZOOM_OUT", "HAND_OPENED", "HAND_CLOSED"), drawn at run time.

#include <QCursor>
#include <string_view>

namespace remont::ui {

inline constexpr int kCursorZoom = 140;
inline constexpr int kCursorZoomIn = 141;
inline constexpr int kCursorZoomOut = 142;
inline constexpr int kCursorHandOpened = 143;
inline constexpr int kCursorHandClosed = 144;

// Puts the program's own cursors (140..144) into the table. Needs the application object; safe
// to call again (the cursors are made once).
void LoadProgramCursors();

// The cursor of a number: a standard cursor, a loaded program cursor, else the default arrow.
QCursor CursorByNumber(int number);

// The number of a cursor text: a standard identifier ("crDefault", "crHandPoint", ..., compared
// without regard to case) or an Integer ("143", "-21", "$8F"). Throws core::TConvertError for
// anything else.
int CursorNumberFromText(std::string_view text);

// On: the whole program shows the busy cursor. Off: pending window events run once, then the
// cursor goes back to normal. Calls pair up; an Off without an On does nothing.
void SetBusyCursor(bool on);

}  // namespace remont::ui
