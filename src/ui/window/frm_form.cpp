/*
 * Gives a script-built window its 783 by 540 start, centred.
 */
#include "ui/window/frm_form.h"

namespace remont::ui {

TfrmFORM::TfrmFORM(QWidget* owner) : TSkForm(owner) {
  setGeometry(200, 109, 783, 540);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  CenterOnScreen();
}

}  // namespace remont::ui
