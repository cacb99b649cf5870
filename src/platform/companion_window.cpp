#include "platform/companion_window.h"

#include <QGuiApplication>
#include <cstdlib>
#include <functional>

// Xlib after Qt: its macros (None, Bool) clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace remont::platform {
namespace {

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

std::string WindowTitle(Display* dpy, Window w, Atom netWmName, Atom utf8) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(dpy, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    if (!title.empty()) return title;
  }
  XTextProperty prop;
  if (XGetWMName(dpy, w, &prop) && prop.value) {
    title.assign(reinterpret_cast<char*>(prop.value), prop.nitems);
    XFree(prop.value);
  }
  return title;
}

// Depth-first over the window tree: with a window manager the program's window is a child of
// the manager's frame, not of the root.
Window FindByTitle(Display* dpy, Window w, const std::string& title, Atom netWmName, Atom utf8,
                   int depth) {
  if (depth > 0 && WindowTitle(dpy, w, netWmName, utf8) == title) return w;
  if (depth > 4) return 0;
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < n && !found; ++i)
    found = FindByTitle(dpy, children[i], title, netWmName, utf8, depth + 1);
  if (children) XFree(children);
  return found;
}

// Runs body on a connection to the program's X display when the program runs on X11 and window
// exists there. False otherwise.
bool WithForeignWindow(std::uint64_t window, const std::function<void(Display*, Window)>& body) {
  if (window == 0 || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  auto previous = XSetErrorHandler(IgnoreXErrors);  // the window may go at any moment
  XWindowAttributes attributes;
  const Window w = static_cast<Window>(window);
  const bool exists = XGetWindowAttributes(dpy, w, &attributes) != 0;
  if (exists) body(dpy, w);
  XSync(dpy, False);
  XSetErrorHandler(previous);
  XCloseDisplay(dpy);
  return exists;
}

}  // namespace

bool HideForeignWindow(std::uint64_t window) {
  return WithForeignWindow(window, [](Display* dpy, Window w) {
    // Withdrawing (unmap plus the synthetic notice) makes a window manager let go of it too.
    XWithdrawWindow(dpy, w, DefaultScreen(dpy));
  });
}

bool ShowForeignWindow(std::uint64_t window) {
  return WithForeignWindow(window, [](Display* dpy, Window w) {
    XMapRaised(dpy, w);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 2;  // asked for by the user's action, through another program
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, DefaultRootWindow(dpy), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  });
}

bool CloseWindowByTitle(const std::string& title) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return false;
  auto previous = XSetErrorHandler(IgnoreXErrors);  // windows may vanish while we look
  Atom netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
  Window target = FindByTitle(dpy, DefaultRootWindow(dpy), title, netWmName, utf8, 0);
  if (target) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = target;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, target, False, NoEventMask, &ev);
    XSync(dpy, False);
  }
  XSetErrorHandler(previous);
  XCloseDisplay(dpy);
  return target != 0;
}

}  // namespace remont::platform
