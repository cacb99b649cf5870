#include "app/frm_tesaurus.h"

#include <memory>

#include "app/frm_main.h"
#include "app/modal_script_window.h"
#include "core/cp1251.h"
#include "platform/qt_text.h"

namespace remont::app {

using core::operator""_cp;

TfrmTesaurus::TfrmTesaurus(QWidget* owner) : ui::TSkForm(owner) {
  setWindowTitle(platform::ToQ("Тезаурус"_cp));
  setObjectName("TfrmTesaurus");
  SetClientBounds(*this, 195, 109, 783, 540);
}

void ShowTesaurusWindow(QWidget* owner) {
  ShowModalScriptWindow(std::make_unique<TfrmTesaurus>(owner), "struct_tesaurus.txt");
}

}  // namespace remont::app
