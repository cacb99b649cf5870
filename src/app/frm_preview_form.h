#pragma once
// TfrmPreviewForm, the print preview window, created hidden at start.

#include "ui/window/sk_form.h"

namespace remont::app {

class TfrmPreviewForm : public ui::TSkForm {
  Q_OBJECT

 public:
  TfrmPreviewForm();
};

extern TfrmPreviewForm* frmPreviewForm;

}  // namespace remont::app
