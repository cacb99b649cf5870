#pragma once
// The commands a window answers for its script, as a table like the dispatcher's: each entry
// runs one command name on the window. Scripts hand a window the commands the dispatcher does
// not know, with the rest of their action string.

#include <span>
#include <string>
#include <string_view>

#include "core/help_action.h"
#include "core/messages.h"
#include "core/sk_command.h"

namespace remont::app {

template <typename TWindow>
struct TWindowCommand {
  std::string_view name;  // lower case
  // commands: the action string handed over, parsed; action: its record.
  void (*run)(TWindow& window, const core::TSkCommand& commands, core::RHelpAction& action);
};

// Runs the entry of table named by the first command of action on window. A name the table
// lacks is shown as a plain message with the whole text, as the scripts' authors expect.
template <typename TWindow>
void RunWindowCommand(std::span<const TWindowCommand<TWindow>> table, TWindow& window,
                      core::RHelpAction& action) {
  const core::TSkCommand commands(action.Action);
  const std::string name = commands.FirstName();
  for (const TWindowCommand<TWindow>& command : table) {
    if (command.name != name) continue;
    command.run(window, commands, action);
    return;
  }
  core::ShowMessage(action.Action);
}

}  // namespace remont::app
