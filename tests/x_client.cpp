/*
 * Wraps an Xlib connection for tests that drive another program's windows. It finds the viewable
 * top-level windows of a process by _NET_WM_PID and window type, reads their titles and
 * root-relative geometry, and sends them synthetic key presses and close requests. The constructor
 * opens the display and installs a handler that ignores X errors. dpy_ stays null if opening
 * fails, and among the queries only WindowsOf checks for that, so the others expect an open
 * display.
 */
#include "x_client.h"

#include <QThread>

// Xlib last: its macros (None, Bool, Status) clash with Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace remont::test {
namespace {
// Returning zero swallows errors such as a window vanishing between the tree query and the
// property reads, where Xlib's default handler would end the process.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // windows come and go while we look
}  // namespace

XClient::XClient(const std::string& display) {
  dpy_ = XOpenDisplay(display.c_str());
  if (dpy_) XSetErrorHandler(IgnoreXErrors);
}

XClient::~XClient() {
  if (dpy_) XCloseDisplay(dpy_);
}

// Reads one 32-bit CARDINAL from _NET_WM_PID. Zero means there is no pid, the read failed or the
// property has another shape. Xlib hands format-32 data back as an array of long, hence the
// unsigned long read.
long long XClient::Pid(unsigned long window) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long long pid = 0;
  if (XGetWindowProperty(dpy_, window, XInternAtom(dpy_, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data) {
    if (count == 1 && format == 32)
      pid = static_cast<long long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

bool XClient::IsOfType(unsigned long window, const char* type) {
  // The type is appended to the standard prefix, so NORMAL asks for _NET_WM_WINDOW_TYPE_NORMAL.
  const std::string name = std::string("_NET_WM_WINDOW_TYPE_") + type;
  const Atom wanted = XInternAtom(dpy_, name.c_str(), False);
  Atom actual;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(dpy_, window, XInternAtom(dpy_, "_NET_WM_WINDOW_TYPE", False), 0, 32,
                         False, XA_ATOM, &actual, &format, &count, &after, &data) == Success &&
      data) {
    // The first standard type is the window's own: Qt adds NORMAL after it as a fall-back, and
    // puts a KDE type before it for frameless windows.
    const Atom kdeOverride = XInternAtom(dpy_, "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", False);
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    unsigned long i = 0;
    while (i < count && atoms[i] == kdeOverride) ++i;
    found = i < count && atoms[i] == wanted;
    XFree(data);
  }
  return found;
}

// Only direct children of the root window are searched, so only top-level windows are found. A pid
// of 0 accepts any window that has a pid. The type check runs last, after the cheaper map-state
// and pid filters.
std::vector<unsigned long> XClient::WindowsOf(long long pid, const char* type) {
  std::vector<unsigned long> found;
  if (!dpy_) return found;
  // Syncs first so that windows created or mapped before this call are seen by the tree query.
  XSync(dpy_, False);
  Window root, parent, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n)) return found;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(dpy_, children[i], &attributes) &&
        attributes.map_state == IsViewable &&
        (pid == 0 ? Pid(children[i]) != 0 : Pid(children[i]) == pid) && IsOfType(children[i], type))
      found.push_back(children[i]);
  }
  if (children) XFree(children);
  return found;
}

// Polls every 50 ms and returns as soon as a window is found. Otherwise it returns the last, empty
// list once the time is used up, so 0 tries once and 120 tries four times: at 0, 50, 100 and 150.
std::vector<unsigned long> XClient::WaitForWindowsOf(long long pid, int milliseconds,
                                                     const char* type) {
  for (int waited = 0;; waited += 50) {
    std::vector<unsigned long> windows = WindowsOf(pid, type);
    if (!windows.empty() || waited >= milliseconds) return windows;
    QThread::msleep(50);
  }
}

// Prefers the UTF-8 _NET_WM_NAME, read up to 1024 longs. For format 8 data, count is the number of
// bytes. It falls back to WM_NAME when that property is missing or empty.
std::string XClient::Title(unsigned long window) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(dpy_, window, XInternAtom(dpy_, "_NET_WM_NAME", False), 0, 1024, False,
                         XInternAtom(dpy_, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    if (!title.empty()) return title;
  }
  XTextProperty prop;
  if (XGetWMName(dpy_, window, &prop) && prop.value) {
    title.assign(reinterpret_cast<char*>(prop.value), prop.nitems);
    XFree(prop.value);
  }
  return title;
}

// Takes the size from the window attributes and the position by translating the window's origin
// into root coordinates. It returns an empty rectangle if the attributes cannot be read.
QRect XClient::Geometry(unsigned long window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy_, window, &a)) return {};
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(dpy_, window, DefaultRootWindow(dpy_), 0, 0, &x, &y, &child);
  return QRect(x, y, a.width, a.height);
}

// The whole default screen from the origin, not an available area.
QRect XClient::Screen() {
  return QRect(0, 0, DisplayWidth(dpy_, DefaultScreen(dpy_)),
               DisplayHeight(dpy_, DefaultScreen(dpy_)));
}

// The letter must be a lowercase a to z: the keysyms XK_a to XK_z are consecutive, so 'c' gives
// XK_a + 2.
void XClient::SendCtrlAltKey(unsigned long window, char letter) {
  SendKeyCode(window, XKeysymToKeycode(dpy_, XK_a + (letter - 'a')), ControlMask | Mod1Mask);
}

// keyName is a keysym name, as XStringToKeysym takes it.
void XClient::SendKey(unsigned long window, const char* keyName) {
  SendKeyCode(window, XKeysymToKeycode(dpy_, XStringToKeysym(keyName)), 0);
}

void XClient::SendCtrlKey(unsigned long window, const char* keyName) {
  SendKeyCode(window, XKeysymToKeycode(dpy_, XStringToKeysym(keyName)), ControlMask);
}

// Sends a press and then a release of the same key, with the given modifier state, straight to the
// window. The final XSync flushes both events before returning, so the caller can wait for their
// effect at once.
void XClient::SendKeyCode(unsigned long window, unsigned int keycode, unsigned int state) {
  XEvent ev{};
  ev.xkey.display = dpy_;
  ev.xkey.window = window;
  ev.xkey.root = DefaultRootWindow(dpy_);
  ev.xkey.subwindow = 0;
  ev.xkey.time = CurrentTime;
  ev.xkey.x = ev.xkey.y = ev.xkey.x_root = ev.xkey.y_root = 1;
  ev.xkey.same_screen = True;
  ev.xkey.state = state;
  ev.xkey.keycode = keycode;
  ev.xkey.type = KeyPress;
  XSendEvent(dpy_, window, True, KeyPressMask, &ev);
  ev.xkey.type = KeyRelease;
  XSendEvent(dpy_, window, True, KeyReleaseMask, &ev);
  XSync(dpy_, False);
}

// Sends the WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, the request a window manager
// sends when the user closes a window. The program then handles it as a close of its own, not as a
// kill.
void XClient::SendClose(unsigned long window) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy_, window, False, NoEventMask, &ev);
  XSync(dpy_, False);
}

}  // namespace remont::test
