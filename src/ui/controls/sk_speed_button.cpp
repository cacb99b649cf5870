#include "ui/controls/sk_speed_button.h"

#include <QMenu>

#include "core/str_utils.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_tree.h"

namespace remont::ui {

TSkSpeedButton::TSkSpeedButton(QWidget* parent) : QToolButton(parent) {
  setCheckable(true);
  setAutoRaise(true);
  setProperty("transparent", true);
}

void TSkSpeedButton::SetGroupIndex(int group) {
  group_ = group;
  if (group_ == 0) setChecked(false);
}

bool TSkSpeedButton::SetDown(bool down) {
  if (group_ == 0) down = false;
  if (down && parentWidget())
    for (auto* other :
         parentWidget()->findChildren<TSkSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
      if (other != this && other->group_ == group_) other->setChecked(false);
  setChecked(down);
  return isChecked();
}

void TSkSpeedButton::ToggleDown() {
  if (DownState) {
    SetDown(false);
    DownState = false;
  } else {
    DownState = true;
    SetDown(true);
  }
}

void TSkSpeedButton::SetDownState(bool down) { DownState = SetDown(down); }

void TSkSpeedButton::nextCheckState() {
  // A click puts a grouped button down (it stays down until another of its group goes down);
  // a button without a group only clicks.
  SetDown(group_ != 0);
}

void TSkSpeedButton::SetDropDownMenu(QMenu* menu) {
  if (!menu) {
    if (!emptyMenu_) emptyMenu_ = new QMenu(this);
    menu = emptyMenu_;
  }
  setMenu(menu);
  setPopupMode(QToolButton::MenuButtonPopup);
}

namespace {

// A click sends the action with the button's height and its client origin on the screen, so
// that a menu can drop down right under it.
bool ButtonClickAction(TSkStract&, QWidget* control, core::RHelpAction& record) {
  const QPoint origin = control->mapToGlobal(QPoint(0, 0));
  record = {qobject_cast<TSkSpeedButton*>(control)->Action, control->height(), origin.x(),
            origin.y()};
  return true;
}

QWidget* MakeSpeedButton(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* button = NewControl<TSkSpeedButton>(parent, name, QSize(23, 22), true);
  QObject::connect(button, &QToolButton::clicked, button,
                   [&script, button] { script.ControlClick(button); });
  return button;
}

using core::TValueKind;

// The keys of the type besides the common ones. Of "skin" only the skin object (the first
// field) is used: the value names no file.
constexpr core::TScriptKey kSpeedButtonKeys[] = {
    {"anchor", TValueKind::Anchor},      {"hint", TValueKind::Text},
    {"font", TValueKind::Font},          {"skin", TValueKind::Text},
    {"transparent", TValueKind::Bool},   {"action", TValueKind::Action},
    {"caption", TValueKind::Text},       {"group", TValueKind::Integer},
    {"down", TValueKind::Bool},          {"but_next_tree", TValueKind::Text},
    {"but_prev_tree", TValueKind::Text}, {"menu", TValueKind::Text}};

void ApplySpeedButtonKey(TSkStract& script, QWidget* control, const std::string& key,
                         const std::string& value) {
  auto* button = qobject_cast<TSkSpeedButton*>(control);
  if (ApplySharedKey(button, kKeyAnchor | kKeyHint | kKeyFont | kKeySkinObject, key, value)) return;
  if (key == "transparent") {
    button->setProperty("transparent", core::TextToBool(value, true));
  } else if (key == "action") {
    button->Action = value;
  } else if (key == "caption") {
    button->setText(platform::ToQ(value));
  } else if (key == "group") {
    button->SetGroupIndex(core::StrToInt(value));
  } else if (key == "down") {
    button->SetDownState(core::TextToBool(value, false));
  } else if (key == "but_next_tree" || key == "but_prev_tree") {
    // The contents tree takes the button as its Next or Previous button; a name that is no
    // tree made before this button is reported by the lookup.
    if (TSkTree* tree = script.GetTree(value)) {
      if (key == "but_next_tree")
        tree->SetNextButton(button);
      else
        tree->SetPrevButton(button);
    }
  } else if (key == "menu") {
    // The arrow shows even when the menu is not found; the lookup reports the name.
    button->SetDropDownMenu(script.GetPopMenu(value));
  }
}

}  // namespace

const TObjectType kSpeedButtonType{.keyword = "sp_button",
                                   .meta = &TSkSpeedButton::staticMetaObject,
                                   .list = "sp_button",
                                   .make = MakeSpeedButton,
                                   .applyKey = ApplySpeedButtonKey,
                                   .clickAction = ButtonClickAction,
                                   .keys = kSpeedButtonKeys};

}  // namespace remont::ui
