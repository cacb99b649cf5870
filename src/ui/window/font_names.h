#pragma once
// Windows font names that books use, mapped to good local fonts with the same metrics where
// there are such (Liberation Sans for Arial and the dialog fonts, Liberation Serif for Times New
// Roman, Liberation Mono for Courier New), so that captions fit the sizes books chose.

#include <QFont>

namespace remont::ui {

// Registers the substitutes with Qt, once; later calls do nothing. Window thread only.
void InstallFontSubstitutes();

// The font windows and their controls start with, as on the system books were laid out on:
// "MS Sans Serif" at 8 points (drawn with its local substitute).
QFont DefaultWindowFont();

}  // namespace remont::ui
