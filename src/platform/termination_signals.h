#pragma once
// The signals that ask a program to end (SIGTERM from a session logout or `kill`, SIGHUP when
// the terminal goes, SIGINT from Ctrl+C). Left alone they end the process on the spot, and the
// temporary copies of scripts, the favorites and the window positions would be lost.

namespace remont::platform {

// From now on those signals end the program the way closing it does: every running event loop
// (modal windows' too) is told to end with exit code 0, so that main() goes on to destroy the
// windows and their scripts. The work is done from the event loop, never inside the signal. A
// signal that comes before main()'s event loop runs is remembered (TerminationRequested).
// Needs the application object; false when the signals could not be taken (they then keep their
// default effect).
bool CatchTerminationSignals();

// Whether one of those signals has arrived (and been seen by the event loop).
bool TerminationRequested();

}  // namespace remont::platform
