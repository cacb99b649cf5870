/*
 * Implements the script check box. AddEnableControls collects the lower-cased names given by
 * "enable_control", and ApplyCheckBoxKey fills the box's fields from script keys. MakeCheckBox
 * forwards each user click to the script. The type's clickAction hook, CheckBoxClickAction, builds
 * the action with "1" or "0" and enables or disables the named controls.
 */
#include "ui/controls/sk_check_box.h"

#include "core/action_template.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

using core::operator""_cp;

// StrongFocus makes the box reachable by Tab as well as by click.
TSkCheckBox::TSkCheckBox(QWidget* parent) : QCheckBox(parent) { setFocusPolicy(Qt::StrongFocus); }

void TSkCheckBox::AddEnableControls(const std::string& value) {
  // SplitOff consumes rest from the front, so a copy is taken. Example: "Edit1;Btn" adds "edit1"
  // and "btn". Each "enable_control" key appends to the list, and duplicates are kept.
  std::string rest = value;
  while (!rest.empty()) EnableControls.push_back(core::AnsiLowerCase(core::SplitOff(rest, ";")));
}

namespace {

// A click first enables or disables the controls the box names, then sends the action with "1"
// or "0" put in for "insert" (or added after "*").
bool CheckBoxClickAction(TSkStract& script, QWidget* control, core::RHelpAction& record) {
  auto* box = qobject_cast<TSkCheckBox*>(control);
  // Read after the click, so this is the box's new state.
  const bool ticked = box->isChecked();
  record.Action = core::ApplyTemplate(box->Action, ticked ? "1" : "0", true);
  for (const std::string& name : box->EnableControls) {
    // Looked up by the lower-cased name. A name that is not found shows an error naming this box,
    // and the loop goes on with the remaining names.
    if (QWidget* target = script.GetControl(name)) {
      target->setEnabled(ticked);
    } else {
      script.ShowError(std::string("Проверте параметр enable_control для чекьокса "_cp) +
                       platform::FromQ(box->objectName()));
    }
  }
  // Returns true even when some names were not found.
  return true;
}

QWidget* MakeCheckBox(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* box = NewControl<TSkCheckBox>(parent, name, QSize(97, 17), false);
  // The caption is the section name until a "caption" key replaces it.
  box->setText(platform::ToQ(name));
  // QCheckBox::clicked is not emitted by setChecked, so the "check" key never runs the action.
  QObject::connect(box, &QCheckBox::clicked, box, [&script, box] { script.ControlClick(box); });
  return box;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kCheckBoxKeys[] = {
    {"anchor", TValueKind::Anchor}, {"hint", TValueKind::Text},
    {"action", TValueKind::Action}, {"caption", TValueKind::Text},
    {"check", TValueKind::Bool},    {"enable_control", TValueKind::Text}};

void ApplyCheckBoxKey(TSkStract&, QWidget* control, const std::string& key,
                      const std::string& value) {
  auto* box = qobject_cast<TSkCheckBox*>(control);
  // The shared keys anchor and hint are handled first; keys this type does not know are ignored.
  if (ApplySharedKey(box, kKeyAnchor | kKeyHint, key, value)) return;
  if (key == "action") {
    box->Action = value;
  } else if (key == "caption") {
    box->setText(platform::ToQ(value));
  } else if (key == "check") {
    box->setChecked(core::TextToBool(value, false));
  } else if (key == "enable_control") {
    // Appends to the names already collected instead of replacing them.
    box->AddEnableControls(value);
  }
}

}  // namespace

const TObjectType kCheckBoxType{.keyword = "check_box",
                                .meta = &TSkCheckBox::staticMetaObject,
                                .list = "check_box",
                                .make = MakeCheckBox,
                                .applyKey = ApplyCheckBoxKey,
                                .clickAction = CheckBoxClickAction,
                                .keys = kCheckBoxKeys};

}  // namespace remont::ui
