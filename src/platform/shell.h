#pragma once
// Asking the desktop to act on a file: the shell's "open", and the help viewer.

#include <string>

namespace remont::platform {

// Asks the desktop to perform verb on file: a web address (http, https, ftp, mailto), which goes
// to the desktop's browser or mail program, or a file inside the book folder, given by its
// book-form path (Z:\...; a relative name is taken from the book folder). A program file is
// started with parameters (split as a command line) in its own folder, whatever the verb.
// "explore" and "find" open the folder (the file's folder for a file) in the file manager;
// "print" hands a document to the print queue ("lp", the parameters as its options, falling
// back to the opener when there is none); "open", "edit" and any other verb give the file to the
// desktop's opener, which takes no parameters.
// Returns false, doing nothing, for a file outside the book folder, any other URL scheme and a
// desktop entry (it would start a program of its choosing). Other failures are silent.
bool ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb);

// Opens the help file (a web address, or a book-form path inside the book folder) in the
// desktop's viewer at topic: the topic becomes the address's fragment ("#topic"), which HTML
// help pages jump to. False, doing nothing, for a file outside the book folder or another URL
// scheme; other failures are silent.
bool ShowHelpTopic(const std::string& helpFile, const std::string& topic);

}  // namespace remont::platform
