/*
 * Supplies the system folders and temporary file names as book-form paths, converting from native
 * paths and adding a trailing backslash to folders.
 */
#include "platform/system_folders.h"

#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>

#include "core/str_utils.h"
#include "platform/native_path.h"

namespace remont::platform {

std::string TempFolder() {
  return core::IncludeBackslash(FromNativePath(QDir::tempPath().toStdString()));
}

std::string WindowsFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/remont";
  QDir().mkpath(dir);
  return core::IncludeBackslash(FromNativePath(dir.toStdString()));
}

std::string TempFileName(const std::string& folder, const std::string& prefix) {
  std::string native = ToNativePath(core::IncludeBackslash(folder) + prefix) + "XXXXXX.tmp";
  // mkstemps fills in the six X's and keeps the 4-character ".tmp" suffix, creating the file
  // exclusively. For example, prefix "BMA" gives a name like "BMAa1b2c3.tmp".
  int fd = ::mkstemps(native.data(), 4);
  if (fd < 0) return {};
  ::close(fd);
  return FromNativePath(native);
}

std::string LongPathName(const std::string& path) {
  std::string native = ToNativePath(path);
  if (native.empty()) return path;
  std::string found = FindNoCase(native);
  // When nothing is found, a drive-letter path such as "Z:\x" comes back unchanged, and any other
  // path comes back through its native form.
  if (found.empty()) return path.size() >= 2 && path[1] == ':' ? path : FromNativePath(native);
  std::string result = FromNativePath(found);
  // Keeps a trailing backslash that the input had.
  if (!path.empty() && path.back() == '\\') result = core::IncludeBackslash(result);
  return result;
}

}  // namespace remont::platform
