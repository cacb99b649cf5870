/*
 * Defines the slider control of the script and its type record. The record makes a 150 x 45 bar,
 * sends anchor, hint and skin to the shared key handling, and stores "action" on the bar.
 */
#include "ui/controls/sk_track_bar.h"

#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

TSkTrackBar::TSkTrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  // Horizontal, with the range 0 to 10 and tick marks below the groove until something else sets
  // them.
  setRange(0, 10);
  setTickPosition(QSlider::TicksBelow);
}

namespace {

QWidget* MakeTrackBar(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TSkTrackBar>(parent, name, QSize(150, 45), true);
}

using core::TValueKind;

// The keys of the type besides the common ones. Of "skin" only the skin object (the first
// field) is used: the value names no file.
constexpr core::TScriptKey kTrackBarKeys[] = {{"anchor", TValueKind::Anchor},
                                              {"hint", TValueKind::Text},
                                              {"skin", TValueKind::Text},
                                              {"action", TValueKind::Action}};

void ApplyTrackBarKey(TSkStract&, QWidget* control, const std::string& key,
                      const std::string& value) {
  auto* bar = qobject_cast<TSkTrackBar*>(control);
  // As in the other controls, a key taken by ApplySharedKey goes no further; any key other than
  // "action" is then ignored.
  if (ApplySharedKey(bar, kKeyAnchor | kKeyHint | kKeySkinObject, key, value)) return;
  if (key == "action") bar->Action = value;
}

}  // namespace

const TObjectType kTrackBarType{.keyword = "track_bar",
                                .meta = &TSkTrackBar::staticMetaObject,
                                .list = "track_bar",
                                .make = MakeTrackBar,
                                .applyKey = ApplyTrackBarKey,
                                .keys = kTrackBarKeys};

}  // namespace remont::ui
