/*
 * A message sink that shows at most one non-modal box at a time. Messages that arrive while the
 * box is open only raise skipped_. When the box finishes, Closed clears the pointer and, if
 * anything was skipped, shows one box with the count. That box can itself collect new skips.
 */
#include "app/request_messages.h"

#include <QApplication>
#include <QMessageBox>

#include "core/cp1251.h"
#include "platform/qt_text.h"
#include "ui/window/message_box.h"

namespace remont::app {

using core::operator""_cp;

// The QPointer is null once the box has deleted itself on close, and deleting null does nothing.
TRequestMessages::~TRequestMessages() { delete box_.data(); }

void TRequestMessages::ShowMessage(const std::string& text) {
  Show(false, ui::ProgramTitle(), text);
}

void TRequestMessages::ShowError(const std::string& title, const std::string& text) {
  Show(true, title, text);
}

void TRequestMessages::Show(bool error, const std::string& title, const std::string& text) {
  if (box_) {
    ++skipped_;
    return;
  }
  auto* box =
      new QMessageBox(error ? QMessageBox::Critical : QMessageBox::Information,
                      platform::ToQ(title), platform::ToQ(text),
                      error ? QMessageBox::Yes : QMessageBox::Ok, QApplication::activeWindow());
  // The box frees itself on close, and box_ then turns null on its own.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  // With box as the context, this connection ends together with the box.
  QObject::connect(box, &QMessageBox::finished, box, [this] { Closed(); });
  box_ = box;
  box->show();
}

void TRequestMessages::Closed() {
  box_ = nullptr;
  if (skipped_ == 0) return;
  // The count is taken and zeroed first, so the summary reports 3 for three skips and later skips
  // count from 0.
  const int skipped = skipped_;
  skipped_ = 0;
  Show(false, ui::ProgramTitle(),
       std::string("Сообщений о запросах других программ не показано: "_cp) +
           std::to_string(skipped));
}

}  // namespace remont::app
