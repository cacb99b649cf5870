/*
 * Builds the page-number dialog and runs it. The constructor lays out a label, a spin box and two
 * buttons in the client area, ties each button to CloseWithResult with its own code and puts focus
 * on the spin box. eventFilter turns Enter in the spin box into a click on the Ok button.
 * AskPageNumber keeps the dialog on the stack, shows it modally and reads the spin box only when
 * the result is kOk.
 */
#include "app/go_page_form.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cp1251.h"
#include "platform/qt_text.h"

namespace remont::app {

using core::operator""_cp;

namespace {
// Result codes for CloseWithResult: AskPageNumber accepts only kOk, so any other result counts as
// a cancel.
constexpr int kOk = 1;
constexpr int kCancel = 2;
}  // namespace

TGoPageForm::TGoPageForm(QWidget* owner, const QFont& font, int pageCount, int page)
    : ui::TSkForm(owner) {
  setObjectName("TGoPageForm");
  const QString caption = platform::ToQ("Перейти на страницу"_cp);
  setWindowTitle(caption);
  SetDialog(true);  // Escape cancels
  auto* layout = new QVBoxLayout(ClientArea());
  auto* label = new QLabel(caption, ClientArea());
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  FSpin = new QSpinBox(ClientArea());
  FSpin->setObjectName("SpinEdit");
  // std::max keeps the range valid for a pageCount of 0 or less (1 to 1). QSpinBox clamps the
  // start value to the range, so page 15 of 10 shows 10.
  FSpin->setRange(1, std::max(1, pageCount));
  FSpin->setValue(page);
  // Without the filter, Enter would reach the spin box itself and never press Ok.
  FSpin->installEventFilter(this);
  auto* buttons = new QHBoxLayout();
  FOk = new QPushButton("Ok", ClientArea());
  FOk->setObjectName("butOk");
  FCancel = new QPushButton(platform::ToQ("Отмена"_cp), ClientArea());
  FCancel->setObjectName("butCancel");
  buttons->addWidget(FOk);
  buttons->addWidget(FCancel);
  layout->addWidget(label);
  layout->addWidget(FSpin);
  layout->addLayout(buttons);
  connect(FOk, &QPushButton::clicked, this, [this] { CloseWithResult(kOk); });
  connect(FCancel, &QPushButton::clicked, this, [this] { CloseWithResult(kCancel); });
  adjustSize();
  CenterOnScreen();
  FSpin->setFocus();
}

bool TGoPageForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FSpin && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Clicking the button sends Enter down the same clicked path as a mouse press on Ok;
      // returning true keeps the key from the spin box.
      FOk->click();
      return true;
    }
  }
  return ui::TSkForm::eventFilter(watched, event);
}

std::optional<int> AskPageNumber(ui::TSkForm* owner, int pageCount, int page) {
  // With no owner, the label gets a default QFont.
  TGoPageForm dialog(owner, owner ? owner->MessageFont() : QFont(), pageCount, page);
  if (dialog.ShowModal() != kOk) return std::nullopt;
  // The value is still readable here because the closed dialog lives until this function returns.
  return dialog.SpinEdit()->value();
}

}  // namespace remont::app
