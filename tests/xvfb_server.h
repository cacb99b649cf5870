#pragma once
// A private X server (Xvfb) for the few tests that need a real window system: the companion
// window, and the program run as a child process that is driven by real X events.

#include <QProcess>
#include <QSize>
#include <string>

namespace remont::test {

class XvfbServer {
 public:
  // Starts Xvfb on a free display with one screen of size (24-bit colour). Display() is empty
  // when Xvfb is missing or did not start; tests then skip.
  explicit XvfbServer(QSize screen = QSize(640, 480));
  ~XvfbServer();
  const std::string& Display() const { return display_; }

 private:
  QProcess process_;
  std::string display_;
};

}  // namespace remont::test
