/*
 * A borderless frame type that holds aligned children, can keep itself centred through
 * TCentredContainer, and passes a left double click to the script as a control click. MakePanel
 * sets the OnDblClick callback; the script then asks PanelClickAction for the action to run, which
 * is the panel's Action string. Keys go first to the centred-container handler, then to the
 * panel's own.
 */
#include "ui/controls/sk_panel.h"

#include <QMouseEvent>

#include "core/convert.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

TSkPanel::TSkPanel(QWidget* parent) : TCentredContainer<QFrame>(parent) {
  // No frame, line or margins, so laid-out children start at the panel's very edge.
  setFrameStyle(QFrame::NoFrame);
  setLineWidth(0);
  setContentsMargins(0, 0, 0, 0);
  InstallAlignment(this);
}

void TSkPanel::ToggleVisible() { ToggleVisibleKeepingPlace(this, &SavedLeft, &SavedTop); }

void TSkPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  QPointer<TSkPanel> alive(this);  // the action may close the window that holds the panel
  if (event->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
  // The base handler runs only if the panel still exists after the callback; calling it on a
  // destroyed widget would be undefined.
  if (alive) QFrame::mouseDoubleClickEvent(event);
}

namespace {

QWidget* MakePanel(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* panel = NewControl<TSkPanel>(parent, name, QSize(185, 41), true);
  // Holds the script by reference; every double click becomes the script's click on this panel.
  panel->OnDblClick = [&script](TSkPanel* p) { script.ControlClick(p); };
  return panel;
}

using core::TValueKind;

// The keys of the type besides the common ones. Of "skin" only the skin object (the first
// field) is used: the value names no file.
constexpr core::TScriptKey kPanelKeys[] = {
    {"anchor", TValueKind::Anchor},     {"action", TValueKind::Action},
    {"min_width", TValueKind::Integer}, {"min_height", TValueKind::Integer},
    {"visible_ex", TValueKind::Bool},   {"max_width", TValueKind::Integer},
    {"skin", TValueKind::Text}};

void ApplyPanelKey(TSkStract&, QWidget* control, const std::string& key, const std::string& value) {
  auto* panel = qobject_cast<TSkPanel*>(control);
  // Size limits and centring keys are taken by the container handler first.
  if (ApplyCentredContainerKey(panel, key, value)) return;
  if (key == "visible_ex") {
    // Only a true value toggles, and an unreadable one counts as true; the key given twice would
    // hide the panel and show it again.
    if (core::TextToBool(value, true)) panel->ToggleVisible();
  } else if (key == "max_width") {
    SetMaximumWidthFromScript(panel, value);
  } else if (key == "skin") {
    ApplySkinObject(panel, value);
  }
}

bool PanelClickAction(TSkStract&, QWidget* control, core::RHelpAction& record) {
  record.Action = qobject_cast<TSkPanel*>(control)->Action;
  // Always returns true, so even an empty Action is passed on.
  return true;
}

}  // namespace

const TObjectType kPanelType{.keyword = "panel",
                             .meta = &TSkPanel::staticMetaObject,
                             .list = "panel",
                             .container = true,
                             .dragsWindow = true,
                             .make = MakePanel,
                             .applyKey = ApplyPanelKey,
                             .clickAction = PanelClickAction,
                             .keys = kPanelKeys};

}  // namespace remont::ui
