// Favorites outlive the program, even one that is killed: the demo book run as a child process
// under a private X server, favorites added with the reader's keys, the process killed with
// SIGKILL, and a new copy that lists them and adds to them; and a program killed at random
// moments while it saves a change keeps the list before the change or the one after it.
#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/program_run.h"

using namespace remont;

namespace {

// The favorites as the program's settings file holds them (UTF-8), favorite_0 first; read from a
// copy, since this process's own reader keeps what it read of a file whose size and time to the
// millisecond are unchanged.
std::vector<std::string> Favorites(const test::ProgramRun& run) {
  const QString file = run.env.value("XDG_CONFIG_HOME") + "/remont/registry.ini";
  static int copies = 0;
  const QString copy = run.env.value("XDG_CONFIG_HOME") + "/copy" + QString::number(++copies);
  QFile::copy(file, copy);
  std::vector<std::string> list;
  {
    QSettings store(copy, QSettings::IniFormat);
    for (int n = 0; n < 20; ++n)
      list.push_back(store.value("Software/Remont/Demo/favorite_" + QString::number(n))
                         .toString()
                         .toStdString());
  }
  QFile::remove(copy);
  return list;
}

// Favorite n; empty when it has none.
std::string Favorite(const test::ProgramRun& run, int n) {
  return Favorites(run)[static_cast<std::size_t>(n)];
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
  test::DisplayedRun run;
  if (!run.HasDisplay()) GTEST_SKIP() << "Xvfb is not installed; the program is not run";
  test::XClient& display = run.Display();

  QProcess first;
  unsigned long window = run.StartWithWindow(first);
  ASSERT_NE(window, 0u);
  // A page another program asks for opens the book at its section: Ctrl+D adds it; F6 goes to
  // the next section, added too.
  ShowPage(run, "pages\\dvigatel\\snyatie.htm");
  display.SendCtrlKey(window, "d");
  display.SendKey(window, "F6");
  display.SendCtrlKey(window, "d");
  const std::string second = WaitForFavorite(run, 1);
  const std::string first0 = Favorite(run, 0);
  EXPECT_EQ(second, "Снятие и установка двигателя=html_load*html_see*pages\\dvigatel\\snyatie.htm");
  EXPECT_EQ(first0,
            "Моменты затяжки резьбовых соединений=html_load*html_see*pages\\dvigatel\\momenty.htm");
  Kill(first);
  ASSERT_TRUE(run.WaitForGuard(false, 20000));

  // A new copy has them: the section it adds comes first, the two earlier ones after it.
  QProcess again;
  window = run.StartWithWindow(again);
  ASSERT_NE(window, 0u);
  ShowPage(run, "pages\\dvigatel\\grm.htm");
  display.SendCtrlKey(window, "d");
  EXPECT_FALSE(WaitForFavorite(run, 2).empty()) << "the new copy did not add a third";
  EXPECT_EQ(Favorite(run, 1), first0);
  EXPECT_EQ(Favorite(run, 2), second);
  EXPECT_NE(Favorite(run, 0), first0);
  Kill(again);
}

TEST(FavoritesRun, AKillWhileAChangeIsSavedLosesNothingSavedBefore) {
  test::DisplayedRun run;
  if (!run.HasDisplay()) GTEST_SKIP() << "Xvfb is not installed; the program is not run";
  test::XClient& display = run.Display();
  // Sixteen different sections: an entry already in the list is not added again.
  const char* const pages[] = {
      "pages\\dvigatel\\momenty.htm",      "pages\\dvigatel\\snyatie.htm",
      "pages\\dvigatel\\obshchie.htm",     "pages\\elektro\\pusk.htm",
      "pages\\elektro\\generator.htm",     "pages\\elektro\\akkumulyator.htm",
      "pages\\elektro\\osveshchenie.htm",  "pages\\elektro\\zazhiganie.htm",
      "pages\\hodovaya\\amortizatory.htm", "pages\\hodovaya\\kolesa.htm",
      "pages\\hodovaya\\perednyaya.htm",   "pages\\hodovaya\\zadnyaya.htm",
      "pages\\korobka\\razborka.htm",      "pages\\korobka\\ustroystvo.htm",
      "pages\\kuzov\\dveri.htm",           "pages\\kuzov\\okraska.htm",
  };
  std::mt19937 random(20261213);
  std::vector<std::string> saved(20);  // the list after the last change known to be complete
  int page = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    QProcess program;
    const unsigned long window = run.StartWithWindow(program);
    ASSERT_NE(window, 0u);
    // One change that completes: a section moves to the top of the list.
    ShowPage(run, pages[page++]);
    display.SendCtrlKey(window, "d");
    for (int i = 0; i < 400 && Favorites(run) == saved; ++i) QThread::msleep(25);
    ASSERT_NE(Favorites(run), saved) << "the change was not saved";
    saved = Favorites(run);
    // Another, and the program killed while it may be saving it.
    ShowPage(run, pages[page++]);
    display.SendCtrlKey(window, "d");
    QThread::usleep(std::uniform_int_distribution<int>(0, 40000)(random));
    Kill(program);
    ASSERT_TRUE(run.WaitForGuard(false, 20000));
    // Either the list before the change, or the new section on top of it; never a mix.
    const std::vector<std::string> now = Favorites(run);
    if (now != saved) {
      const std::vector<std::string> shifted(now.begin() + 1, now.end());
      std::vector<std::string> expected = saved;
      // The section may have been in the list already: it then leaves its old place.
      const auto again = std::find(expected.begin(), expected.end(), now[0]);
      if (again != expected.end()) {
        expected.erase(again);
        expected.push_back({});
      }
      expected.resize(shifted.size());  // a full list loses its oldest
      EXPECT_EQ(shifted, expected);
      saved = now;
    }
  }
}

}  // namespace
