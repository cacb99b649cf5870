// A book with no window script at all: one message naming the book file and the fault, and the
// program ends; a damaged archive whose scripts lie beside the program still opens.
#include "app/book_open.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "app/frm_main.h"
#include "app/program_run.h"
#include "book_folder.h"
#include "core/archive_writer.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "x_client.h"
#include "xvfb_server.h"

using namespace remont;
using core::operator""_cp;

namespace {

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

TEST(BookOpen, WithoutAnyWindowScriptOneMessageNamesTheBookAndTheFault) {
  struct Case {
    const char* what;
    std::string archive;  // empty: no interface.dat at all
    std::string_view fault;
  };
  core::TArchiveWriter noScripts;
  noScripts.Add("page.htm", "<p>", false);
  const std::string whole = noScripts.Finish();
  const Case cases[] = {
      {"no archive", "", "Файл книги не найден"_cp},
      {"wrong signature", std::string(64, 'x'), "Неверная сигнатура архива"_cp},
      {"directory cut short", whole.substr(0, whole.size() - 4), "Ошибка иницилизации архива"_cp},
      {"no scripts inside", whole, "нет сценариев окон"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::BookFolder folder;
    if (!c.archive.empty()) folder.Dir().Write("interface.dat", c.archive);
    test::RecordingSink sink;
    app::TfrmMain main;
    EXPECT_FALSE(main.BookOpen());
    EXPECT_EQ(main.Pages(), nullptr);  // nothing was built
    EXPECT_EQ(main.FMainStract, nullptr);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_TRUE(Contains(sink.messages[0], core::ProgramPath("interface.dat")));
    EXPECT_TRUE(Contains(sink.messages[0], c.fault)) << core::ToUtf8(sink.messages[0]);
  }
}

TEST(BookOpen, ADamagedArchiveWithScriptsBesideTheProgramStillOpens) {
  test::BookFolder folder;
  folder.Dir().Write("interface.dat", std::string(64, 'x'));
  folder.Dir().Write("struct_main.txt", "[main]\ntype=form\n");
  test::RecordingSink sink;
  EXPECT_TRUE(app::OpenBook());
  // The archive's own message, as without the check.
  EXPECT_EQ(sink.messages, std::vector<std::string>{std::string("Неверная сигнатура архива"_cp)});
}

// The program itself: the one message is the only window, and closing it ends the program with
// a failure code, leaving no temporary copy behind.
TEST(BookOpen, TheProgramShowsOneMessageAndEnds) {
  test::XvfbServer server;
  if (server.Display().empty())
    GTEST_SKIP() << "Xvfb is not installed; the program's own windows are not tested";
  test::XClient display(server.Display());
  ASSERT_TRUE(display.Connected());
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged archive" : "empty folder");
    test::ProgramRun run;
    run.env.insert("DISPLAY", QString::fromStdString(server.Display()));
    run.env.insert("QT_QPA_PLATFORM", "xcb");
    run.UseOwnProgramFolder();
    if (damaged) run.WriteBeside("interface.dat", std::string(64, 'x'));
    QProcess program;
    ASSERT_TRUE(run.Start(program));
    const auto boxes = display.WaitForWindowsOf(program.processId(), 20000, "DIALOG");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(display.Title(boxes.front()), "Ремонт");
    EXPECT_TRUE(display.WindowsOf(program.processId()).empty()) << "no main window";
    display.SendClose(boxes.front());
    ASSERT_TRUE(program.waitForFinished(5000)) << "a second message, or no end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_EQ(run.TempCopies(), std::vector<std::string>{});
  }
}

}  // namespace
