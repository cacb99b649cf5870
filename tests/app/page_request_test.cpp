// Page requests from another program: the main window's handling of each kind, and the real
// program answering remont-send under a private X server.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/frm_main.h"
#include "app/program_run.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "platform/native_file_access.h"
#include "ui/window/sk_notebook.h"

// Xlib last: its macros (None, Bool, Status) clash with Qt and GoogleTest headers.
#include <X11/Xlib.h>

using namespace remont;
using core::operator""_cp;

namespace {

TEST(PageRequest, EachKindAsTheMainWindowHandlesIt) {
  platform::InitPlatform();
  test::RecordingSink sink;
  app::TfrmMain main;
  ASSERT_EQ(main.Pages()->PageIndex(), 0);  // the main menu
  std::vector<std::string> shown, printed;
  std::vector<std::uint64_t> replies;
  main.OnShowPage = [&](const std::string& file) {
    shown.push_back(file);
    if (file == "missing.htm") throw std::runtime_error("Не найден файл missing.htm"_cp.data());
  };
  main.OnPrintPicture = [&](const std::string& file) { printed.push_back(file); };
  const auto reply = [&](std::uint64_t window) { replies.push_back(window); };

  main.WMCopyData(2, "a.htm", 0, reply);    // unknown kind: nothing at all
  main.WMCopyData(1, "pic.bmp", 0, reply);  // a picture: printed, no answer, no page change
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(printed, std::vector<std::string>{"pic.bmp"});
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(main.Pages()->PageIndex(), 0);

  const std::string name = std::string("Глава\\стр.htm"_cp);
  main.WMCopyData(0, name, 0, reply);  // a page: the page view, the page, the answer
  EXPECT_EQ(main.Pages()->PageIndex(), 1);
  EXPECT_EQ(shown, std::vector<std::string>{name});
  EXPECT_EQ(replies, std::vector<std::uint64_t>{static_cast<std::uint64_t>(main.winId())});

  // A page that cannot be shown: its error is shown in a box that does not wait for the reader,
  // nobody is answered. Twenty more such requests are only counted while the box is open, and
  // one box tells how many when it is closed.
  main.WMCopyData(0, "missing.htm", 0, reply);
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_TRUE(sink.messages.empty());
  QMessageBox* box = main.RequestMessages().Box();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), QString::fromUtf8("Не найден файл missing.htm"));
  for (int i = 0; i < 20; ++i) main.WMCopyData(0, "missing.htm", 0, reply);
  EXPECT_EQ(main.RequestMessages().Box(), box);
  EXPECT_EQ(main.RequestMessages().Skipped(), 20);
  box->button(QMessageBox::Yes)->click();
  QMessageBox* count = main.RequestMessages().Box();
  ASSERT_NE(count, nullptr);
  EXPECT_NE(count, box);
  EXPECT_TRUE(count->text().endsWith(": 20")) << count->text().toStdString();
  count->button(QMessageBox::Ok)->click();
  EXPECT_EQ(main.RequestMessages().Box(), nullptr);
  // Messages of the reader's own actions still wait for the reader as before.
  EXPECT_TRUE(sink.messages.empty());
}

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
};

ToolRun Send(const QProcessEnvironment& env, const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QString(REMONT_BIN_DIR) + "/remont-send", args);
  p.waitForFinished(30000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// Waits for an event of type on the test's own window.
bool WaitForEvent(Display* dpy, Window w, int type) {
  for (int i = 0; i < 400; ++i) {
    XEvent ev;
    if (XCheckTypedWindowEvent(dpy, w, type, &ev)) return true;
    QThread::msleep(25);
  }
  return false;
}

TEST(PageRequest, RemontSendReachesTheRunningProgram) {
  test::DisplayedRun run;
  if (!run.HasDisplay()) GTEST_SKIP() << "Xvfb is not installed; the program is not run";
  test::XClient& display = run.Display();

  // No copy runs: remont-send says so.
  ToolRun none = Send(run.env, {"page", "x.htm"});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_NE(none.err.find("no remont is running"), std::string::npos) << none.err;

  QProcess program;
  const unsigned long window = run.StartWithWindow(program);
  ASSERT_NE(window, 0u);

  // A page of the demo book: shown, and the answer names the program's main window.
  ToolRun page = Send(run.env, {"page", "pages\\elektro\\pusk.htm"});
  EXPECT_EQ(page.exitCode, 0) << page.err;
  EXPECT_NE(page.out.find("reply 1690, main window " + std::to_string(window)), std::string::npos)
      << page.out;

  // A picture: the asking program's window is hidden while it prints, then shown again.
  Display* dpy = XOpenDisplay(run.DisplayName().c_str());
  ASSERT_NE(dpy, nullptr);
  Window own = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 50, 50, 0, 0, 0);
  XSelectInput(dpy, own, StructureNotifyMask);
  XMapWindow(dpy, own);
  ASSERT_TRUE(WaitForEvent(dpy, own, MapNotify));
  ToolRun picture = Send(run.env, {"--window", QString::number(own), "picture", "pic.bmp"});
  EXPECT_EQ(picture.exitCode, 0) << picture.err;
  EXPECT_TRUE(WaitForEvent(dpy, own, UnmapNotify)) << "the window was not hidden";
  // The print preview asks the reader now (or says that the machine has no printer); the
  // asking program's window comes back when that window is closed.
  std::vector<unsigned long> asked;
  for (int i = 0; i < 400 && asked.empty(); ++i) {
    asked = display.WindowsOf(program.processId(), "DIALOG");
    for (unsigned long w : display.WindowsOf(program.processId(), "NORMAL"))
      if (w != window) asked.push_back(w);
    if (asked.empty()) QThread::msleep(25);
  }
  ASSERT_FALSE(asked.empty()) << "the print preview did not open";
  display.SendClose(asked.front());
  EXPECT_TRUE(WaitForEvent(dpy, own, MapNotify)) << "the window was not shown again";
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(dpy, own, &attributes));
  EXPECT_EQ(attributes.map_state, IsViewable);
  XCloseDisplay(dpy);

  // Names that cannot travel are refused before anything is sent.
  EXPECT_EQ(Send(run.env, {"page", QString(275, 'a')}).exitCode, 1);
  EXPECT_EQ(Send(run.env, {"page", "日本.htm"}).exitCode, 1);

  display.SendClose(window);
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 0);
  ToolRun after = Send(run.env, {"page", "x.htm"});
  EXPECT_EQ(after.exitCode, 2);
  EXPECT_NE(after.err.find("no remont is running"), std::string::npos) << after.err;
}

TEST(PageRequest, NoProgramCanBlockTheChannel) {
  test::DisplayedRun run;
  if (!run.HasDisplay()) GTEST_SKIP() << "Xvfb is not installed; the program is not run";
  test::XClient& display = run.Display();
  QProcess program;
  const unsigned long window = run.StartWithWindow(program);
  ASSERT_NE(window, 0u);

  // Sixteen connections of one program that say nothing: four are kept for a while, the rest
  // are turned away at once.
  const QString socket = run.env.value("XDG_RUNTIME_DIR") + "/ТЕК.socket";
  std::vector<std::unique_ptr<QLocalSocket>> idle;
  for (int i = 0; i < 16; ++i) {
    idle.push_back(std::make_unique<QLocalSocket>());
    idle.back()->connectToServer(socket);
    ASSERT_TRUE(idle.back()->waitForConnected(5000));
  }
  auto connected = [&] {
    return std::count_if(idle.begin(), idle.end(),
                         [](const auto& s) { return s->state() == QLocalSocket::ConnectedState; });
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return connected() == 4; }, 10000));

  // Twenty programs at once asking for pages the book does not have: none of them is answered,
  // and they leave one message box open, not twenty.
  std::vector<std::unique_ptr<QProcess>> senders;
  for (int i = 0; i < 20; ++i) {
    senders.push_back(std::make_unique<QProcess>());
    senders.back()->setProcessEnvironment(run.env);
    senders.back()->start(QString(REMONT_BIN_DIR) + "/remont-send",
                          {"--timeout", "5", "page", "pages\\none" + QString::number(i) + ".htm"});
  }
  for (auto& sender : senders) {
    ASSERT_TRUE(sender->waitForFinished(30000));
    EXPECT_EQ(sender->exitCode(), 3) << sender->readAllStandardError().toStdString();
  }
  std::vector<unsigned long> boxes;
  for (unsigned long w : display.WindowsOf(program.processId(), "DIALOG")) boxes.push_back(w);
  for (unsigned long w : display.WindowsOf(program.processId(), "NORMAL"))
    if (w != window) boxes.push_back(w);
  EXPECT_EQ(boxes.size(), 1u);

  // The channel still answers a page the book has, while the box is open.
  ToolRun page = Send(run.env, {"page", "pages\\elektro\\pusk.htm"});
  EXPECT_EQ(page.exitCode, 0) << page.err;
  // The idle connections are dropped in a few seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return connected() == 0; }, 15000));

  display.SendClose(window);
  ASSERT_TRUE(program.waitForFinished(20000));
}

TEST(PageRequest, RemontSendGivesUpWhenNoAnswerComes) {
  // Something listens where the program would, and never answers.
  test::TempDir runtime;
  std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
  QLocalServer silent;
  ASSERT_TRUE(silent.listen(QString::fromStdString((runtime.path() / "ТЕК.socket").string())));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
  ToolRun late = Send(env, {"--timeout", "1", "page", "x.htm"});
  EXPECT_EQ(late.exitCode, 3);
  EXPECT_NE(late.err.find("did not answer within 1 s"), std::string::npos) << late.err;
}

}  // namespace
