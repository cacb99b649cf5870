#pragma once
// TfrmTesaurus, the thesaurus window: built anew from "struct_tesaurus.txt" each time the reader
// asks for it, so nothing typed before survives; shown modally and gone when closed.

#include "ui/window/sk_form.h"

namespace remont::app {

class TfrmTesaurus : public ui::TSkForm {
  Q_OBJECT

 public:
  // "Тезаурус", 783 x 540 at 195, 109; owner (may be null) keeps it above itself.
  explicit TfrmTesaurus(QWidget* owner = nullptr);
};

// Builds the thesaurus window over owner, shows it modally and destroys it, its script first.
void ShowTesaurusWindow(QWidget* owner);

}  // namespace remont::app
