#pragma once

#include <string>

namespace remont::platform {

struct TWallpaperResult {
  // The desktop took the picture.
  bool applied = false;
  // Why not, for the reader (cp1251); empty when applied.
  std::string reason;
};

// Records fileName (book-form path) as the desktop wallpaper ("Control Panel\Desktop" values
// "Wallpaper" and "TileWallpaper") and asks the desktop to show it where it offers a way:
// GNOME, Unity and Budgie (gsettings, org.gnome.desktop.background), Cinnamon (gsettings,
// org.cinnamon.desktop.background), MATE (gsettings, org.mate.background), KDE Plasma
// (plasma-apply-wallpaperimage, else the shell's script interface over dbus-send) and XFCE
// (xfconf-query, every monitor's last-image). The desktop is the first of $XDG_CURRENT_DESKTOP's
// names that is known; its programs are looked for on $PATH and each is given 5 seconds.
TWallpaperResult SetWallpaper(const std::string& fileName, bool tile);

}  // namespace remont::platform
