#pragma once
// TfrmTesaurus, the thesaurus window: the book's glossary page with a box to find a term in it.
// Built anew from "struct_tesaurus.txt" each time the reader asks for it, so nothing typed
// before survives; shown modally and gone when closed.

#include "app/window_commands.h"
#include "core/help_action.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

class QShowEvent;

namespace remont::app {

class TfrmTesaurus : public ui::TSkForm {
  Q_OBJECT

 public:
  // "Тезаурус", 783 x 540 at 195, 109; owner (may be null) keeps it above itself.
  explicit TfrmTesaurus(QWidget* owner = nullptr);

  // The window's script, set once it is built.
  ui::TSkStract* FStract = nullptr;

  // The script's handler: "find_tez" finds the text of "edit_find" in "html_see" from the
  // selection on, round to the top once ("Введите текст", "Текст не найден" in
  // "label_status"), and gives the focus back to "edit_find". Anything else is a plain message.
  void TesaurusAction(core::RHelpAction& action);
  // The commands of TesaurusAction, for checking books too.
  static std::span<const TWindowCommand<TfrmTesaurus>> TesaurusCommands();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Gives the focus to "edit_find".
  void FormShow();
  // "find_tez": the term of "edit_find" found in "html_see".
  void FindTerm();
};

class TfrmMain;

// Builds the thesaurus window over owner with its TesaurusAction as its script's handler, shows
// it modally (owner's FTesaurusStract naming its script meanwhile) and destroys it, its script
// first.
void ShowTesaurusWindow(TfrmMain& owner);

}  // namespace remont::app
