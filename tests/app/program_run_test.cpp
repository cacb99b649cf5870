// The program itself, run as a child process under a private X server and driven by real X
// events: the restart key, the window titles, windows on a scaled screen, ending on a signal and
// through a hot key's "form_close". Every run has its own temporary folder, and none may leave a
// script's temporary copy in it.
#include "app/program_run.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QThread>

#include "x_client.h"
#include "xvfb_server.h"

using namespace remont;

namespace {

// A run of the program on the X server of the test.
struct XRun {
  test::XvfbServer server;
  test::ProgramRun run;
  explicit XRun(const char* scale = "1") {
    run.UseDisplay(server.Display());
    run.env.insert("QT_SCALE_FACTOR", scale);
  }
};

#define SKIP_WITHOUT_XVFB(x)                              \
  if ((x).server.Display().empty())                       \
  GTEST_SKIP() << "Xvfb is not installed; the program's " \
                  "own windows are not tested"

TEST(ProgramRun, RestartKeyEndsThisCopyCleanlyAndStartsANewOne) {
  XRun x;
  SKIP_WITHOUT_XVFB(x);
  test::XClient display(x.server.Display());
  ASSERT_TRUE(display.Connected());
  QProcess first;
  ASSERT_TRUE(x.run.Start(first));
  const std::vector<unsigned long> windows = display.WaitForWindowsOf(first.processId(), 20000);
  ASSERT_EQ(windows.size(), 1u) << "the main window alone is shown";
  EXPECT_FALSE(x.run.TempCopies().empty()) << "a running copy keeps its scripts' copies";

  display.SendCtrlAltKey(windows.front(), 'q');
  first.waitForFinished(20000);
  ASSERT_EQ(first.state(), QProcess::NotRunning);
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);

  // The new copy shows its main window; closed as a window manager closes it, it ends.
  std::vector<unsigned long> next;
  for (int i = 0; i < 400 && next.empty(); ++i) {
    next = display.WindowsOf(0);
    if (next.empty()) QThread::msleep(50);
  }
  ASSERT_EQ(next.size(), 1u) << "no new copy came up";
  EXPECT_NE(display.Pid(next.front()), first.processId());
  display.SendClose(next.front());
  ASSERT_TRUE(x.run.WaitForGuard(false, 20000)) << "the new copy did not end";
  EXPECT_TRUE(display.WindowsOf(0).empty());
  EXPECT_TRUE(display.WindowsOf(0, "SPLASH").empty());
  EXPECT_EQ(x.run.TempCopies(), std::vector<std::string>{});
}

TEST(ProgramRun, TitlesAreExactlyCaptionsAndWindowsFitAScaledScreen) {
  XRun x("2");
  SKIP_WITHOUT_XVFB(x);
  test::XClient display(x.server.Display());
  ASSERT_TRUE(display.Connected());
  x.run.UseOwnProgramFolder();
  x.run.PackBook({
      {"struct_main.txt",
       "[Main]\ntype=form\ncaption=Книга — главное "
       "окно\ntitle=Ремонт\nleft=3000\ntop=-200\nwidth=1000000\n"
       "height=1000000\nmin_width=2147483647\n[P]\ntype=panel\nalign=client\n"},
      {"struct_show.txt", "[Show]\ntype=form\n"},
      {"struct_search.txt", "[Search]\ntype=form\n"},
  });
  QProcess program;
  ASSERT_TRUE(x.run.Start(program));
  const std::vector<unsigned long> windows = display.WaitForWindowsOf(program.processId(), 20000);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(display.Title(windows.front()), "Книга — главное окно");
  // Without a window manager the whole screen is available: the window fills it exactly.
  EXPECT_EQ(display.Geometry(windows.front()), display.Screen());

  // Asked to end by a signal, it ends as when closed.
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(x.run.TempCopies(), std::vector<std::string>{});
}

TEST(ProgramRun, FormCloseWithoutANumberEndsTheProgramThroughItsClosingSteps) {
  XRun x;
  SKIP_WITHOUT_XVFB(x);
  test::XClient display(x.server.Display());
  ASSERT_TRUE(display.Connected());
  x.run.UseOwnProgramFolder();
  x.run.PackBook({
      {"struct_main.txt",
       "[Main]\ntype=form\ncaption=Книга\nwidth=400\nheight=300\n"
       "[Keys]\ntype=hot_key\nclose=F2*form_close\n[P]\ntype=panel\nalign=client\n"},
      {"struct_show.txt", "[Show]\ntype=form\n"},
      {"struct_search.txt", "[Search]\ntype=form\n"},
  });
  QProcess program;
  ASSERT_TRUE(x.run.Start(program));
  const std::vector<unsigned long> windows = display.WaitForWindowsOf(program.processId(), 20000);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_FALSE(x.run.TempCopies().empty()) << "a running copy keeps its scripts' copies";

  display.SendKey(windows.front(), "F2");
  ASSERT_TRUE(program.waitForFinished(20000)) << "F2 did not end the program";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(x.run.TempCopies(), std::vector<std::string>{});
}

}  // namespace
