#pragma once

#include <string>

namespace remont::platform {

// Records fileName (book-form path) as the desktop wallpaper ("Control Panel\Desktop" values
// "Wallpaper" and "TileWallpaper") and asks the desktop to reread it where it offers a way
// (GNOME's gsettings); elsewhere only the values are written. Silent on failure.
void SetWallpaper(const std::string& fileName, bool tile);

}  // namespace remont::platform
