#pragma once
// TGoPageForm, the print preview's "Перейти на страницу" dialog: a spin edit from 1 to the
// page count, "Ok" and "Отмена"; Enter in the spin edit is "Ok", Escape cancels.

#include <optional>

#include "ui/window/sk_form.h"

class QPushButton;
class QSpinBox;

namespace remont::app {

class TGoPageForm : public ui::TSkForm {
  Q_OBJECT

 public:
  // The spin edit runs from 1 to pageCount (at least 1) and starts at page; the label in font.
  TGoPageForm(QWidget* owner, const QFont& font, int pageCount, int page);

  QSpinBox* SpinEdit() const { return FSpin; }
  QPushButton* OkButton() const { return FOk; }
  QPushButton* CancelButton() const { return FCancel; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSpinBox* FSpin = nullptr;
  QPushButton* FOk = nullptr;
  QPushButton* FCancel = nullptr;
};

// Asks for a page over owner (owner's message font on the label): the chosen number (1-based),
// or nothing when the reader cancelled.
std::optional<int> AskPageNumber(ui::TSkForm* owner, int pageCount, int page);

}  // namespace remont::app
