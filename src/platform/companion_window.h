#pragma once
// Other programs' windows: closing a companion program's window found by its title, and hiding
// and showing again the window of a program that asked for a page.

#include <cstdint>
#include <string>

namespace remont::platform {

// Asks the top-level window titled exactly title (UTF-8) to close: on X11, WM_DELETE_WINDOW is
// sent to it. True when such a window was found. Does nothing without an X display.
bool CloseWindowByTitle(const std::string& title);

// Hides (withdraws) the top-level X11 window window of another program. Only when the program
// runs on X11 (the xcb platform); false otherwise, or when no such window exists.
bool HideForeignWindow(std::uint64_t window);
// Shows that window again on top of the others and asks the window manager to activate it.
// Only on X11; false otherwise, or when no such window exists.
bool ShowForeignWindow(std::uint64_t window);

}  // namespace remont::platform
