#include "app/remont_application.h"

#include "ui/window/message_box.h"

namespace remont::app {

TRemontApplication::TRemontApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TRemontApplication::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  ui::RunGuarded([&] { result = QApplication::notify(receiver, event); });
  return result;
}

}  // namespace remont::app
