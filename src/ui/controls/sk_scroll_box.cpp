/*
 * Implements a scroll area whose content widget grows to hold the objects placed on it. The
 * constructor makes the content and filters its events, and the filter then hooks each child added
 * to the content. Whenever a hooked child moves, resizes, shows or hides, the filter recomputes
 * the range, and resizeEvent does the same when the view changes. The type record hands the
 * content out as the parent for the box's objects.
 */
#include "ui/controls/sk_scroll_box.h"

#include <QChildEvent>
#include <QScrollBar>

#include "ui/layout/vcl_layout.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

TSkScrollBox::TSkScrollBox(QWidget* parent) : QScrollArea(parent) {
  setAttribute(Qt::WA_StyledBackground);
  setFrameStyle(QFrame::NoFrame);
  auto* content = new QWidget();
  content->setObjectName("content");
  setWidget(content);
  // The content keeps the size UpdateRange gives it instead of following the view, which is what
  // lets it reach past the view and bring up the scroll bars.
  setWidgetResizable(false);
  InstallAlignment(content);
  // Watching the content is what delivers ChildAdded, through which each new child gets this same
  // filter.
  content->installEventFilter(this);
}

void TSkScrollBox::UpdateRange() {
  // updating_ stops a nested call while this one is resizing the content, for example when a
  // resize sets off events that reach the filter again.
  if (updating_) return;
  updating_ = true;
  // Starting from the view's rectangle keeps the content at least as large as the view. Example: a
  // 200 x 100 view and a placed child at (150, 80) sized 100 x 40 unite to right 249 and bottom
  // 119.
  QRect extent(QPoint(0, 0), viewport()->size());
  for (QWidget* child : Content()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Aligned objects follow the content; only placed ones stretch it.
    if (child->isWindow() || !IsShownInParent(child) || AlignOf(child) != TAlign::None) continue;
    extent = extent.united(child->geometry());
  }
  // QRect's right and bottom are inclusive, hence the +1: the example above gives a 250 x 120
  // content.
  const QSize size(ClampSize(extent.right() + 1), ClampSize(extent.bottom() + 1));
  if (Content()->size() != size) Content()->resize(size);
  updating_ = false;
}

void TSkScrollBox::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  UpdateRange();
}

bool TSkScrollBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Content() && event->type() == QEvent::ChildAdded) {
    if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
      child->installEventFilter(this);
  } else if (watched != Content() && watched->parent() == Content()) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ShowToParent:
      case QEvent::HideToParent:
        UpdateRange();
        break;
      default:
        break;
    }
  }
  // The event is never swallowed; the base handling still runs for every event.
  return QScrollArea::eventFilter(watched, event);
}

namespace {

QWidget* MakeScrollBox(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TSkScrollBox>(parent, name, QSize(185, 41), true);
}

using core::TValueKind;

// The keys of the type besides the common ones. Of "skin" only the skin object (the first
// field) is used: the value names no file.
constexpr core::TScriptKey kScrollBoxKeys[] = {{"anchor", TValueKind::Anchor},
                                               {"skin", TValueKind::Text}};

void ApplyScrollBoxKey(TSkStract&, QWidget* control, const std::string& key,
                       const std::string& value) {
  ApplySharedKey(control, kKeyAnchor | kKeySkinObject, key, value);
}

// childParent points the script at the content, so objects made inside the box become children of
// the content rather than of the scroll area.
QWidget* ScrollBoxContent(QWidget* control) {
  return qobject_cast<TSkScrollBox*>(control)->Content();
}

}  // namespace

const TObjectType kScrollBoxType{.keyword = "scroll_box",
                                 .meta = &TSkScrollBox::staticMetaObject,
                                 .list = "scroll_box",
                                 .container = true,
                                 .make = MakeScrollBox,
                                 .applyKey = ApplyScrollBoxKey,
                                 .childParent = ScrollBoxContent,
                                 .keys = kScrollBoxKeys};

}  // namespace remont::ui
