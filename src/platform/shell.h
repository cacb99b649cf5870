#pragma once
// Asking the desktop to act on a file: the shell's "open".

#include <string>

namespace remont::platform {

// Asks the desktop to perform verb (only "open" is known; others are treated as "open") on
// file, a book-form path (Z:\...) or a URL, with parameters (ignored by the desktop opener).
// Failures are silent.
void ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb);

}  // namespace remont::platform
