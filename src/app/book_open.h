#pragma once
// Opening the book for the main window, with one clear message when there is nothing to show.

#include <string>

namespace remont::app {

// Opens the book archive interface.dat beside the program. True when a script of the main window
// ("struct_main.txt" or "struct_show.txt") can be found, in the archive or as a loose file beside
// the program: the archive's own messages (a wrong signature, a damaged directory) are then shown
// as usual and start-up goes on. False when neither can be found: instead of the archive's
// messages and one "not found" message per script, a single message names the book file and
// what is wrong with it (missing, damaged, or without window scripts), and the program should
// end. The archive stays open (or closed) as OpenArchive left it.
bool OpenBook();
// The archive OpenBook opens (a full book-form name); empty (the default): "interface.dat" in
// the program's folder.
void SetBookArchive(const std::string& archive);

}  // namespace remont::app
