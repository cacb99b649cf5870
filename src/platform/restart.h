#pragma once
// Restarting the program (the restart key). This copy ends the way it ends when the reader
// closes it, through the event loop, so that every window's closing steps run and every script's
// temporary copy is deleted; the new copy starts after that, once this copy has let go of the
// book, the settings and the single-copy guard.

#include <QStringList>

namespace remont::platform {

// Asks for a restart: every running event loop (modal windows' too) is told to end with exit
// code 0. False, with nothing changed, when the program file cannot be started (missing, not
// executable) or there is no application object: this copy then runs on.
bool RequestRestart();

// What the new copy is started with (the book the reader opened); nothing by default.
void SetRestartArguments(const QStringList& arguments);

// Whether a restart has been asked for in this process.
bool RestartRequested();

// The second half of a restart, for main() once the windows are gone: gives the single-copy
// guard up and starts the program file again as a detached process. Does nothing without a
// request. False when a requested new copy did not start (the guard is then taken back).
bool FinishRestart();

}  // namespace remont::platform
