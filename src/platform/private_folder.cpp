/*
 * Finds a per-user runtime folder: $XDG_RUNTIME_DIR first, then a uid-named folder under the
 * temporary folder. Either one is accepted only after IsPrivateFolder checks it.
 */
#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace remont::platform {
namespace {

bool IsPrivateFolder(const std::string& folder, std::string* why) {
  struct stat st {};
  // lstat examines a symbolic link itself, so a link to a folder fails the S_ISDIR test.
  if (::lstat(folder.c_str(), &st) != 0) {
    *why = folder + ": " + std::strerror(errno);
    return false;
  }
  // Mask 077 covers every group and other permission bit: mode 0700 passes, 0750 fails.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    *why = folder + " is not a folder that only this user may enter";
    return false;
  }
  return true;
}

}  // namespace

std::string PrivateRuntimeFolder(bool create, std::string* error) {
  std::string why;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime && IsPrivateFolder(runtime, &why)) return runtime;

  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    if (error) *error = "no temporary folder: " + ec.message();
    return {};
  }
  // For effective uid 1000 this gives <temp>/remont-1000.
  const std::string folder = (temp / ("remont-" + std::to_string(::geteuid()))).string();
  // mkdir fails on an existing name, whoever made it; the check below then decides.
  if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    if (error) *error = folder + ": " + std::strerror(errno);
    return {};
  }
  // Also runs when the folder already existed, so a folder made by someone else is still rejected
  // here.
  if (!IsPrivateFolder(folder, &why)) {
    if (error) *error = why;
    return {};
  }
  return folder;
}

}  // namespace remont::platform
