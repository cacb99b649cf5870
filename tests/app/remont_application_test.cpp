// The event-loop boundary: a failure thrown from an event handler is shown as an error message
// and the program goes on.
#include "app/remont_application.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "ui/window/message_box.h"

using namespace remont;
using core::operator""_cp;

namespace {

// A widget whose handlers fail: a key press with a number that is not one (a conversion error)
// and a posted user event with any other failure.
class FailingWidget : public QWidget {
 public:
  int keys = 0;

 protected:
  void keyPressEvent(QKeyEvent*) override {
    ++keys;
    core::StrToInt("двенадцать"_cp);
  }
  void customEvent(QEvent*) override { throw std::runtime_error("сбой"); }
};

TEST(RemontApplication, FailuresOfEventHandlersAreShownAndTheProgramGoesOn) {
  ASSERT_NE(dynamic_cast<app::TRemontApplication*>(QCoreApplication::instance()), nullptr)
      << "the test program must run on the program's application class";
  test::RecordingSink sink;
  FailingWidget widget;
  widget.show();

  QTest::keyClick(&widget, Qt::Key_A);
  ASSERT_EQ(widget.keys, 1);
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].find("двенадцать"_cp), std::string::npos);

  // Inside a running event loop: the loop survives the failure and goes on with later events.
  QEventLoop loop;
  QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
  bool later = false;
  QTimer::singleShot(0, &loop, [&] {
    later = true;
    loop.quit();
  });
  loop.exec();
  EXPECT_TRUE(later);
  ASSERT_EQ(sink.messages.size(), 2u);
  EXPECT_EQ(sink.messages[1], "сбой");
  EXPECT_EQ(sink.errorTitles, std::vector<std::string>(2, ui::ProgramTitle()));

  QTest::keyClick(&widget, Qt::Key_B);  // the widget still takes keys
  EXPECT_EQ(widget.keys, 2);
}

}  // namespace
