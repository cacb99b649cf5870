#include "ui/sk_panel.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/vcl_layout.h"

namespace remont::ui {

void CenterInParent(QWidget* w, bool horz, bool vert) {
  const QWidget* parent = w->parentWidget();
  if (!parent || (!horz && !vert)) return;
  QRect r = w->geometry();
  // Integer division truncates toward zero, as the layout of the books expects.
  if (horz) r.moveLeft((parent->width() - r.width()) / 2);
  if (vert) r.moveTop((parent->height() - r.height()) / 2);
  SetBounds(w, r);
}

TSkPanel::TSkPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::NoFrame);
  setLineWidth(0);
  setContentsMargins(0, 0, 0, 0);
  InstallAlignment(this);
}

void TSkPanel::SetCenterHorz(bool on) {
  CenterHorz = on;
  if (on) CenterInParent(this, true, false);
}

void TSkPanel::SetCenterVert(bool on) {
  CenterVert = on;
  if (on) CenterInParent(this, false, true);
}

void TSkPanel::Recenter() { CenterInParent(this, CenterHorz, CenterVert); }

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
