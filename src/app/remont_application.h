#pragma once
// The application object: the event-loop boundary where a failure that ends an action (a
// conversion error in a script, for instance) is shown as a message and the program goes on.

#include <QApplication>

namespace remont::app {

class TRemontApplication : public QApplication {
  Q_OBJECT

 public:
  TRemontApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace remont::app
