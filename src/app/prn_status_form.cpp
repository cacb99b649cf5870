/*
 * Runs long printing work under a modal status window that shows progress and accepts a cancel.
 * Run posts a zero-delay timer, so the work starts inside ShowModal's own loop. Each progress call
 * goes to Report, which updates the label and processes pending events so a Cancel click is seen.
 * closeEvent refuses closes while the work runs and counts them as a cancel. The work closes the
 * window itself with result 1 or 2.
 */
#include "app/prn_status_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "core/cp1251.h"
#include "platform/qt_text.h"

namespace remont::app {

using core::operator""_cp;

TPrnStatusForm::TPrnStatusForm(QWidget* owner, const QFont& font) : ui::TSkForm(owner) {
  setObjectName("TPrnStatusForm");
  setWindowTitle(platform::ToQ("Статус"_cp));
  SetDialog(true);
  auto* layout = new QVBoxLayout(ClientArea());
  FLabel = new QLabel(ClientArea());
  FLabel->setObjectName("Label");
  FLabel->setAlignment(Qt::AlignCenter);
  FLabel->setFont(font);
  FLabel->setMinimumWidth(220);
  FCancel = new QPushButton(platform::ToQ("Отмена"_cp), ClientArea());
  FCancel->setObjectName("butCancel");
  layout->addWidget(FLabel);
  layout->addWidget(FCancel, 0, Qt::AlignHCenter);
  connect(FCancel, &QPushButton::clicked, this, [this] { FCancelled = true; });
  adjustSize();
  CenterOnScreen();
}

bool TPrnStatusForm::Report(int page) {
  FLabel->setText(page == 0 ? platform::ToQ("Форматирование"_cp)
                            : platform::ToQ("Номер страницы "_cp) + QString::number(page));
  // The reader's "Отмена" gets through between pages.
  QCoreApplication::processEvents();
  return !FCancelled;
}

bool TPrnStatusForm::Run(const std::function<bool(const ui::TPrintProgress&)>& work) {
  // Reset so that a cancel from an earlier Run does not stop this one at its first page.
  FCancelled = false;
  bool finished = false;
  std::exception_ptr failure;
  // The lambda captures locals by reference. This holds because it fires inside ShowModal below,
  // before Run returns.
  QTimer::singleShot(0, this, [&] {
    FWorking = true;
    try {
      finished = work([this](int page) { return Report(page); });
    } catch (...) {
      // The exception is held here rather than thrown through the event loop, and is rethrown once
      // ShowModal has returned.
      failure = std::current_exception();
    }
    // Cleared before closing, because closeEvent ignores every close while FWorking is set.
    FWorking = false;
    // If work returns true but Cancel was clicked during its last Report, the result is 2 and Run
    // returns false.
    CloseWithResult(finished && !FCancelled ? 1 : 2);
  });
  ShowModal();
  if (failure) std::rethrow_exception(failure);
  return finished && !FCancelled;
}

void TPrnStatusForm::closeEvent(QCloseEvent* event) {
  // Closed by the reader while the work runs: that is "Отмена"; the work closes it when it
  // has stopped.
  if (FWorking) {
    FCancelled = true;
    // The window stays open; the work sees false at its next Report and closes the window itself.
    event->ignore();
    return;
  }
  ui::TSkForm::closeEvent(event);
}

bool RunWithStatus(ui::TSkForm* owner,
                   const std::function<bool(const ui::TPrintProgress& progress)>& work) {
  TPrnStatusForm status(owner, owner ? owner->MessageFont() : QFont());
  return status.Run(work);
}

}  // namespace remont::app
