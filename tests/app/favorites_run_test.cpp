// Favorites outlive the program, even one that is killed: the demo book run as a child process
// under a private X server, favorites added with the reader's keys, the process killed with
// SIGKILL, and a new copy that lists them and adds to them.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QSettings>
#include <QThread>
#include <string>

#include "app/program_run.h"
#include "x_client.h"
#include "xvfb_server.h"

using namespace remont;

namespace {

// Favorite n as the program's settings file holds it (UTF-8); empty when it has none.
std::string Favorite(const test::ProgramRun& run, int n) {
  QSettings store(run.env.value("XDG_CONFIG_HOME") + "/remont/registry.ini", QSettings::IniFormat);
  return store.value("Software/Remont/Demo/favorite_" + QString::number(n)).toString().toStdString();
}

// Waits until favorite n is there; its text.
std::string WaitForFavorite(const test::ProgramRun& run, int n) {
  for (int i = 0; i < 400; ++i) {
    const std::string value = Favorite(run, n);
    if (!value.empty()) return value;
    QThread::msleep(50);
  }
  return {};
}

// Asks the running program to show page, as another program does; waits for its answer.
void ShowPage(const test::ProgramRun& run, const char* page) {
  QProcess send;
  send.setProcessEnvironment(run.env);
  send.start(QString(REMONT_BIN_DIR) + "/remont-send", {"page", page});
  ASSERT_TRUE(send.waitForFinished(30000));
  ASSERT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
}

void Kill(QProcess& program) {
  ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
}

TEST(FavoritesRun, FavoritesOutliveAKilledProgram) {
  test::XvfbServer server;
  if (server.Display().empty()) GTEST_SKIP() << "Xvfb is not installed; the program is not run";
  test::ProgramRun run;
  run.UseDisplay(server.Display());
  test::XClient display(server.Display());
  ASSERT_TRUE(display.Connected());

  QProcess first;
  ASSERT_TRUE(run.Start(first));
  std::vector<unsigned long> windows = display.WaitForWindowsOf(first.processId(), 20000);
  ASSERT_EQ(windows.size(), 1u);
  // A page another program asks for opens the book at its section: Ctrl+D adds it; F6 goes to
  // the next section, added too.
  ShowPage(run, "pages\\dvigatel\\snyatie.htm");
  display.SendCtrlKey(windows.front(), "d");
  display.SendKey(windows.front(), "F6");
  display.SendCtrlKey(windows.front(), "d");
  const std::string second = WaitForFavorite(run, 1);
  const std::string first0 = Favorite(run, 0);
  EXPECT_EQ(second, "Снятие и установка двигателя=html_load*html_see*pages\\dvigatel\\snyatie.htm");
  EXPECT_EQ(first0,
            "Моменты затяжки резьбовых соединений=html_load*html_see*pages\\dvigatel\\momenty.htm");
  Kill(first);
  ASSERT_TRUE(run.WaitForGuard(false, 20000));

  // A new copy has them: the section it adds comes first, the two earlier ones after it.
  QProcess again;
  ASSERT_TRUE(run.Start(again));
  windows = display.WaitForWindowsOf(again.processId(), 20000);
  ASSERT_EQ(windows.size(), 1u);
  ShowPage(run, "pages\\dvigatel\\grm.htm");
  display.SendCtrlKey(windows.front(), "d");
  EXPECT_FALSE(WaitForFavorite(run, 2).empty()) << "the new copy did not add a third";
  EXPECT_EQ(Favorite(run, 1), first0);
  EXPECT_EQ(Favorite(run, 2), second);
  EXPECT_NE(Favorite(run, 0), first0);
  Kill(again);
}

}  // namespace
