/*
 * Defines the radio button control of the script and its type record. The record's make function
 * builds a 113 x 17 button under the given parent. Its applyKey function sends anchor and hint to
 * the shared handling, and sends "caption", "check" and "action" to the button itself.
 */
#include "ui/controls/sk_radio_button.h"

#include "core/str_utils.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

// The button takes focus by both tab and click. It starts with the dynamic property "transparent"
// set to true.
TSkRadioButton::TSkRadioButton(QWidget* parent) : QRadioButton(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setProperty("transparent", true);
}

namespace {

QWidget* MakeRadioButton(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TSkRadioButton>(parent, name, QSize(113, 17), false);
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kRadioButtonKeys[] = {{"anchor", TValueKind::Anchor},
                                                 {"hint", TValueKind::Text},
                                                 {"caption", TValueKind::Text},
                                                 {"check", TValueKind::Bool},
                                                 {"action", TValueKind::Action}};

void ApplyRadioButtonKey(TSkStract&, QWidget* control, const std::string& key,
                         const std::string& value) {
  // The type record pairs this function with MakeRadioButton, so control is expected to be a
  // TSkRadioButton here.
  auto* button = qobject_cast<TSkRadioButton*>(control);
  // ApplySharedKey returning true means it took the key, so the button's own keys are not tried; a
  // key that matches nothing below is ignored.
  if (ApplySharedKey(button, kKeyAnchor | kKeyHint, key, value)) return;
  if (key == "caption")
    button->setText(platform::ToQ(value));
  else if (key == "check")
    button->setChecked(core::TextToBool(value, false));
  else if (key == "action")
    button->Action = value;
}

}  // namespace

const TObjectType kRadioButtonType{.keyword = "r_button",
                                   .meta = &TSkRadioButton::staticMetaObject,
                                   .list = "r_button",
                                   .make = MakeRadioButton,
                                   .applyKey = ApplyRadioButtonKey,
                                   .keys = kRadioButtonKeys};

}  // namespace remont::ui
