/*
 * Runs the program as a child process in folders of its own. The constructor points the child's
 * environment at those folders and at an offscreen platform. Calls before Start can move the
 * program into its own folder with a packed book, or switch it to an X display. After Start,
 * TempCopies and WaitForGuard inspect the folders the child uses. DisplayedRun adds finding the
 * child's windows through its X client.
 */
#include "app/program_run.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QThread>

#include "core/archive_writer.h"
#include "core/cp1251.h"

namespace remont::test {

ProgramRun::ProgramRun() : env(QProcessEnvironment::systemEnvironment()) {
  programFolder_ = REMONT_BIN_DIR;
  std::filesystem::permissions(runtime_.path(), std::filesystem::perms::owner_all);  // as XDG asks
  env.insert("TMPDIR", QString::fromStdString(temp_.path().string()));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.path().string()));
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(config_.path().string()));
  env.insert("XDG_DATA_HOME", QString::fromStdString(data_.path().string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
}

void ProgramRun::UseOwnProgramFolder() {
  programFolder_ = own_.path();
  // A second call throws, since copy_file with default options refuses an existing target.
  std::filesystem::copy_file(std::filesystem::path(REMONT_BIN_DIR) / "remont",
                             programFolder_ / "remont");
}

void ProgramRun::PackBook(std::initializer_list<std::pair<std::string, std::string>> files) const {
  core::TArchiveWriter writer;
  for (const auto& [name, text] : files)
    writer.Add(name, core::FromUtf8(text), name.rfind("struct", 0) == 0);
  // Written into own_, so the program sees it only after UseOwnProgramFolder.
  WriteBeside("interface.dat", writer.Finish());
}

void ProgramRun::WriteBeside(const std::string& name, const std::string& bytes) const {
  own_.Write(name, bytes);
}

void ProgramRun::UseDisplay(const std::string& display) {
  env.insert("DISPLAY", QString::fromStdString(display));
  // Replaces the offscreen platform the constructor set.
  env.insert("QT_QPA_PLATFORM", "xcb");
}

bool ProgramRun::Start(QProcess& process, const QStringList& arguments) const {
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QString::fromStdString((programFolder_ / "remont").string()), arguments);
  return process.waitForStarted(10000);
}

std::vector<std::string> ProgramRun::TempCopies() const {
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(temp_.path()))
    if (entry.path().filename().string().rfind("BMA", 0) == 0)
      copies.push_back(entry.path().filename().string());
  return copies;
}

// Polls every 50 ms with a non-blocking exclusive flock: success means nobody holds the guard.
// With held=false it returns once that succeeds. One last check runs after the time is spent, so
// 20000 ms allows 401 checks.
bool ProgramRun::WaitForGuard(bool held, int milliseconds, const std::string& guard) const {
  const std::string lock = (runtime_.path() / (guard + ".lock")).string();
  for (int waited = 0;; waited += 50) {
    bool free = true;  // a guard never taken has no file yet
    const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      ::close(fd);  // releases the lock again, if this test took it
    }
    if (free != held) return true;
    if (waited >= milliseconds) return false;
    QThread::msleep(50);
  }
}

DisplayedRun::DisplayedRun() : display_(server_.Display()) {
  // Without a display name the child stays offscreen.
  if (!server_.Display().empty()) UseDisplay(server_.Display());
}

unsigned long DisplayedRun::StartWithWindow(QProcess& process) {
  if (!Start(process)) return 0;
  const std::vector<unsigned long> windows = display_.WaitForWindowsOf(process.processId(), 20000);
  // Zero also when the program did not start.
  return windows.size() == 1 ? windows.front() : 0;
}

}  // namespace remont::test
