#pragma once
// A test's own connection to an X server, to find a child program's windows and drive them with
// real X events. Window ids are plain numbers here so that Xlib's macros stay out of the tests.

#include <QRect>
#include <string>
#include <vector>

struct _XDisplay;

namespace remont::test {

class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;
  bool Connected() const { return dpy_ != nullptr; }

  // The mapped top-level windows of the process pid (by _NET_WM_PID) whose own window type (the
  // first of _NET_WM_WINDOW_TYPE) is type: "NORMAL", "DIALOG", "SPLASH". In stacking order; with
  // pid 0, those of every process that names itself.
  std::vector<unsigned long> WindowsOf(long long pid, const char* type = "NORMAL");
  // Waits up to milliseconds for pid to have at least one such window; returns the windows.
  std::vector<unsigned long> WaitForWindowsOf(long long pid, int milliseconds,
                                              const char* type = "NORMAL");
  // The title the window system shows (_NET_WM_NAME, else WM_NAME), UTF-8.
  std::string Title(unsigned long window);
  // The window's place and size on the screen, in device pixels.
  QRect Geometry(unsigned long window);
  QRect Screen();
  // The process that owns window (_NET_WM_PID), 0 when it does not say.
  long long Pid(unsigned long window);
  bool IsOfType(unsigned long window, const char* type);

  // Sends a key press and release of the letter (a-z) with Ctrl and Alt held, to window.
  void SendCtrlAltKey(unsigned long window, char letter);
  // Sends a key press and release, no modifier held, of the key X names keyName ("F2",
  // "Return"), to window.
  void SendKey(unsigned long window, const char* keyName);
  // The same with Ctrl held ("d" for Ctrl+D).
  void SendCtrlKey(unsigned long window, const char* keyName);
  // Asks the window to close, as a window manager does (WM_DELETE_WINDOW).
  void SendClose(unsigned long window);

 private:
  void SendKeyCode(unsigned long window, unsigned int keycode, unsigned int state);
  _XDisplay* dpy_ = nullptr;
};

}  // namespace remont::test
