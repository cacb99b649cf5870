#pragma once
// Asking the desktop to act on a file: the shell's "open", and the help viewer.

#include <string>

namespace remont::platform {

// Asks the desktop to perform verb on file, a book-form path (Z:\...) or a URL. A program file
// is started with parameters (split as a command line) in its own folder, whatever the verb.
// "explore" and "find" open the folder (the file's folder for a file) in the file manager;
// "print" hands a document to the print queue ("lp", the parameters as its options, falling
// back to the opener when there is none); "open", "edit" and any other verb give the file to the
// desktop's opener, which takes no parameters. Failures are silent.
void ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb);

// Opens the help file (book-form path or URL) in the desktop's viewer at topic: the topic
// becomes the address's fragment ("#topic"), which HTML help pages jump to. Failures are silent.
void ShowHelpTopic(const std::string& helpFile, const std::string& topic);

}  // namespace remont::platform
