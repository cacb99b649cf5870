// Finding the controls of a script by name, by type and by the command of their action.
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/controls/parent_panel.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_panel.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/controls/sk_progress_bar.h"
#include "ui/controls/sk_radio_button.h"
#include "ui/controls/sk_scroll_box.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/controls/sk_splitter.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_flash.h"
#include "ui/views/sk_grid.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_image.h"
#include "ui/views/sk_media.h"
#include "ui/views/sk_tree.h"
#include "ui/views/sk_tree_ex.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

// An action's command: the text before its first "*"; the rest after it in *rest.
std::string_view CommandOf(std::string_view action, std::string_view* rest) {
  // For example, "page*a.htm" gives "page", with rest "a.htm". Without a star, substr(0, npos) is
  // the whole action and rest is empty.
  const std::size_t star = action.find('*');
  if (rest) *rest = star == std::string_view::npos ? std::string_view() : action.substr(star + 1);
  return action.substr(0, star);
}

}  // namespace

// Searches only the list of that type, matching names without regard to case, and returns the
// earliest made. A miss shows an error naming the control and returns nullptr, so callers need
// only check for null.
QWidget* TSkStract::GetComponent(std::string_view name, std::string_view type) {
  QWidget* control = FControls.Find(name, type);
  if (!control) ShowError(std::string("GetComponent. Не найден контрол: "_cp) + std::string(name));
  return control;
}

// Searches the list of all controls, so the first control made with that name wins, whatever its
// type.
QWidget* TSkStract::GetControl(std::string_view name) {
  QWidget* control = FControls.Find(name);
  if (!control) ShowError(std::string("GetControl. Не найден контрол: "_cp) + std::string(name));
  return control;
}

// Each typed getter below delegates to the Get template with its control class.
TSkScrollBox* TSkStract::GetScrollBox(std::string_view name) { return Get<TSkScrollBox>(name); }
TSkTrackBar* TSkStract::GetTrackBar(std::string_view name) { return Get<TSkTrackBar>(name); }
TSkButton* TSkStract::GetButton(std::string_view name) { return Get<TSkButton>(name); }
TSkSpeedButton* TSkStract::GetSpeedButton(std::string_view name) {
  return Get<TSkSpeedButton>(name);
}
TSkSplitter* TSkStract::GetSplitter(std::string_view name) { return Get<TSkSplitter>(name); }
TSkEditBox* TSkStract::GetEditBox(std::string_view name) { return Get<TSkEditBox>(name); }
TSkLabel* TSkStract::GetLabel(std::string_view name) { return Get<TSkLabel>(name); }
TSkListBox* TSkStract::GetListBox(std::string_view name) { return Get<TSkListBox>(name); }
TSkRadioButton* TSkStract::GetRadioButton(std::string_view name) {
  return Get<TSkRadioButton>(name);
}
TSkPanel* TSkStract::GetPanel(std::string_view name) { return Get<TSkPanel>(name); }
TSkProgressBar* TSkStract::GetProgressBar(std::string_view name) {
  return Get<TSkProgressBar>(name);
}
TParentPanel* TSkStract::GetParentPanel(std::string_view name) { return Get<TParentPanel>(name); }
TSkComboBox* TSkStract::GetComboBox(std::string_view name) { return Get<TSkComboBox>(name); }

TSkHtml* TSkStract::GetHtml(std::string_view name) { return Get<TSkHtml>(name); }
TSkTree* TSkStract::GetTree(std::string_view name) { return Get<TSkTree>(name); }
TSkTreeEx* TSkStract::GetTreeEx(std::string_view name) { return Get<TSkTreeEx>(name); }

TSkPopMenu* TSkStract::GetPopMenu(std::string_view name) { return Get<TSkPopMenu>(name); }

TSkImage* TSkStract::GetImage(std::string_view name) { return Get<TSkImage>(name); }

TSkMedia* TSkStract::GetMedia(std::string_view name) { return Get<TSkMedia>(name); }

TSkGrid* TSkStract::GetGrid(std::string_view name) { return Get<TSkGrid>(name); }

TSkFlash* TSkStract::GetFlash(std::string_view name) { return Get<TSkFlash>(name); }

// Scans the combo boxes in the order they were made, comparing only the command part of each
// action, case-insensitively. A miss returns nullptr without any error message, unlike the Get
// functions.
TSkComboBox* TSkStract::FindComboBoxByAction(std::string_view command) {
  for (QWidget* w : FControls.OfType("combo_box"))
    if (auto* box = qobject_cast<TSkComboBox*>(w);
        box && core::SameText(CommandOf(box->Action, nullptr), command))
      return box;
  return nullptr;
}

// With no arguments, any text after the star matches; with arguments, it must equal them without
// regard to case. For example, for action "page*a.htm" and command "page", the arguments "a.htm"
// or nullopt match, and "b.htm" does not.
TSkSpeedButton* TSkStract::FindSpeedButtonByAction(std::string_view command,
                                                   std::optional<std::string_view> arguments) {
  for (QWidget* w : FControls.OfType("sp_button")) {
    auto* button = qobject_cast<TSkSpeedButton*>(w);
    if (!button) continue;
    std::string_view rest;
    if (!core::SameText(CommandOf(button->Action, &rest), command)) continue;
    if (!arguments || core::SameText(rest, *arguments)) return button;
  }
  return nullptr;
}

}  // namespace remont::ui
