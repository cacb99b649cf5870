#pragma once
// TPrnStatusForm, the status window of the print preview ("Статус"): shown modally while the
// pages are formatted or printed, it tells which page the work is at and offers "Отмена".

#include <functional>

#include "ui/views/html_print.h"
#include "ui/window/sk_form.h"

class QLabel;
class QPushButton;

namespace remont::app {

class TPrnStatusForm : public ui::TSkForm {
  Q_OBJECT

 public:
  // Centred on the desktop; the label in font.
  TPrnStatusForm(QWidget* owner, const QFont& font);

  // Shows the window modally and runs work inside its modal loop (started from an event the
  // window posts to itself before it shows). work reports through the progress it is given:
  // page 0 shows "Форматирование", page n "Номер страницы n"; after "Отмена" (or the window's
  // close) the progress answers false. Returns false when the reader cancelled or work gave
  // up, true when work finished. An exception from work comes out of Run once the window has
  // closed.
  bool Run(const std::function<bool(const ui::TPrintProgress& progress)>& work);

  QLabel* Label() const { return FLabel; }
  QPushButton* CancelButton() const { return FCancel; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool Report(int page);

  QLabel* FLabel = nullptr;
  QPushButton* FCancel = nullptr;
  bool FCancelled = false;
  bool FWorking = false;
};

// Runs work under a status window over owner with owner's message font (see Run).
bool RunWithStatus(ui::TSkForm* owner,
                   const std::function<bool(const ui::TPrintProgress& progress)>& work);

}  // namespace remont::app
