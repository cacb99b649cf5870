#include "app/remont_application.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "ui/window/message_box.h"

namespace remont::app {

TRemontApplication::TRemontApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The books and the program speak Russian: the toolkit's own texts (message box buttons, the
  // print and file dialogs) do too, whatever the desktop's language. Without the translations
  // installed they stay English.
  auto* translator = new QTranslator(this);
  if (translator->load(QStringLiteral("qtbase_ru"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(translator);
}

bool TRemontApplication::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  ui::RunGuarded([&] { result = QApplication::notify(receiver, event); });
  return result;
}

}  // namespace remont::app
