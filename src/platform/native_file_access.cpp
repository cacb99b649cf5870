/*
 * Gives the core its file access through native paths. Each book-form path is turned native and
 * then matched case-blind on disk before it is checked or opened, while the two writers use the
 * native form exactly as written.
 */
#include "platform/native_file_access.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>

#include "core/str_utils.h"
#include "platform/native_path.h"

namespace remont::platform {

bool TNativeFileAccess::FileExists(const std::string& path) {
  std::string native = FindNoCase(ToNativePath(path));
  std::error_code ec;
  // A folder whose name matches does not count as a file.
  return !native.empty() && std::filesystem::is_regular_file(native, ec);
}

std::unique_ptr<std::istream> TNativeFileAccess::OpenRead(const std::string& path) {
  std::string native = FindNoCase(ToNativePath(path));
  if (native.empty()) return nullptr;
  auto in = std::make_unique<std::ifstream>(native, std::ios::binary);
  // A file that exists but cannot be opened gives null, as a missing one does.
  if (!*in) return nullptr;
  return in;
}

void InitPlatform() {
  // The static instance lives until the process ends, so the pointer handed to the core stays
  // valid.
  static TNativeFileAccess access;
  core::SetFileAccess(&access);
  QString dir = QCoreApplication::applicationDirPath();
  core::SetProgramFolder(FromNativePath(dir.toStdString()));
}

}  // namespace remont::platform

namespace remont::platform {

bool WriteBookFile(const std::string& path, const std::string& bytes) {
  std::string native = ToNativePath(path);
  if (native.empty()) return false;
  std::ofstream out(native, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool DeleteBookFile(const std::string& path) {
  std::string native = ToNativePath(path);
  std::error_code ec;
  return !native.empty() && std::filesystem::remove(native, ec);
}

}  // namespace remont::platform
