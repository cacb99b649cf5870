/*
 * Builds a script into a window, runs it modally and destroys both, the script first.
 */
#include "app/modal_script_window.h"

#include "ui/script/sk_stract.h"
#include "ui/window/message_box.h"

namespace remont::app {

void ShowModalScriptWindow(std::unique_ptr<ui::TSkForm> window, const std::string& scriptName,
                           const std::function<void(ui::TSkStract&)>& prepare,
                           const std::function<void()>& closed) {
  auto script = std::make_unique<ui::TSkStract>(window.get(), scriptName);
  // Failures in Build stay inside RunGuarded, so the steps below still run.
  ui::RunGuarded([&] { script->Build(); });
  if (prepare) prepare(*script);
  script->Activate();
  window->ShowModal();
  if (closed) closed();
  // The script is released here, before the window that its destruction still reads.
  script.reset();  // the script reads its window while it goes
}

}  // namespace remont::app
