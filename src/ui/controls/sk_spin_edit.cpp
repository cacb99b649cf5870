/*
 * Implements a spin box whose limits are its own MinValue and MaxValue fields rather than
 * QSpinBox's range. Each value change calls KeepInRange, which pulls the value back between them.
 * The "min" and "max" script keys set a bound and move the current value onto it when the value
 * lies outside.
 */
#include "ui/controls/sk_spin_edit.h"

#include <limits>

#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

TSkSpinEdit::TSkSpinEdit(QWidget* parent) : QSpinBox(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // The box itself has no upper limit; MinValue and MaxValue keep the value in range.
  setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  setValue(0);
  // The setValue inside KeepInRange sends valueChanged once more. That second call finds the value
  // in range and changes nothing, so the chain stops.
  connect(this, &QSpinBox::valueChanged, this, [this] { KeepInRange(); });
}

void TSkSpinEdit::KeepInRange() {
  int v = value();
  // The minimum is applied first and the maximum last, so the maximum wins when the bounds cross.
  // With min 10 and max 5, any value ends at 5; with the defaults -1 and 1000000, an entered
  // 2000000 becomes 1000000.
  if (v < MinValue) v = static_cast<int>(MinValue);
  if (v > MaxValue) v = static_cast<int>(MaxValue);
  if (v != value()) setValue(v);
}

void TSkSpinEdit::SetMinValue(int n) {
  MinValue = n;
  // This setValue also runs KeepInRange, so an n above MaxValue is then brought down to MaxValue.
  if (n > value()) setValue(n);
}

void TSkSpinEdit::SetMaxValue(int n) {
  MaxValue = n;
  // As in SetMinValue, KeepInRange runs after this setValue. An n below MinValue is therefore
  // first raised to MinValue and then lowered to MaxValue again.
  if (n < value()) setValue(n);
}

namespace {

QWidget* MakeSpinEdit(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TSkSpinEdit>(parent, name, QSize(121, 22), false);
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kSpinEditKeys[] = {{"anchor", TValueKind::Anchor},
                                              {"hint", TValueKind::Text},
                                              {"min", TValueKind::Integer},
                                              {"max", TValueKind::Integer}};

void ApplySpinEditKey(TSkStract&, QWidget* control, const std::string& key,
                      const std::string& value) {
  auto* spin = qobject_cast<TSkSpinEdit*>(control);
  if (ApplySharedKey(spin, kKeyAnchor | kKeyHint, key, value)) return;
  if (key == "min")
    spin->SetMinValue(core::StrToInt(value));
  else if (key == "max")
    spin->SetMaxValue(core::StrToInt(value));
}

}  // namespace

const TObjectType kSpinEditType{.keyword = "spin_edit",
                                .meta = &TSkSpinEdit::staticMetaObject,
                                .list = "spin_edit",
                                .make = MakeSpinEdit,
                                .applyKey = ApplySpinEditKey,
                                .keys = kSpinEditKeys};

}  // namespace remont::ui
