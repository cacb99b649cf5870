#pragma once
// The program's main and search windows on the demo book, offscreen, for scenario tests: the
// book is the one packed beside the test program. Controls are clicked as the reader clicks
// them; modal windows are driven from inside their own event loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/frm_main.h"
#include "app/frm_search.h"
#include "core/test_support.h"
#include "platform/native_file_access.h"
#include "ui/script/sk_stract.h"

namespace remont::test {

class DemoWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InitPlatform();  // the program folder is the build's bin folder
    main_ = std::make_unique<app::TfrmMain>();
    search_ = std::make_unique<app::TfrmSearch>(*main_);
    main_->SetSearchWindow(search_.get());
    main_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
  }
  void TearDown() override {
    search_.reset();
    main_.reset();
  }
  // Clicks a control of a script in the main window.
  void Click(ui::TSkStract* script, const char* name) {
    QWidget* control = script->GetControl(name);
    ASSERT_NE(control, nullptr) << name;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
  }
  // Saves a picture of window as name.png when REMONT_SCREENSHOT_DIR names a folder.
  static void Screenshot(QWidget* window, const QString& name) {
    const QByteArray dir = qgetenv("REMONT_SCREENSHOT_DIR");
    if (!dir.isEmpty()) window->grab().save(QString(dir) + "/" + name + ".png");
  }
  // Runs inspect on the modal window that opens next (from inside its own event loop), then
  // closes it by clicking the control named closeName in it; click opens it.
  void WithModalWindow(const std::function<void()>& click,
                       const std::function<void(QWidget*)>& inspect, const char* closeName) {
    bool seen = false;
    QTimer::singleShot(50, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      seen = true;
      Screenshot(modal, modal->objectName());
      inspect(modal);
      auto* close = modal->findChild<QWidget*>(closeName);
      ASSERT_NE(close, nullptr) << closeName;
      QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(8, close->height() / 2));
    });
    click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }

  // Each test starts without saved favorites and window places.
  test::TempConfigHome config_;
  test::RecordingSink sink_;
  std::unique_ptr<app::TfrmMain> main_;
  std::unique_ptr<app::TfrmSearch> search_;
};

}  // namespace remont::test
