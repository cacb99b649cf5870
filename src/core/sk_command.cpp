/*
 * Splits an action string at "//" into commands, each with a lower-cased name and "*"-separated
 * arguments, and keeps offsets so the text after any command can be recovered. A single shared
 * open-file dialog, set by SetOpenFileDialog, answers open_file(filter) arguments in GetArgument.
 */
#include "core/sk_command.h"

#include "core/cp1251.h"

namespace remont::core {

namespace {

TOpenFileDialog& Dialog() {
  static TOpenFileDialog dialog;
  return dialog;
}

// Splits text at the first separator: the part before it is returned, text keeps the part after
// it (or becomes empty when there is no separator).
std::string_view CutAt(std::string_view& text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  const std::string_view head = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + separator.size());
  return head;
}

}  // namespace

// rest views FText, so FText must already hold the copy. For "open*a*b//close", the first command
// gets RestAt 10 (Rest gives "close") and the second gets 15.
TSkCommand::TSkCommand(std::string_view action) : FText(action) {
  std::string_view rest = FText;
  while (!rest.empty()) {
    std::string_view text = CutAt(rest, "//");
    const bool hasArguments = text.find('*') != std::string_view::npos;
    const std::string_view name = CutAt(text, "*");
    // An empty piece, such as a leading "//" or the gap in "a////b", yields no command.
    if (name.empty()) continue;
    RCommand command;
    command.Name = AnsiLowerCase(name);
    command.ArgText = hasArguments ? std::string(text) : std::string();
    command.RestAt = FText.size() - rest.size();
    std::string_view args = text;
    while (!args.empty()) {
      const std::string_view piece = CutAt(args, "*");
      // Empty arguments are dropped, so "go**x" has the single argument x.
      if (!piece.empty()) command.Args.emplace_back(piece);
    }
    FCommands.push_back(std::move(command));
  }
}

std::string TSkCommand::CommandText(int index) const {
  const RCommand& command = (*this)[index];
  std::string text = command.Name;
  for (const std::string& arg : command.Args) text += "*" + arg;
  return text;
}

std::string_view TSkCommand::Rest(int index) const {
  return std::string_view(FText).substr((*this)[index].RestAt);
}

TOpenFileDialog SetOpenFileDialog(TOpenFileDialog dialog) {
  TOpenFileDialog previous = std::move(Dialog());
  Dialog() = std::move(dialog);
  return previous;
}

std::string GetArgument(const std::vector<std::string>& args, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return {};
  const std::string& arg = args[static_cast<std::size_t>(index)];
  const std::size_t open = arg.find('(');
  // An argument not named open_file (letter case ignored) is returned unchanged.
  if (!SameText(std::string_view(arg).substr(0, open), "open_file")) return arg;
  std::string filter;
  if (open != std::string::npos) {
    const std::size_t close = arg.find(')', open + 1);
    filter = AnsiLowerCase(std::string_view(arg).substr(
        open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
  }
  // The filter is lower-cased and given a leading "*": "open_file(.TXT)" asks the dialog for
  // "*.txt". With no dialog set, the result is empty.
  return Dialog() ? Dialog()("*" + filter) : std::string();
}

// Fields count from 1, and asking past the last field gives empty: for "a*b*c", field 3 is "c" and
// field 4 is empty.
std::string GetField(std::string_view text, int n) {
  if (n <= 0) return {};
  std::string_view rest = text;
  bool more = true;
  std::string_view field;
  for (int i = 0; i < n; ++i) {
    if (!more) return {};
    more = rest.find('*') != std::string_view::npos;
    field = CutAt(rest, "*");
  }
  return std::string(field);
}

}  // namespace remont::core
