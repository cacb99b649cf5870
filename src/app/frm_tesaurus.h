#pragma once
// TfrmTesaurus, the thesaurus window: the book's glossary page with a box to find a term in it.
// Built anew from "struct_tesaurus.txt" each time the reader asks for it, so nothing typed
// before survives; shown modally and gone when closed. Its actions go to the main window.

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

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Gives the focus to "edit_find".
  void FormShow();
};

// Builds the thesaurus window over owner with the main window's TesaurusAction as its script's
// handler, shows it modally and destroys it, its script first.
void ShowTesaurusWindow(QWidget* owner);

}  // namespace remont::app
