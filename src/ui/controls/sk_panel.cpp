#include "ui/controls/sk_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/layout/vcl_layout.h"

namespace remont::ui {

TSkPanel::TSkPanel(QWidget* parent) : TCentredContainer<QFrame>(parent) {
  setFrameStyle(QFrame::NoFrame);
  setLineWidth(0);
  setContentsMargins(0, 0, 0, 0);
  InstallAlignment(this);
}

void TSkPanel::ToggleVisible() {
  if (IsShownInParent(this)) {
    SavedLeft = x();
    SavedTop = y();
    hide();
  } else {
    show();
    SetBounds(this, QRect(QPoint(SavedLeft, SavedTop), size()));
  }
}

void TSkPanel::SetCaption(const QString& text) {
  if (caption_ == text) return;
  caption_ = text;
  update();
}

void TSkPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

void TSkPanel::mousePressEvent(QMouseEvent* event) {
  if (!OnMouseDown) return QFrame::mousePressEvent(event);
  // Handled here, so that a container further up does not start a second drag.
  event->accept();
  OnMouseDown(this, event);
}

void TSkPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  QPointer<TSkPanel> alive(this);  // the action may close the window that holds the panel
  if (event->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
  if (alive) QFrame::mouseDoubleClickEvent(event);
}

}  // namespace remont::ui
