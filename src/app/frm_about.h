#pragma once
// TfrmAbout, the about window: built anew from "struct_about.txt" each time the reader asks for
// it, shown modally, and gone when closed. Commands its script does not know are ignored.

#include "ui/window/sk_form.h"

namespace remont::app {

class TfrmAbout : public ui::TSkForm {
  Q_OBJECT

 public:
  // "About", 370 x 230 at 192, 108; owner (may be null) keeps it above itself.
  explicit TfrmAbout(QWidget* owner = nullptr);
};

// Builds the about window over owner, shows it modally and destroys it, its script first.
void ShowAboutWindow(QWidget* owner);

}  // namespace remont::app
