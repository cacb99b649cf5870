#include "app/frm_about.h"

#include <memory>

#include "app/frm_main.h"
#include "platform/qt_text.h"
#include "ui/script/sk_stract.h"
#include "ui/window/message_box.h"

namespace remont::app {

TfrmAbout::TfrmAbout(QWidget* owner) : ui::TSkForm(owner) {
  setWindowTitle("About");
  setObjectName("TfrmAbout");
  SetClientBounds(*this, 192, 108, 370, 230);
}

void ShowAboutWindow(QWidget* owner) {
  auto window = std::make_unique<TfrmAbout>(owner);
  auto script = std::make_unique<ui::TSkStract>(window.get(), "struct_about.txt");
  // A script that fails to build is reported; the window still shows what was built.
  ui::RunGuarded([&] { script->Build(); });
  script->Activate();
  window->ShowModal();
  script.reset();  // the script reads its window while it goes
}

}  // namespace remont::app
