/*
 * Starts Xvfb as a child process on a free display and stops it on destruction. A display counts
 * as free when its socket under /tmp/.X11-unix is absent. The search starts at 90 plus the pid
 * modulo 50, so test processes running side by side tend to try different numbers.
 */
#include "xvfb_server.h"

#include <unistd.h>

#include <QStandardPaths>
#include <QThread>
#include <filesystem>

namespace remont::test {

XvfbServer::XvfbServer(QSize screen) {
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return;
  const QString geometry = QString("%1x%2x24").arg(screen.width()).arg(screen.height());
  for (int n = 90 + getpid() % 50; n < 200 && display_.empty(); ++n) {
    if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) continue;
    process_.start("Xvfb", {QString(":%1").arg(n), "-nolisten", "tcp", "-screen", "0", geometry});
    process_.waitForStarted(5000);
    // Polls up to 100 times, 50 ms apart (about five seconds), for the socket to appear while Xvfb
    // still runs; a server that never makes it is killed and the next number is tried.
    for (int i = 0; i < 100 && process_.state() == QProcess::Running; ++i) {
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
        display_ = ":" + std::to_string(n);
        break;
      }
      QThread::msleep(50);
    }
    if (display_.empty()) process_.kill(), process_.waitForFinished();
  }
}

XvfbServer::~XvfbServer() {
  process_.terminate();
  process_.waitForFinished(3000);
}

}  // namespace remont::test
