#pragma once
// The single-copy guard: an exclusive lock on a file named after the guard in the user's private
// runtime folder (PrivateRuntimeFolder). The system releases the lock when the process ends.
// Which guard this process holds is process-wide state: window thread only (no locking).

#include <string>

namespace remont::platform {

// Takes the guard named name (UTF-8). True when this process now holds it; false when another
// process holds it. A guard that cannot be trusted (no private folder, a lock file that is not
// this user's own) or whose file cannot be created at all counts as held by nobody: the program
// then runs (true) rather than refusing to start.
bool AcquireSingleInstance(const std::string& name);

// Gives the guard up early (before a restart opens a new copy). Safe to call when not held.
void ReleaseSingleInstance();
// Takes the guard given up by ReleaseSingleInstance again (a restart whose new copy did not
// start). True when this process holds it afterwards.
bool ReacquireSingleInstance();

// The native path of the guard's lock file (empty when there is no private folder), for tests.
std::string SingleInstanceLockPath(const std::string& name);

}  // namespace remont::platform
