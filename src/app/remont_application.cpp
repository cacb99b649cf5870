#include "app/remont_application.h"

#include <exception>

#include "ui/message_box.h"

namespace remont::app {

TRemontApplication::TRemontApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TRemontApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ui::ShowErrorBox(error.what());  // our exceptions carry cp1251 texts
  } catch (...) {
    ui::ShowErrorBox("Unknown error");
  }
  return false;
}

}  // namespace remont::app
