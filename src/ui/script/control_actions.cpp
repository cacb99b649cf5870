// The dispatcher's commands on controls. A target the lookup misses is reported by the lookup
// and the command does nothing.
#include "core/str_utils.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_panel.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/controls/sk_splitter.h"
#include "ui/script/action_table.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

namespace {

void ClickButton(TActionCall& call) {
  if (TSkButton* button = call.script.GetButton(call.target)) call.script.ControlClick(button);
}

void ClickSpeedButton(TActionCall& call) {
  if (TSkSpeedButton* button = call.script.GetSpeedButton(call.target))
    call.script.ControlClick(button);
}

// The value goes through TextToBool with true as its fallback argument, and sets the down state.
// "sbutton_down" below flips the state instead.
void SpeedButtonDown(TActionCall& call) {
  if (TSkSpeedButton* button = call.script.GetSpeedButton(call.target))
    button->SetDownState(core::TextToBool(call.value, true));
}

void SpeedButtonToggle(TActionCall& call) {
  if (TSkSpeedButton* button = call.script.GetSpeedButton(call.target)) button->ToggleDown();
}

// GetControl searches every control of any type, which is why the table gives "visible" and
// "enabled" an empty type.
void Visible(TActionCall& call) {
  if (QWidget* control = call.script.GetControl(call.target))
    control->setVisible(core::TextToBool(call.value, true));
}

void Enabled(TActionCall& call) {
  if (QWidget* control = call.script.GetControl(call.target))
    control->setEnabled(core::TextToBool(call.value, true));
}

void SplitterToggle(TActionCall& call) {
  if (TSkSplitter* splitter = call.script.GetSplitter(call.target)) splitter->ToggleVisible();
}

void PanelToggle(TActionCall& call) {
  if (TSkPanel* panel = call.script.GetPanel(call.target)) panel->ToggleVisible();
}

void ComboLoad(TActionCall& call) {
  TSkComboBox* box = call.script.GetComboBox(call.target);
  if (!box) return;
  box->LoadItems(call.value);
  // Resetting to -1 first makes the final setCurrentIndex(0) a change, whatever index LoadItems
  // left. An empty list ends with no selection.
  box->setCurrentIndex(-1);
  if (box->count() > 0) box->setCurrentIndex(0);
}

// Each entry gives the command name, its function and what its arguments name. The first argument
// is a control of the given type keyword, where "" means any type. combo_load's second argument is
// a file, which reaches ComboLoad as call.value.
const TAction kControlActions[] = {
    {"click_but", ClickButton, {TArgument::Control, "button"}},
    {"click_spbut", ClickSpeedButton, {TArgument::Control, "sp_button"}},
    {"spbutton_down", SpeedButtonDown, {TArgument::Control, "sp_button"}},
    {"sbutton_down", SpeedButtonToggle, {TArgument::Control, "sp_button"}},
    {"visible", Visible, {TArgument::Control, ""}},
    {"enabled", Enabled, {TArgument::Control, ""}},
    {"split_show_or_hide", SplitterToggle, {TArgument::Control, "split"}},
    {"panel_show_or_hide", PanelToggle, {TArgument::Control, "panel"}},
    {"combo_load", ComboLoad, {TArgument::Control, "combo_box"}, {TArgument::File}},
};

}  // namespace

// The dispatcher searches this table by exact command name, along with the other action tables.
std::span<const TAction> ControlActions() { return kControlActions; }

}  // namespace remont::ui
