/*
 * Implements the script combo box, whose items each carry a hidden value. LoadItems splits
 * book-file lines into captions and values and keeps them as parallel lists. ChosenValue maps the
 * current index back to its value. ComboBoxClickAction puts that value into the action template,
 * and it is reached only through the activated signal, so only the reader's choice triggers it.
 */
#include "ui/controls/sk_combo_box.h"

#include <QWheelEvent>

#include "core/action_template.h"
#include "core/script_values.h"
#include "core/str_utils.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

TSkComboBox::TSkComboBox(QWidget* parent) : QComboBox(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Editable, but with NoInsert, so typed text never becomes a new item.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

void TSkComboBox::LoadItems(const std::string& name) {
  clear();
  // Both lists are cleared together, so item index i always matches Values[i].
  Values.clear();
  // All items in one step: one by one, each would have the box measure itself again.
  QStringList captions;
  for (const std::string& line : ReadBookLines(name)) {
    // Only the first separator splits the line. Example: "Red;1;x" gives the caption "Red" and the
    // value "1;x".
    const std::size_t at = line.find(core::kComboItemSeparator);
    const std::string caption = at == std::string::npos ? line : line.substr(0, at);
    // An empty caption is skipped before its value is stored, which keeps the two lists aligned.
    if (caption.empty()) continue;
    Values.push_back(at == std::string::npos ? std::string()
                                             : line.substr(at + core::kComboItemSeparator.size()));
    // The caption is cut to kMaxCaptionLength bytes before conversion; the value is kept whole.
    captions.append(platform::ToQ(caption.substr(0, kMaxCaptionLength)));
  }
  addItems(captions);
  // After loading, nothing is chosen; it is the "load" key that then picks the first item.
  setCurrentIndex(-1);
}

std::string TSkComboBox::ChosenValue() const {
  const int index = currentIndex();
  // An index of -1, or one past the stored values, gives an empty string.
  if (index < 0 || static_cast<std::size_t>(index) >= Values.size()) return {};
  return Values[static_cast<std::size_t>(index)];
}

void TSkComboBox::SetReadOnly(bool on) {
  // The index is saved before setEditable and restored after it, so the choice survives the
  // switch. NoInsert is set again whenever the box becomes editable.
  const int index = currentIndex();
  setEditable(!on);
  if (!on) setInsertPolicy(QComboBox::NoInsert);
  setCurrentIndex(index);
}

// Wheel events are accepted and not passed on, so the choice never changes and the parent does not
// scroll either.
void TSkComboBox::wheelEvent(QWheelEvent* event) { event->accept(); }

namespace {

// The reader's choice sends the action with the chosen item's value put in for "insert".
bool ComboBoxClickAction(TSkStract&, QWidget* control, core::RHelpAction& record) {
  auto* box = qobject_cast<TSkComboBox*>(control);
  // With no item chosen, no action is sent.
  if (box->currentIndex() < 0) return false;
  record.Action = core::ApplyTemplate(box->Action, box->ChosenValue(), false);
  return true;
}

QWidget* MakeComboBox(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* box = NewControl<TSkComboBox>(parent, name, QSize(145, 21), false);
  // Only the reader's choice runs the action; a choice made by the program does not.
  QObject::connect(box, &QComboBox::activated, box, [&script, box] { script.ControlClick(box); });
  return box;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kComboBoxKeys[] = {
    {"anchor", TValueKind::Anchor},      {"action", TValueKind::Action},
    {"count_line", TValueKind::Integer}, {"load", TValueKind::ComboFile},
    {"read_only", TValueKind::Bool},     {"skin", TValueKind::File, 2}};

void ApplyComboBoxKey(TSkStract& script, QWidget* control, const std::string& key,
                      const std::string& value) {
  auto* box = qobject_cast<TSkComboBox*>(control);
  if (ApplySharedKey(box, kKeyAnchor, key, value)) return;
  if (key == "action") {
    box->Action = value;
  } else if (key == "count_line") {
    // Keeps at least one visible line, so 0 or a negative count gives 1.
    box->setMaxVisibleItems(std::max(1, core::StrToInt(value)));
  } else if (key == "load") {
    box->LoadItems(value);
    // Unlike LoadItems on its own, the "load" key chooses the first item when there is one.
    if (box->count() > 0) box->setCurrentIndex(0);
  } else if (key == "read_only") {
    box->SetReadOnly(core::TextToBool(value, false));
  } else if (key == "skin") {
    ApplySkinObjectAndFile(script, box, value);
  }
}

}  // namespace

const TObjectType kComboBoxType{.keyword = "combo_box",
                                .meta = &TSkComboBox::staticMetaObject,
                                .list = "combo_box",
                                .make = MakeComboBox,
                                .applyKey = ApplyComboBoxKey,
                                .clickAction = ComboBoxClickAction,
                                .keys = kComboBoxKeys};

}  // namespace remont::ui
