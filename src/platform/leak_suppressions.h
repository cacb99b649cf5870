#pragma once
// The leak checker's list of what it passes over, for builds with the sanitizers. Include it in
// exactly one file of each program (the one with main): the checker looks the list up by name.
//
// Passed over are only allocations that system libraries make once and keep until the process
// ends, never ours: the D-Bus library of the desktop integration; GLib's start-up; GStreamer,
// its plugins and the sound server's client library, which Qt Multimedia starts on the first
// player and never shuts down; and the media and offscreen window plugins that hold on to what
// they made for it; and one error text that GStreamer's Vulkan device provider formats with the
// C library (whose stack ends in the C library's vasprintf: nothing of ours calls it). Every
// other leak is still reported.

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgst\n"
         "leak:libpulse\n"
         "leak:libQt6Multimedia.so\n"
         "leak:libqoffscreen.so\n"
         "leak:__vasprintf_internal\n";
}
#endif
