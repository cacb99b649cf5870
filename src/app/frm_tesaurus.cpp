#include "app/frm_tesaurus.h"

#include <memory>

#include "app/frm_main.h"
#include "core/cp1251.h"
#include "platform/qt_text.h"
#include "ui/script/sk_stract.h"
#include "ui/window/message_box.h"

namespace remont::app {

using core::operator""_cp;

TfrmTesaurus::TfrmTesaurus(QWidget* owner) : ui::TSkForm(owner) {
  setWindowTitle(platform::ToQ("Тезаурус"_cp));
  setObjectName("TfrmTesaurus");
  SetClientBounds(*this, 195, 109, 783, 540);
}

void ShowTesaurusWindow(QWidget* owner) {
  auto window = std::make_unique<TfrmTesaurus>(owner);
  auto script = std::make_unique<ui::TSkStract>(window.get(), "struct_tesaurus.txt");
  ui::RunGuarded([&] { script->Build(); });
  script->Activate();
  window->ShowModal();
  script.reset();  // the script reads its window while it goes
}

}  // namespace remont::app
