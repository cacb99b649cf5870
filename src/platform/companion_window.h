#pragma once
// Closing a companion program's window found by its title.

#include <string>

namespace remont::platform {

// Asks the top-level window titled exactly title (UTF-8) to close: on X11, WM_DELETE_WINDOW is
// sent to it. True when such a window was found. Does nothing without an X display.
bool CloseWindowByTitle(const std::string& title);

}  // namespace remont::platform
