#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/private_folder.h"

namespace remont::platform {
namespace {
int gLockFd = -1;
std::string gName;  // the name of the guard this process took
}  // namespace

std::string SingleInstanceLockPath(const std::string& name) {
  const std::string folder = PrivateRuntimeFolder(false);
  return folder.empty() ? std::string()
                        : (std::filesystem::path(folder) / (name + ".lock")).string();
}

bool AcquireSingleInstance(const std::string& name) {
  if (gLockFd >= 0) return true;
  // Without a folder only this user may write, no guard can be trusted: the program runs.
  if (PrivateRuntimeFolder(true).empty()) return true;
  const std::string path = SingleInstanceLockPath(name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;  // no place for the guard: run rather than refuse to start
  // A lock file that is not this user's own regular file was not made by a copy of ours.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  gLockFd = fd;
  gName = name;
  return true;
}

bool ReacquireSingleInstance() { return gName.empty() || AcquireSingleInstance(gName); }

void ReleaseSingleInstance() {
  if (gLockFd < 0) return;
  ::flock(gLockFd, LOCK_UN);
  ::close(gLockFd);
  gLockFd = -1;
}

}  // namespace remont::platform
