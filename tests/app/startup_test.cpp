// The program on its demo book: start-up, the two scripts of the main window, switching
// between them, closing; and the single-copy guard with real processes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <filesystem>

#include "app/frm_main.h"
#include "app/frm_search.h"
#include "app/program_run.h"
#include "core/archive_reader.h"
#include "core/archive_writer.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/book_location.h"
#include "platform/native_file_access.h"
#include "platform/single_instance.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_panel.h"
#include "ui/window/sk_notebook.h"
#include "ui/window/sk_splash.h"

using namespace remont;

namespace {

// Saves a picture of the window when REMONT_SCREENSHOT_DIR names a folder (for looking at it).
void Screenshot(QWidget& w, const char* name) {
  QByteArray dir = qgetenv("REMONT_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w.grab().save(QString(dir) + "/" + name + ".png");
}

// A key pressed in the window, as the reader presses it: it goes to the focused control.
void Press(QWidget& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(w.focusWidget() != nullptr ? w.focusWidget() : &w, static_cast<Qt::Key>(key),
                  mods);
}

TEST(Startup, MainWindowBuildsTheDemoBookAndSwitchesScripts) {
  platform::InitPlatform();  // the program folder is the build's bin folder, beside interface.dat
  test::RecordingSink sink;
  {
    app::TfrmMain main;
    EXPECT_EQ(core::ExtractFileName(core::ArchivePath()), "interface.dat");
    EXPECT_TRUE(sink.messages.empty()) << core::ToUtf8(sink.messages.front());
    ASSERT_NE(main.Pages(), nullptr);
    EXPECT_EQ(main.Pages()->PageCount(), 2);
    EXPECT_EQ(main.Pages()->Page(1)->objectName(), "p1");
    EXPECT_EQ(main.Pages()->PageIndex(), 0);         // the main menu is active
    EXPECT_EQ(main.FMainStract->Splash(), nullptr);  // the splash closed at the end
    EXPECT_FALSE(main.windowTitle().isEmpty());

    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    Screenshot(main, "main_menu");

    Press(main, Qt::Key_Return);  // hot key of the main menu: open the book
    EXPECT_EQ(main.Pages()->PageIndex(), 1);
    Screenshot(main, "page_view");

    // The contents pane keeps its proportion (30 %) when the reader widens the window.
    QWidget* contents = main.FShowStract->GetControl("contents");
    QWidget* page = main.FShowStract->Page();
    main.resize(main.width() + 300, main.height() + 100);
    QTest::qWait(20);
    EXPECT_EQ(contents->width(), page->width() / 100 * 30);

    Press(main, Qt::Key_Escape);  // hot key of the page view: back to the menu
    EXPECT_EQ(main.Pages()->PageIndex(), 0);
    // The menu page, hidden while the window grew, takes the new size when shown again: the
    // card is 80 % wide and centred.
    QTest::qWait(20);
    QWidget* card = main.FMainStract->GetControl("menu_card");
    QWidget* menuPage = main.FMainStract->Page();
    EXPECT_EQ(menuPage->width(), page->width());
    EXPECT_EQ(card->width(), menuPage->width() / 100 * 80);
    EXPECT_EQ(card->x(), (menuPage->width() - card->width()) / 2);

    // The menu's lists come from the book's files; the reader's choices open the book.
    ui::TSkComboBox* model = main.FMainStract->GetComboBox("model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->count(), 3);
    EXPECT_EQ(model->currentText(), QString::fromUtf8("ВАЗ-2105 «Жигули»"));
    ui::TSkListBox* quick = main.FMainStract->GetListBox("quick");
    ASSERT_NE(quick, nullptr);
    ASSERT_EQ(quick->count(), 5);
    QTest::mouseDClick(quick->viewport(), Qt::LeftButton, {},
                       QPoint(10, quick->visualItemRect(quick->item(1)).center().y()));
    EXPECT_EQ(main.Pages()->PageIndex(), 1);
    Press(main, Qt::Key_Escape);
    // A click on a section button opens the book.
    ui::TSkButton* engine = main.FMainStract->GetButton("but_engine");
    ASSERT_NE(engine, nullptr);
    QTest::mouseClick(engine, Qt::LeftButton);
    EXPECT_EQ(main.Pages()->PageIndex(), 1);
    EXPECT_TRUE(sink.messages.empty());
    main.close();
    EXPECT_EQ(core::ArchivePath(), "");  // closing closes the archive
  }
}

TEST(Startup, ShellCommandsOfTheTwoScripts) {
  platform::InitPlatform();
  test::RecordingSink sink;
  app::TfrmMain main;
  app::TfrmSearch search(main);  // builds its own script and hands it to its search
  EXPECT_NE(search.Search().FSearchStract, nullptr);
  EXPECT_EQ(search.Pages()->PageCount(), 1);

  std::vector<std::string> reachedShow;
  auto showHandler = main.FShowStract->OnUnhandledAction;
  main.FShowStract->OnUnhandledAction = [&](core::RHelpAction& a) {
    reachedShow.push_back(a.Action);
    showHandler(a);
  };
  main.FMainStract->RunAction("go_main//go_main_menu");  // the rest runs in the page script
  EXPECT_EQ(reachedShow, std::vector<std::string>{"go_main_menu"});
  EXPECT_EQ(main.Pages()->PageIndex(), 0);
  main.FMainStract->RunAction("//*x//go_main");  // commands without a name are skipped
  EXPECT_EQ(main.Pages()->PageIndex(), 1);
  EXPECT_TRUE(sink.messages.empty());
  main.FMainStract->RunAction("frobnicate*1");  // anything else: a message with the whole text
  EXPECT_EQ(sink.messages, std::vector<std::string>{"frobnicate*1"});
}

TEST(SingleCopy, SecondStartEndsAtOnceAndLeavesTheFirstRunning) {
  test::ProgramRun run;
  QProcess first, second;
  ASSERT_TRUE(run.Start(first));
  // Wait until the first copy holds the guard.
  ASSERT_TRUE(run.WaitForGuard(true, 10000));
  QThread::msleep(300);
  ASSERT_TRUE(run.Start(second));
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);
  // Asked to end by the system, the first copy closes as the reader closes it.
  first.terminate();
  ASSERT_TRUE(first.waitForFinished(10000));
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_EQ(run.TempCopies(), std::vector<std::string>{});
}

TEST(SingleCopy, ABookNamedOnTheCommandLineHasACopyOfItsOwn) {
  test::ProgramRun run;
  // Another book, in a folder of its own: one window script.
  test::TempDir other;
  core::TArchiveWriter writer;
  writer.Add("struct_main.txt",
             core::FromUtf8("[main]\r\ntype=form\r\ncaption=Другая книга\r\nwidth=300\r\n"), true);
  other.Write("interface.dat", writer.Finish());
  std::string error;
  const auto book = platform::LocateBook(other.path().string(), "", &error);
  ASSERT_TRUE(book.has_value()) << error;
  const QStringList path{QString::fromStdString(other.path().string())};

  QProcess first, second, beside;
  ASSERT_TRUE(run.Start(first, path));
  ASSERT_TRUE(run.WaitForGuard(true, 10000, book->guard)) << "the other book's copy runs";
  EXPECT_TRUE(run.WaitForGuard(false, 0)) << "the book beside the program is not taken";
  // The same book again, named another way: that copy ends at once, silently.
  ASSERT_TRUE(
      run.Start(second, {QString::fromStdString(other.path().string() + "/./interface.dat")}));
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  // The book beside the program opens beside it.
  ASSERT_TRUE(run.Start(beside));
  ASSERT_TRUE(run.WaitForGuard(true, 10000));
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(beside.state(), QProcess::Running);
  for (QProcess* p : {&first, &beside}) {
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(10000));
    EXPECT_EQ(p->exitCode(), 0);
  }
}

TEST(SingleCopy, ReleasingTheGuardLetsANewCopyRun) {
  // What a restart does once this copy is done: give the guard up, then start the new copy.
  test::ProgramRun run;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", run.env.value("XDG_RUNTIME_DIR").toLocal8Bit());
  ASSERT_TRUE(platform::AcquireSingleInstance("ТЕК"));
  QProcess refused, started;
  ASSERT_TRUE(run.Start(refused));
  ASSERT_TRUE(refused.waitForFinished(10000));
  EXPECT_EQ(refused.exitCode(), 0);
  platform::ReleaseSingleInstance();
  ASSERT_TRUE(run.Start(started));
  EXPECT_FALSE(started.waitForFinished(1500));  // still running: it holds the guard now
  started.terminate();
  ASSERT_TRUE(started.waitForFinished(10000));
  EXPECT_EQ(run.TempCopies(), std::vector<std::string>{});
  if (runtime.isNull())
    qunsetenv("XDG_RUNTIME_DIR");
  else
    qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
