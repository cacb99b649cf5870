/*
 * Builds the thesaurus window, wires its script to it and runs its one command. ShowTesaurusWindow
 * passes the form to ShowModalScriptWindow with two callbacks. The first runs once the script is
 * built: it stores the script in the form's FStract and in the main window's FTesaurusStract, and
 * routes unhandled actions to TesaurusAction. The second clears both pointers. TesaurusAction
 * dispatches through the TesaurusCommands table, whose "find_tez" entry calls FindTerm. FindTerm
 * and FormShow do nothing while FStract is null.
 */
#include "app/frm_tesaurus.h"

#include <QPointer>
#include <QShowEvent>
#include <memory>

#include "app/frm_main.h"
#include "app/modal_script_window.h"
#include "app/window_commands.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/sk_command.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_label.h"
#include "ui/views/sk_html.h"

namespace remont::app {

using core::operator""_cp;

TfrmTesaurus::TfrmTesaurus(QWidget* owner) : ui::TSkForm(owner) {
  setWindowTitle(platform::ToQ("Тезаурус"_cp));
  setObjectName("TfrmTesaurus");
  SetClientBounds(*this, 195, 109, 783, 540);
}

void TfrmTesaurus::showEvent(QShowEvent* event) {
  ui::TSkForm::showEvent(event);
  FormShow();
}

void TfrmTesaurus::FormShow() {
  if (!FStract) return;
  if (QWidget* edit = FStract->GetControl("edit_find")) edit->setFocus();
}

void ShowTesaurusWindow(TfrmMain& owner) {
  auto window = std::make_unique<TfrmTesaurus>(&owner);
  TfrmTesaurus* form = window.get();
  // QPointer becomes null if the main window is destroyed, so both callbacks then leave its
  // FTesaurusStract alone.
  QPointer<TfrmMain> main(&owner);
  ShowModalScriptWindow(
      std::move(window), "struct_tesaurus.txt",
      [form, main](ui::TSkStract& script) {
        form->FStract = &script;
        if (main) main->FTesaurusStract = &script;
        script.OnUnhandledAction = [form](core::RHelpAction& action) {
          form->TesaurusAction(action);
        };
      },
      [form, main] {
        form->FStract = nullptr;
        if (main) main->FTesaurusStract = nullptr;
      });
}

std::span<const TWindowCommand<TfrmTesaurus>> TfrmTesaurus::TesaurusCommands() {
  static constexpr TWindowCommand<TfrmTesaurus> kCommands[] = {
      {"find_tez", [](TfrmTesaurus& window, const core::TSkCommand&,
                      core::RHelpAction&) { window.FindTerm(); }},
  };
  return kCommands;
}

void TfrmTesaurus::TesaurusAction(core::RHelpAction& action) {
  RunWindowCommand<TfrmTesaurus>(TesaurusCommands(), *this, action);
}

void TfrmTesaurus::FindTerm() {
  if (!FStract) return;
  ui::TSkStract& script = *FStract;
  ui::TSkLabel* status = script.GetLabel("label_status");
  auto setStatus = [status](std::string_view text) {
    if (status) status->SetCaption(platform::ToQ(text));
  };
  // The status is cleared first so that a message from the previous search does not stay after a
  // successful one.
  setStatus("");
  ui::TSkEditBox* edit = script.GetEditBox("edit_find");
  const std::string text = edit ? platform::FromQ(edit->text()) : std::string();
  if (text.empty()) {
    setStatus("Введите текст"_cp);
  } else {
    ui::TSkHtml* view = script.GetHtml("html_see");
    if (!view || !view->FindText(text)) setStatus("Текст не найден"_cp);
  }
  if (edit) edit->setFocus();
}

}  // namespace remont::app
