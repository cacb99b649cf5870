/*
 * Creates the about window at a fixed position and client size, and hands it with
 * "struct_about.txt" to ShowModalScriptWindow.
 */
#include "app/frm_about.h"

#include <memory>

#include "app/frm_main.h"
#include "app/modal_script_window.h"
#include "platform/qt_text.h"

namespace remont::app {

TfrmAbout::TfrmAbout(QWidget* owner) : ui::TSkForm(owner) {
  setWindowTitle("About");
  setObjectName("TfrmAbout");
  SetClientBounds(*this, 192, 108, 370, 230);
}

void ShowAboutWindow(QWidget* owner) {
  ShowModalScriptWindow(std::make_unique<TfrmAbout>(owner), "struct_about.txt");
}

}  // namespace remont::app
