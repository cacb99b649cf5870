#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace remont::platform {
namespace {
int gLockFd = -1;
std::string gName;  // the name of the guard this process took
}  // namespace

std::string SingleInstanceLockPath(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::filesystem::path folder =
      runtime && *runtime ? std::filesystem::path(runtime) : std::filesystem::temp_directory_path();
  return (folder / (name + ".lock")).string();
}

bool AcquireSingleInstance(const std::string& name) {
  if (gLockFd >= 0) return true;
  int fd = ::open(SingleInstanceLockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no place for the guard: run rather than refuse to start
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
