// The shell's verbs: what reaches the desktop's opener, the file manager, the print queue and
// started programs.
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/native_path.h"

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
    // The book is the test's folder: the shell opens and starts nothing outside it.
    core::SetProgramFolder(platform::FromNativePath(dir_.path().string()));
  }
  ~ShellTest() override {
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");
    qputenv("PATH", oldPath_);
  }
  std::string Write(const std::string& name, const std::string& text, bool program = false) {
    const std::filesystem::path path = dir_.path() / name;
    std::ofstream(path) << text;
    if (program) std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }
  // Waits for the line a started program writes to a file (its whole line, to the line break).
  static std::string WaitFor(const std::string& path) {
    std::string text;
    QTest::qWaitFor(
        [&] {
          std::ifstream in(path);
          text.assign(std::istreambuf_iterator<char>(in), {});
          return !text.empty() && text.back() == '\n';
        },
        5000);
    return text;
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

// A book names programs and documents; whatever lies outside its folder is neither started nor
// opened, nor is any URL other than a web address.
TEST_F(ShellTest, NothingOutsideTheBookFolderIsOpenedOrStarted) {
  test::TempDir elsewhere;
  const std::string made = (elsewhere.path() / "made").string();
  const std::filesystem::path outsider = elsewhere.path() / "tool.sh";
  std::ofstream(outsider) << "#!/bin/sh\ntouch '" + made + "'\n";
  std::filesystem::permissions(outsider, std::filesystem::perms::owner_all);
  std::ofstream(elsewhere.path() / "doc.pdf") << "%PDF";
  Write("start.desktop", "[Desktop Entry]\nType=Application\nExec=touch " + made + "\n");
  const std::string book = platform::FromNativePath(dir_.path().string());
  const std::string relativeOut =
      core::ProgramFolder() + "..\\" + elsewhere.path().filename().string() + "\\tool.sh";

  for (const std::string& file : {platform::FromNativePath(outsider.string()), relativeOut,
                                  platform::FromNativePath((elsewhere.path() / "doc.pdf").string()),
                                  std::string("file://") + outsider.string(),
                                  std::string("javascript:alert(1)"), book + "\\start.desktop"}) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(platform::ShellOpen(file, "", "open"));
    EXPECT_FALSE(platform::ShowHelpTopic(file, "t"));
  }
  QTest::qWait(300);
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_TRUE(opener_.opened.isEmpty());
  // A relative name is the book's own.
  Write("notes.txt", "n");
  EXPECT_TRUE(platform::ShellOpen("notes.txt", "", "open"));
  ASSERT_EQ(opener_.opened.size(), 1);
  EXPECT_EQ(opener_.opened[0],
            QUrl::fromLocalFile(QString::fromStdString((dir_.path() / "notes.txt").string())));
}

}  // namespace

#include "shell_test.moc"
