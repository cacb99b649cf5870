#include "ui/layout/centred_container.h"

#include "ui/layout/vcl_layout.h"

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

}  // namespace remont::ui
