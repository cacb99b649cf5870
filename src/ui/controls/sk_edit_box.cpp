/*
 * Implements the script edit box, with a number-only mode and a chain of minimum links. Value
 * parses the text. SetValue writes a number and PushValue passes it to MinLink through
 * SetMinValue, which raises that box and passes the value on in turn. A key press goes first to
 * OnKeyDown, where the script runs the action on Enter, and then through the digit filter. A key
 * release enforces MinValue.
 */
#include "ui/controls/sk_edit_box.h"

#include <QKeyEvent>

#include "core/convert.h"
#include "core/str_utils.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

TSkEditBox::TSkEditBox(QWidget* parent) : QLineEdit(parent) { setFocusPolicy(Qt::StrongFocus); }

int TSkEditBox::Value() const {
  if (!OnlyNumber) return 0;
  // Text that does not convert, an empty box among it, reads as 0.
  return core::StrToIntDef(platform::FromQ(text()), 0);
}

void TSkEditBox::SetValue(int n) {
  if (!OnlyNumber) return;
  setText(QString::number(n));
  PushValue();
}

void TSkEditBox::SetMinValue(int m) {
  MinValue = m;
  // Example: A links to B, A becomes 10 and B holds 5. B.SetMinValue(10) sets B to 10, which then
  // goes on to B's own link.
  if (Value() < m) SetValue(m);
}

void TSkEditBox::SetLink(TSkEditBox* other) {
  // Checked only when the link is made, so "only_number" must already be set on the other box.
  MinLink = other && other->OnlyNumber ? other : nullptr;
}

void TSkEditBox::PushValue() {
  // A chain of links that comes back round must not recurse without end.
  if (MinLink && MinLink != this) MinLink->SetMinValue(Value());
}

void TSkEditBox::keyPressEvent(QKeyEvent* event) {
  // The action handler may delete this box; alive becomes null then, and nothing below touches the
  // box.
  QPointer<TSkEditBox> alive(this);
  if (OnKeyDown) OnKeyDown(this, event->key());  // the action may close the window
  if (!alive) return;
  if (OnlyNumber && !event->text().isEmpty()) {
    const QChar c = event->text().at(0);
    // Typed characters that are no digit are dropped, Backspace among them.
    if (c.isPrint() || c == QChar('\b')) {
      if (!(c >= QChar('0') && c <= QChar('9'))) return;
    } else if (event->key() == Qt::Key_Backspace) {
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TSkEditBox::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  // Example: erasing the text gives the value 0; with MinValue 3, the text becomes "3". Otherwise
  // the current value is pushed on.
  if (OnlyNumber && Value() < MinValue)
    SetValue(MinValue);
  else
    PushValue();
}

namespace {

// Enter runs the box's action; other keys run nothing.
void EditBoxKeyDown(TSkStract& script, QWidget* control, int key) {
  // Both the main Return key and the keypad Enter run the action.
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
    script.RunAction(qobject_cast<TSkEditBox*>(control)->Action);
}

QWidget* MakeEditBox(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* box = NewControl<TSkEditBox>(parent, name, QSize(121, 21), false);
  box->clear();
  // The script is held by reference, so it must outlive the box.
  box->OnKeyDown = [&script](TSkEditBox* sender, int key) { script.ControlKeyDown(sender, key); };
  return box;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kEditBoxKeys[] = {{"anchor", TValueKind::Anchor},
                                             {"hint", TValueKind::Text},
                                             {"action", TValueKind::Action},
                                             {"only_number", TValueKind::Bool},
                                             {"min_link", TValueKind::Text}};

void ApplyEditBoxKey(TSkStract& script, QWidget* control, const std::string& key,
                     const std::string& value) {
  auto* box = qobject_cast<TSkEditBox*>(control);
  if (ApplySharedKey(box, kKeyAnchor | kKeyHint, key, value)) return;
  if (key == "action") {
    box->Action = value;
  } else if (key == "only_number") {
    box->OnlyNumber = core::TextToBool(value, false);
  } else if (key == "min_link") {
    // A name that is not an edit box casts to null, and SetLink then clears the link.
    box->SetLink(qobject_cast<TSkEditBox*>(script.GetComponent(value, "edit_box")));
  }
}

}  // namespace

const TObjectType kEditBoxType{.keyword = "edit_box",
                               .meta = &TSkEditBox::staticMetaObject,
                               .list = "edit_box",
                               .make = MakeEditBox,
                               .applyKey = ApplyEditBoxKey,
                               .keyDown = EditBoxKeyDown,
                               .keys = kEditBoxKeys};

}  // namespace remont::ui
