#include "ui/controls/parent_panel.h"

#include <QColor>
#include <QMouseEvent>
#include <QPalette>
#include <string>

#include "core/convert.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {
namespace {

// Reads a size text: returns the number and tells whether it was a percentage.
// The percentage that length is of extent, in whole steps of extent div 100; the old one when
// extent is too small to have such steps.
int PercentOf(int length, int extent, int old) {
  const int step = extent / 100;
  return step == 0 ? old : length / step;
}

}  // namespace

TParentPanel::TParentPanel(QWidget* parent) : TCentredContainer<QWidget>(parent) {
  resize(100, 50);
  InstallAlignment(this);
}

void TParentPanel::SetWidthText(std::string_view text) { SetSizeText(text, WidthPercent, true); }

void TParentPanel::SetHeightText(std::string_view text) { SetSizeText(text, HeightPercent, false); }

void TParentPanel::SetSizeText(std::string_view text, int& percentField, bool horizontal) {
  bool percent = false;
  const int value = core::ParseSizeValue(text, &percent);
  percentField = percent ? value : 0;
  if (percent) {
    ApplyPercents();
    return;
  }
  // Any number a script gives, kept within what a widget can have.
  const int length = ClampSize(value);
  SetBounds(this, horizontal ? ClampedRect(x(), y(), length, height())
                             : ClampedRect(x(), y(), width(), length));
}

void TParentPanel::ApplyPercents() {
  const QWidget* parent = parentWidget();
  if (!parent) return;
  const QRect client = parent->contentsRect();
  QSize size = this->size();
  // The division comes first, as the books were laid out with: 50% of 750 is 350.
  // In 64 bits and clamped: a script may give any percentage.
  if (WidthPercent != 0 && client.width() != 0)
    size.setWidth(ClampSize(static_cast<long long>(client.width() / 100) * WidthPercent));
  if (HeightPercent != 0 && client.height() != 0)
    size.setHeight(ClampSize(static_cast<long long>(client.height() / 100) * HeightPercent));
  if (size != this->size()) SetBounds(this, QRect(pos(), size));
}

void TParentPanel::RecordPercents() {
  const QWidget* parent = parentWidget();
  if (!parent) return;
  if (WidthPercent != 0) WidthPercent = PercentOf(width(), parent->width(), WidthPercent);
  if (HeightPercent != 0) HeightPercent = PercentOf(height(), parent->height(), HeightPercent);
}

void TParentPanel::SetColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  setAutoFillBackground(true);
}

namespace {

QWidget* MakeParentPanel(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TParentPanel>(parent, name, QSize(100, 50), false);
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kParentPanelKeys[] = {{"anchor", TValueKind::Anchor},
                                                 {"action", TValueKind::Action},
                                                 {"min_width", TValueKind::Integer},
                                                 {"min_height", TValueKind::Integer},
                                                 {"color", TValueKind::Colour},
                                                 // Read by the panel itself: percentages too.
                                                 {"width", TValueKind::Size},
                                                 {"height", TValueKind::Size}};

void ApplyParentPanelKey(TSkStract&, QWidget* control, const std::string& key,
                         const std::string& value) {
  auto* panel = qobject_cast<TParentPanel*>(control);
  if (ApplyCentredContainerKey(panel, key, value)) return;
  if (key == "color") panel->SetColor(ColorFromWindows(core::TextToColor(value)));
}

void ApplyParentPanelSize(QWidget* control, const std::string& key, const std::string& value) {
  auto* panel = qobject_cast<TParentPanel*>(control);
  if (key == "width")
    panel->SetWidthText(value);
  else
    panel->SetHeightText(value);
}

}  // namespace

const TObjectType kParentPanelType{.keyword = "parent_panel",
                                   .meta = &TParentPanel::staticMetaObject,
                                   .list = "parent_panel",
                                   .container = true,
                                   .dragsWindow = true,
                                   .make = MakeParentPanel,
                                   .applyKey = ApplyParentPanelKey,
                                   .applySize = ApplyParentPanelSize,
                                   .keys = kParentPanelKeys};

}  // namespace remont::ui
