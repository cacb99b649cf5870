#pragma once
// Asking the desktop to act on a file: the shell's "open", and the help viewer.

#include <string>

namespace remont::platform {

// Asks the desktop to perform verb (only "open" is known; others are treated as "open") on
// file, a book-form path (Z:\...) or a URL. A program file is started with parameters (split
// as a command line) in its own folder; any other file goes to the desktop's opener, which takes
// no parameters. Failures are silent.
void ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb);

// Opens the help file (book-form path or URL) in the desktop's viewer at topic: the topic
// becomes the address's fragment ("#topic"), which HTML help pages jump to. Failures are silent.
void ShowHelpTopic(const std::string& helpFile, const std::string& topic);

}  // namespace remont::platform
