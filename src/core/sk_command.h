#pragma once
// Action strings: commands separated by "//", each a name and "*"-separated arguments. A
// TSkCommand is the parsed form of one action string; GetArgument and GetField read arguments
// and fields.
//
// Syntax: a command's name is its text up to the first "*", lower-cased (cp1251); its arguments
// are the rest split at every "*", empty pieces dropped, case kept. A command with an empty name
// (a string beginning with "*", an empty piece between two "//") is skipped. "//" always
// separates commands.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

struct RCommand {
  std::string Name;               // lower-cased
  std::string ArgText;            // the text after the first "*", as written
  std::vector<std::string> Args;  // the non-empty arguments in order
  // Where the rest of the action string (after this command's "//") starts in it; the length of
  // the string for the last command. TSkCommand::Rest gives the text.
  std::size_t RestAt = 0;
};

class TSkCommand {
 public:
  // Parses action at once; an empty string gives no command.
  explicit TSkCommand(std::string_view action);

  int Count() const { return static_cast<int>(FCommands.size()); }
  const RCommand& operator[](int index) const { return FCommands[static_cast<std::size_t>(index)]; }
  const std::vector<RCommand>& Commands() const { return FCommands; }

  // The name of the first command; empty when there is none.
  std::string FirstName() const { return FCommands.empty() ? std::string() : FCommands[0].Name; }

  // The command rebuilt: its name and each argument after a "*" (empty arguments are gone).
  std::string CommandText(int index) const;
  // The action string after the command's "//"; empty for the last command. A view into this
  // object: the commands share one copy of the string, so a long string parses in linear time
  // and memory.
  std::string_view Rest(int index) const;

 private:
  std::string FText;
  std::vector<RCommand> FCommands;
};

// Asks the reader for a file: filter is "*" and the lower-cased text of an open_file(...)
// argument (".htm" gives "*.htm"). Returns the chosen file's full name, or empty when the reader
// cancels. The widget layer installs the dialog; without one every request is cancelled.
using TOpenFileDialog = std::function<std::string(const std::string& filter)>;
// Installs the dialog GetArgument opens; returns the one installed before. Window thread only.
TOpenFileDialog SetOpenFileDialog(TOpenFileDialog dialog);

// Argument index (0-based) of args, or empty when there is none. An argument whose text up to
// its first "(" is "open_file" (any case) opens the file dialog at once, with the filter "*" and
// the lower-cased text between "(" and the first ")" after it (to the end without ")"), and
// gives the chosen file's full name, or empty when the reader cancels.
std::string GetArgument(const std::vector<std::string>& args, int index);

// Field n (1-based) of text split at "*": field 1 is the text up to the first "*" (all of it
// without one). Empty fields keep their place; field 0 and fields beyond the last are empty.
std::string GetField(std::string_view text, int n);

}  // namespace remont::core
