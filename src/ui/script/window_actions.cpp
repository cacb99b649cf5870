// The dispatcher's commands on the script's window.
#include <QCoreApplication>
#include <memory>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/shell.h"
#include "ui/script/action_table.h"
#include "ui/script/sk_stract.h"
#include "ui/window/frm_form.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

void FormClose(TActionCall& call) {
  TSkForm* window = call.script.Window();
  // Converted first: a target that is no number leaves the window as it was.
  const int result = call.target.empty() ? 0 : core::StrToInt(call.target);
  call.script.SuspendImages(true);
  if (call.target.empty()) {
    // The program ends at once, through its closing steps: nothing more of the string runs,
    // every event loop ends, the windows and their scripts go, settings are written and
    // temporary copies deleted.
    call.stop = true;
    if (window) window->close();
    QCoreApplication::exit(0);
    return;
  }
  if (window) window->CloseWithResult(result);
}

void FormMini(TActionCall& call) {
  if (TSkForm* window = call.script.Window()) window->SkinForm().Minimize();
}

void FormMaxi(TActionCall& call) {
  TSkForm* window = call.script.Window();
  if (!window) return;
  call.script.SuspendImages(true);
  window->SkinForm().ToggleMaximize();
  call.script.SuspendImages(false);
  window->update();
}

// A window of its own for the script the target names, shown modally; its script object goes
// before the window, since it reads the window while it is destroyed.
void FormShow(TActionCall& call) {
  if (call.target.empty()) return;
  auto window = std::make_unique<TfrmFORM>(call.script.Window());
  auto script = std::make_unique<TSkStract>(window.get(), call.target);
  script->Build();
  script->Activate();
  window->ShowModal();
  script.reset();
}

// Books start their own companion programs, which lie in the book's folder; a program anywhere
// else is refused with a message naming it.
void Run(TActionCall& call) {
  const std::string program = core::ProgramPath(call.target);
  if (!platform::ShellOpen(program, call.value, "open"))
    core::ShowMessage(std::string("Запуск программы вне папки книги запрещён: \r\n"_cp) +
                      call.target);
}

void HelpId(TActionCall& call) { call.script.FHelpTopic = call.target; }

void Help(TActionCall& call) {
  const std::string topic = call.value.empty() ? call.script.FHelpTopic : call.value;
  if (!platform::ShowHelpTopic(core::ProgramPath(call.target), topic))
    core::ShowMessage(std::string("Не найден файл \r\n"_cp) + call.target);
}

void Test(TActionCall& call) { core::ShowMessage(call.target + "*" + call.value); }

const TAction kWindowActions[] = {
    {"form_close", FormClose},
    {"form_mini", FormMini},
    {"form_maxi", FormMaxi},
    {"form_show", FormShow, {TArgument::Script}},
    {"run", Run},
    {"help_id", HelpId},
    {"help", Help},
    {"test", Test},
};

}  // namespace

std::span<const TAction> WindowActions() { return kWindowActions; }

}  // namespace remont::ui
