// The dispatcher's commands on popup menus and favorites. A target the lookup misses is
// reported by the lookup and the command does nothing.
#include <QPoint>

#include "core/cp1251.h"
#include "core/messages.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/script/action_table.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_tree.h"
#include "ui/views/sk_tree_ex.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

// The button or speed button named name, without a lookup message.
QWidget* FindButton(TSkStract& script, const std::string& name) {
  const TSkStract::TQuietLookups quiet(script);
  if (QWidget* button = script.GetButton(name)) return button;
  return script.GetSpeedButton(name);
}

// "menu_show": the history items first, then the menu drops down under the control that
// raised the action, or under the button the value names when the action came from no control.
void MenuShow(TActionCall& call) {
  TSkPopMenu* menu = call.script.GetPopMenu(call.target);
  if (!menu) return;
  call.script.ShowHistoryMenu(menu);
  int height = call.record.Height, x = call.record.X, y = call.record.Y;
  if (height == 0 && x == 0 && y == 0 && !call.value.empty()) {
    if (QWidget* button = FindButton(call.script, call.value)) {
      const QPoint origin = button->mapToGlobal(QPoint(0, 0));
      height = button->height();
      x = origin.x();
      y = origin.y();
    } else {
      core::ShowMessage(std::string("menu_show. Не найден контрол "_cp) + call.value);
    }
  }
  menu->popup(QPoint(x, y + height));
}

void DeleteFavorite(TActionCall& call) {
  call.script.Settings().DeleteFavorite(call.command.ArgText);
}

void TreeAddFavorite(TActionCall& call) {
  TSkTree* tree = call.script.GetTree(call.target);
  if (tree && !tree->SelectedLink().empty())
    call.script.Settings().AddFavorite(tree->SelectedCaption() + "=" + tree->SelectedTarget());
}

void TreeDeleteFavorite(TActionCall& call) {
  TSkTree* tree = call.script.GetTree(call.target);
  if (tree && !tree->SelectedLink().empty())
    call.script.Settings().DeleteFavorite(tree->SelectedTarget());
}

void TreeExAddFavorite(TActionCall& call) {
  TSkTreeEx* tree = call.script.GetTreeEx(call.target);
  if (tree && !tree->SelectedLink().empty())
    call.script.Settings().AddFavorite(tree->SelectedCaption() + "=" + tree->SelectedLink());
}

const TAction kMenuActions[] = {
    {"menu_show", MenuShow, {TArgument::Control, "pop_menu"}},
    {"menu_del_favore", DeleteFavorite},
    {"tree_add_favorite", TreeAddFavorite, {TArgument::Control, "tree"}},
    {"tree_del_favorite", TreeDeleteFavorite, {TArgument::Control, "tree"}},
    {"treeex_add_favorite", TreeExAddFavorite, {TArgument::Control, "tree_ex"}},
};

}  // namespace

std::span<const TAction> MenuActions() { return kMenuActions; }

}  // namespace remont::ui
