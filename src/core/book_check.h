#pragma once
// Checking a whole book for an author: the interface scripts the program builds its windows from
// (and every script a "form_show" reaches), the files their keys and actions name, the contents
// files, "file.ind" and every page those reach, with their links, pictures, style sheets and
// anchors. Everything is read with the program's own readers against the vocabulary the windows
// are built with (object types, their keys, the dispatcher's commands), which the widget layer
// hands in. The book is the one the archive reader has open, its loose files under the program
// folder.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/script_values.h"

namespace remont::core {

struct TCheckFinding {
  std::string file;     // the book file, as the book names it (cp1251)
  int line = 0;         // from 1; 0 for the file as a whole
  bool error = true;    // false: a warning
  std::string english;  // cp1251 (names quoted from the book)
  std::string russian;  // cp1251
};

// What the windows are built from.
struct TCheckVocabulary {
  struct TType {
    std::string_view keyword;  // lower case
    std::string_view list;     // the control list its controls join; empty: makes no control
    bool container = false;
    bool popup = false;  // the common keys do not apply
    std::span<const TScriptKey> keys;
  };
  struct TCommand {
    std::string_view name;  // lower case
    TArgumentUse target, value;
  };
  // A command the window of a start script answers itself; when restScript is set, the rest of
  // the action string after it runs in that script.
  struct TWindowCommand {
    std::string_view script;  // lower case, "struct_main.txt"
    std::string_view name;
    std::string_view restScript;
  };
  std::vector<TType> types;
  std::vector<TScriptKey> commonKeys;  // every type that makes a control
  std::vector<TScriptKey> formKeys;    // the "form" section
  std::vector<TCommand> commands;      // the dispatcher's, in every script
  std::vector<TWindowCommand> windowCommands;
};

// The scripts the program builds its windows from.
inline constexpr std::string_view kStartScripts[] = {"struct_main.txt",   "struct_show.txt",
                                                     "struct_search.txt", "struct_tesaurus.txt",
                                                     "struct_about.txt",  "struct_print.txt"};

// Checks the open book. bookFiles are the names of every file of the book (archive entries and
// loose files, relative to the book folder, "\" between folders): pages among them that nothing
// reaches are reported. Findings come in the order they were found, at most kMaxFindings.
std::vector<TCheckFinding> CheckBook(const TCheckVocabulary& vocabulary,
                                     const std::vector<std::string>& bookFiles);

inline constexpr std::size_t kMaxFindings = 10000;

}  // namespace remont::core
