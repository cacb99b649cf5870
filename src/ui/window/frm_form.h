#pragma once
// TfrmFORM, the generic window of a window that an interface script describes (action
// "form_show"). It adds nothing to TSkForm but its starting layout, which the script normally
// overrides.

#include "ui/window/sk_form.h"

namespace remont::ui {

class TfrmFORM : public TSkForm {
  Q_OBJECT

 public:
  // 783 x 540, centred on the screen, face colour, "MS Sans Serif" 8 point.
  explicit TfrmFORM(QWidget* owner = nullptr);
};

}  // namespace remont::ui
