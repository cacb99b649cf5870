/*
 * Shows text in modal boxes titled with the application's display name over the active window:
 * information boxes for script messages, critical ones for errors.
 */
#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt_text.h"

namespace remont::ui {

void TMessageBoxSink::ShowMessage(const std::string& text) {
  // exec blocks here until the user presses Ok.
  QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                  platform::ToQ(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void ShowErrorBox(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(),
                  platform::ToQ(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace remont::ui
