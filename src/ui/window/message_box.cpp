#include "ui/window/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "core/cp1251.h"
#include "platform/qt_text.h"

namespace remont::ui {

using core::operator""_cp;

namespace {
std::string& Title() {
  static std::string title("Ремонт"_cp);
  return title;
}
}  // namespace

void SetProgramTitle(const std::string& cp1251Title) {
  Title() = cp1251Title;
  // The application name, not the display name: Qt appends a display name to every window
  // title the window system shows, and a book's windows must show exactly their captions.
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::setApplicationName(platform::ToQ(cp1251Title));
}

std::string ProgramTitle() { return Title(); }

void TMessageBoxSink::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::Information, platform::ToQ(ProgramTitle()), platform::ToQ(text),
                  QMessageBox::Ok, QApplication::activeWindow());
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

void ShowErrorBox(const std::string& text) { core::ShowError(ProgramTitle(), text); }

}  // namespace remont::ui
