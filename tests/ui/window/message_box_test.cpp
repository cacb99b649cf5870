// The program's name: message boxes without a caption of their own take it, and it never
// reaches window titles.
#include "ui/window/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "core/cp1251.h"
#include "core/test_support.h"
#include "platform/qt_text.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace {

// Sets the program title for one test and puts the program's own back afterwards.
struct ProgramTitleFor {
  explicit ProgramTitleFor(const std::string& title) { ui::SetProgramTitle(title); }
  ~ProgramTitleFor() { ui::SetProgramTitle(std::string("Ремонт"_cp)); }
};

TEST(ProgramTitle, WindowTitlesAreExactlyTheCaptions) {
  EXPECT_EQ(ui::ProgramTitle(), std::string("Ремонт"_cp));
  ProgramTitleFor title{std::string("Книга"_cp)};
  EXPECT_EQ(QGuiApplication::applicationName(), QStringLiteral("Книга"));

  ui::TSkForm form;
  form.setWindowTitle(platform::ToQ("Ремонт — руководство"_cp));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_NE(form.windowHandle(), nullptr);
  EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Ремонт — руководство"));
  // A caption set while shown, and one that ends with the program's name, stay as they are.
  form.setWindowTitle(platform::ToQ("Окно — Книга"_cp));
  EXPECT_EQ(form.windowHandle()->title(), QStringLiteral("Окно — Книга"));
}

TEST(ProgramTitle, TitlesMessageBoxesWithoutACaption) {
  ProgramTitleFor title{std::string("Книга"_cp)};
  // The plain message box, as the program shows it: read its caption and text, then close it.
  QString caption, text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    caption = box->windowTitle();
    text = box->text();
    box->accept();
  });
  ui::TMessageBoxSink sink;
  sink.ShowMessage(std::string("Не найден файл"_cp));
  EXPECT_EQ(caption, QStringLiteral("Книга"));
  EXPECT_EQ(text, QStringLiteral("Не найден файл"));

  // Failures shown at the event-loop boundary are error boxes titled the same way.
  test::RecordingSink recorded;
  EXPECT_FALSE(ui::RunGuarded([] { throw std::runtime_error(std::string("Ошибка"_cp)); }));
  EXPECT_EQ(recorded.errorTitles, std::vector<std::string>{std::string("Книга"_cp)});
  EXPECT_EQ(recorded.messages, std::vector<std::string>{std::string("Ошибка"_cp)});
}

}  // namespace
