#include "platform/termination_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace remont::platform {
namespace {

// The signal handler only writes a byte into one end of a socket pair; a notifier on the other
// end acts from the event loop, where everything may be called.
int gPipe[2] = {-1, -1};
bool gRequested = false;

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t written = ::write(gPipe[0], &byte, 1);
  errno = saved;
}

}  // namespace

bool CatchTerminationSignals() {
  if (QCoreApplication::instance() == nullptr) return false;
  if (gPipe[0] >= 0) return true;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gPipe) != 0) {
    gPipe[0] = gPipe[1] = -1;
    return false;
  }
  auto* notifier =
      new QSocketNotifier(gPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char bytes[16];
    while (::read(gPipe[1], bytes, sizeof bytes) > 0) {
    }
    gRequested = true;
    // Not a window's close: a close may free scripts whose actions are still on the stack (a
    // modal window's loop); ending the loops lets every caller return first.
    QCoreApplication::exit(0);
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
  return true;
}

bool TerminationRequested() { return gRequested; }

}  // namespace remont::platform
