#include "app/frm_preview_form.h"

#include "core/cp1251.h"
#include "platform/qt_text.h"

namespace remont::app {

using core::operator""_cp;

TfrmPreviewForm* frmPreviewForm = nullptr;

TfrmPreviewForm::TfrmPreviewForm() : ui::TSkForm(nullptr) {
  setWindowTitle(platform::ToQ("Предварительный просмотр"_cp));
  resize(783, 540);
}

}  // namespace remont::app
