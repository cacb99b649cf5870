#pragma once
// "remont-book check": a whole book checked at once for its author, every finding a line
// "file:line: error|warning: message" (or a JSON list for tools), in Russian or English.

#include <ostream>
#include <string>

#include "core/book_check.h"

namespace remont::app {

// The vocabulary of the program's windows: the script object's, and the commands each start
// script's window answers itself.
core::TCheckVocabulary BookVocabulary();

struct TCheckOptions {
  bool json = false;
  bool russian = false;
  // The loose text files are UTF-8, to be turned into cp1251 when packed.
  bool utf8Texts = false;
};

// Whether the locale the environment asks for (LC_ALL, LC_MESSAGES, LANG) is Russian.
bool RussianLocale();

// Checks the book at argument (a book archive, or a folder holding its files; native, UTF-8)
// and writes the findings to out. Returns 0 when it is clean, 1 for warnings only, 2 for errors
// or a book that cannot be read (said on err).
int CheckBookCommand(const std::string& argument, const TCheckOptions& options, std::ostream& out,
                     std::ostream& err);

}  // namespace remont::app
