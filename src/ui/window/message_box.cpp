#include "ui/window/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/qt_text.h"

namespace remont::ui {

void TMessageBoxSink::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                  platform::ToQ(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void TMessageBoxSink::ShowError(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, platform::ToQ(title), platform::ToQ(text),
                  QMessageBox::Yes, QApplication::activeWindow());
  box.exec();
}

bool RunGuarded(const std::function<void()>& body) {
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());  // our exceptions carry cp1251 texts
  } catch (...) {
    ShowErrorBox("Unknown error");
  }
  return false;
}

void ShowErrorBox(const std::string& text) {
  core::ShowError(platform::FromQ(QApplication::applicationDisplayName()), text);
}

}  // namespace remont::ui
