// Closing the companion window under a real X server: the test starts its own Xvfb and a
// window titled "Ковелин", and checks that the window is asked to close.
#include "platform/companion_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QThread>

#include "xvfb_server.h"

// Xlib last: its macros (None, Bool, Status) clash with Qt and GoogleTest headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

TEST(CompanionWindow, IsAskedToCloseByTitle) {
  remont::test::XvfbServer server;
  if (server.Display().empty())
    GTEST_SKIP() << "Xvfb is not installed; companion window not tested";
  const QByteArray oldDisplay = qgetenv("DISPLAY");
  qputenv("DISPLAY", server.Display().c_str());

  Display* dpy = XOpenDisplay(server.Display().c_str());
  ASSERT_NE(dpy, nullptr);
  Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 100, 100, 0, 0, 0);
  const std::string title = "Ковелин";
  XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_NAME", False),
                  XInternAtom(dpy, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(dpy, w, &deleteWindow, 1);
  XMapWindow(dpy, w);
  XSync(dpy, False);

  EXPECT_FALSE(remont::platform::CloseWindowByTitle("Ковелин-2"));
  EXPECT_TRUE(remont::platform::CloseWindowByTitle("Ковелин"));

  bool asked = false;
  for (int i = 0; i < 50 && !asked; ++i) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type == ClientMessage && static_cast<Atom>(ev.xclient.data.l[0]) == deleteWindow)
        asked = true;
    }
    if (!asked) QThread::msleep(20);
  }
  EXPECT_TRUE(asked);
  XCloseDisplay(dpy);
  if (oldDisplay.isEmpty())
    qunsetenv("DISPLAY");
  else
    qputenv("DISPLAY", oldDisplay);
}

TEST(CompanionWindow, NoDisplayMeansNothingToClose) {
  const QByteArray oldDisplay = qgetenv("DISPLAY");
  qunsetenv("DISPLAY");
  EXPECT_FALSE(remont::platform::CloseWindowByTitle("Ковелин"));
  if (!oldDisplay.isEmpty()) qputenv("DISPLAY", oldDisplay);
}

}  // namespace
