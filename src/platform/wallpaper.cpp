#include "platform/wallpaper.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/native_path.h"
#include "platform/registry.h"

namespace remont::platform {

void SetWallpaper(const std::string& fileName, bool tile) {
  TRegistry::WriteString("Control Panel\\Desktop", "Wallpaper", fileName);
  TRegistry::WriteString("Control Panel\\Desktop", "TileWallpaper", tile ? "1" : "0");
  QString gsettings = QStandardPaths::findExecutable("gsettings");
  if (gsettings.isEmpty()) return;
  QString uri = QUrl::fromLocalFile(QString::fromStdString(ToNativePath(fileName))).toString();
  const char* schema = "org.gnome.desktop.background";
  QProcess::startDetached(gsettings, {"set", schema, "picture-uri", uri});
  QProcess::startDetached(gsettings, {"set", schema, "picture-uri-dark", uri});
  QProcess::startDetached(gsettings,
                          {"set", schema, "picture-options", tile ? "wallpaper" : "zoom"});
}

}  // namespace remont::platform
