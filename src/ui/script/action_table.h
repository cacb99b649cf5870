#pragma once
// The commands the dispatcher carries out itself, in tables by the kind of their target (the
// window, controls; pages, trees, pictures and media join as their views land). Each entry runs
// one command with its target (first argument) and value (second argument).

#include <span>
#include <string>
#include <string_view>

#include "core/help_action.h"
#include "core/script_values.h"
#include "core/sk_command.h"

namespace remont::ui {

class TSkStract;

struct TActionCall {
  TSkStract& script;
  core::RHelpAction& record;      // the incoming record (its numbers)
  const core::RCommand& command;  // the command being run
  const std::string& target;      // first argument, "" when none
  const std::string& value;       // second argument, "" when none
  bool stop = false;              // set by a command after which nothing more may run
};

// What an argument of a command names, for checking books.
using TArgument = core::TArgumentUse;

struct TAction {
  std::string_view name;  // lower case
  void (*run)(TActionCall& call);
  TArgument target = {};  // the first argument
  TArgument value = {};   // the second argument
};

// The window's commands: "form_close", "form_mini", "form_maxi", "form_show", "run",
// "help_id", "help", "test".
std::span<const TAction> WindowActions();
// The commands on controls: "click_but", "click_spbut", "spbutton_down", "sbutton_down",
// "visible", "enabled", "split_show_or_hide", "panel_show_or_hide", "combo_load".
std::span<const TAction> ControlActions();
// The commands on page views: "html_back", "html_forward", "html_copy", "html_sel_all",
// "html_load", "html_go_top", "html_go_history", "html_print", "html_preview".
std::span<const TAction> PageActions();
// The commands on contents trees: "tree_go", "tree_go_history", "tree_back", "tree_forward",
// "tree_next", "tree_prev", "tree_expand", "tree_сollapse" (Cyrillic "с"), "tree_show_or_hide",
// and on checkable trees: "treeex_go", "treeex_next", "treeex_prev", "treeex_check_all",
// "treeex_un_check_all", "treeex_show_or_hide".
std::span<const TAction> TreeActions();
// The commands on popup menus and favorites: "menu_show", "menu_del_favore",
// "tree_add_favorite", "tree_del_favorite", "treeex_add_favorite".
std::span<const TAction> MenuActions();

}  // namespace remont::ui
