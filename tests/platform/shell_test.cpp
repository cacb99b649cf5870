// The shell's verbs: what reaches the desktop's opener, the file manager, the print queue and
// started programs.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "core/test_support.h"
#include "platform/native_path.h"
#include "platform/shell.h"

using namespace remont;

namespace {

// Stands in for the desktop: records the addresses it is asked to open.
class TOpener : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    QDesktopServices::setUrlHandler("file", &opener_, "Open");
    QDesktopServices::setUrlHandler("https", &opener_, "Open");
    oldPath_ = qgetenv("PATH");
  }
  ~ShellTest() override {
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");
    qputenv("PATH", oldPath_);
  }
  std::string Write(const std::string& name, const std::string& text, bool program = false) {
    const std::filesystem::path path = dir_.path() / name;
    std::ofstream(path) << text;
    if (program)
      std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }
  // Waits for a file a started program writes.
  static std::string WaitFor(const std::string& path) {
    QElapsedTimer timer;
    timer.start();
    while (!std::filesystem::exists(path) && timer.elapsed() < 5000) QTest::qWait(20);
    QTest::qWait(50);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test::TempDir dir_;
  TOpener opener_;
  QByteArray oldPath_;
};

TEST_F(ShellTest, VerbsReachTheOpenerTheFileManagerOrThePrintQueue) {
  const std::string doc = Write("manual.pdf", "%PDF");
  const std::string bookDoc = platform::FromNativePath(doc);

  platform::ShellOpen(bookDoc, "", "open");
  platform::ShellOpen(bookDoc, "-x", "edit");
  platform::ShellOpen(bookDoc, "", "explore");
  platform::ShellOpen("https://example.org/a", "", "open");
  ASSERT_EQ(opener_.opened.size(), 4);
  EXPECT_EQ(opener_.opened[0], QUrl::fromLocalFile(QString::fromStdString(doc)));
  EXPECT_EQ(opener_.opened[1], opener_.opened[0]);
  EXPECT_EQ(opener_.opened[2], QUrl::fromLocalFile(QString::fromStdString(dir_.path().string())));
  EXPECT_EQ(opener_.opened[3], QUrl("https://example.org/a"));

  // "print" gives the document and the parameters to the print queue.
  const std::string log = (dir_.path() / "lp.log").string();
  Write("lp", "#!/bin/sh\nprintf '%s\\n' \"$*\" > '" + log + "'\n", true);
  qputenv("PATH", dir_.path().string().c_str());
  platform::ShellOpen(bookDoc, "-n 2", "print");
  EXPECT_EQ(WaitFor(log), "-n 2 " + doc + "\n");
  EXPECT_EQ(opener_.opened.size(), 4);
}

TEST_F(ShellTest, ProgramsStartWithTheirParametersWhateverTheVerb) {
  const std::string log = (dir_.path() / "args.log").string();
  const std::string program =
      Write("tool.sh", "#!/bin/sh\necho \"$1|$2|$(pwd)\" > '" + log + "'\n", true);
  platform::ShellOpen(platform::FromNativePath(program), "\"two words\" three", "runas");
  EXPECT_EQ(WaitFor(log), "two words|three|" + dir_.path().string() + "\n");
  EXPECT_TRUE(opener_.opened.isEmpty());
}

}  // namespace

#include "shell_test.moc"
