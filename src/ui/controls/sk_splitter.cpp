/*
 * Implements a bar that resizes a sibling by dragging. A left press finds the neighbour and
 * records the press coordinate and the neighbour's starting size. Each move sets the neighbour's
 * width or height from how far the mouse has travelled, and release ends the drag. The script type
 * makes the bar left aligned, stores its action, and chooses the cursor from the alignment it ends
 * with once its keys are applied.
 */
#include "ui/controls/sk_splitter.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

#include "ui/layout/vcl_layout.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

TSkSplitter::TSkSplitter(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_StyledBackground);
  // The horizontal-split cursor fits the default left alignment; AfterSplitterKeys changes it if
  // the script aligns the bar to the top or bottom.
  setCursor(Qt::SplitHCursor);
}

bool TSkSplitter::Horizontal() const {
  const TAlign a = AlignOf(this);
  return a == TAlign::Top || a == TAlign::Bottom;
}

void TSkSplitter::ToggleVisible() { ToggleVisibleKeepingPlace(this, &SavedLeft, &SavedTop); }

QWidget* TSkSplitter::Neighbour() const {
  const QWidget* parent = parentWidget();
  if (!parent) return nullptr;
  const TAlign align = AlignOf(this);
  for (QWidget* w : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Only shown, non-window siblings with the splitter's own alignment can be the neighbour; the
    // first one found that touches it is returned.
    if (w == this || w->isWindow() || !IsShownInParent(w) || AlignOf(w) != align) continue;
    const QRect g = w->geometry();
    // Example: a left-aligned splitter at x = 200 touches a left-aligned panel at x = 0 of width
    // 200, because 0 + 200 = 200.
    const bool touches = (align == TAlign::Left && g.x() + g.width() == x()) ||
                         (align == TAlign::Right && g.x() == x() + width()) ||
                         (align == TAlign::Top && g.y() + g.height() == y()) ||
                         (align == TAlign::Bottom && g.y() == y() + height());
    if (touches) return w;
  }
  return nullptr;
}

void TSkSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragged_ = Neighbour();
  const QPoint global = event->globalPosition().toPoint();
  // Only the coordinate along the axis the bar moves in is kept: y for a top or bottom bar, x
  // otherwise.
  pressAt_ = Horizontal() ? global.y() : global.x();
  // With no neighbour, dragged_ stays null and mouseMoveEvent does nothing until the next press.
  if (dragged_) startSize_ = Horizontal() ? dragged_->height() : dragged_->width();
}

void TSkSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!dragged_) return;
  const QPoint global = event->globalPosition().toPoint();
  // The arithmetic is done in long long and clamped only when it is written into the rectangle.
  const long long moved = (Horizontal() ? global.y() : global.x()) - pressAt_;
  const TAlign align = AlignOf(this);
  // Dragging away from the neighbour's edge makes it larger.
  const long long size =
      align == TAlign::Left || align == TAlign::Top ? startSize_ + moved : startSize_ - moved;
  QRect g = dragged_->geometry();
  if (Horizontal())
    g.setHeight(ClampSize(size));
  else
    g.setWidth(ClampSize(size));
  // Only the size changes; the neighbour keeps its position, and SetBounds applies the new
  // rectangle.
  SetBounds(dragged_, g);
}

void TSkSplitter::mouseReleaseEvent(QMouseEvent* event) {
  dragged_ = nullptr;
  QWidget::mouseReleaseEvent(event);
}

// A plain QWidget subclass paints no style-sheet background on its own. Drawing PE_Widget with an
// option taken from the widget lets the skin's background show.
void TSkSplitter::paintEvent(QPaintEvent*) {
  QStyleOption option;
  option.initFrom(this);
  QStylePainter painter(this);
  painter.drawPrimitive(QStyle::PE_Widget, option);
}

namespace {

QWidget* MakeSplitter(TSkStract&, QWidget* parent, const std::string& name) {
  auto* splitter = NewControl<TSkSplitter>(parent, name, QSize(3, 100), true);
  // Aligned left by default, so Neighbour looks for a left-aligned sibling until the script sets
  // another alignment.
  SetAlign(splitter, TAlign::Left);
  return splitter;
}

using core::TValueKind;

// The keys of the type besides the common ones. Of "skin" only the skin object (the first
// field) is used: the value names no file.
constexpr core::TScriptKey kSplitterKeys[] = {{"skin", TValueKind::Text},
                                              {"action", TValueKind::Action}};

void ApplySplitterKey(TSkStract&, QWidget* control, const std::string& key,
                      const std::string& value) {
  auto* splitter = qobject_cast<TSkSplitter*>(control);
  if (ApplySharedKey(splitter, kKeySkinObject, key, value)) return;
  if (key == "action") splitter->Action = value;
}

// The cursor follows the edge the splitter was aligned to.
void AfterSplitterKeys(TSkStract&, QWidget* control) {
  // This runs after all keys, so the cursor matches the alignment the script finally gave the bar.
  const TAlign a = AlignOf(control);
  control->setCursor(a == TAlign::Top || a == TAlign::Bottom ? Qt::SplitVCursor : Qt::SplitHCursor);
}

}  // namespace

const TObjectType kSplitterType{.keyword = "split",
                                .meta = &TSkSplitter::staticMetaObject,
                                .list = "split",
                                .make = MakeSplitter,
                                .applyKey = ApplySplitterKey,
                                .afterKeys = AfterSplitterKeys,
                                .keys = kSplitterKeys};

}  // namespace remont::ui
