// The remont-book tool as a user runs it: pack, list, unpack, and bad archives.
#include <gtest/gtest.h>

#include <QProcess>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "platform/native_file_access.h"
#include "platform/native_path.h"

using namespace remont;
using core::operator""_cp;

namespace {

// Result of one run of the tool: its exit code, whether it exited normally or crashed, and
// everything it wrote to standard output and standard error.
struct ToolRun {
  int exitCode;
  QProcess::ExitStatus status;
  std::string out, err;
};

// Starts the built remont-book from REMONT_BIN_DIR and waits at most 30 seconds; output is read
// only after the wait, so both streams come back whole.
ToolRun Tool(const QStringList& args) {
  QProcess p;
  p.start(QString(REMONT_BIN_DIR) + "/remont-book", args);
  p.waitForFinished(30000);
  return {p.exitCode(), p.exitStatus(), p.readAllStandardOutput().toStdString(),
          p.readAllStandardError().toStdString()};
}

// Hands a filesystem path to QProcess as a QString built from the path's native string.
QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

TEST(RemontBook, PackListUnpackAndReadBack) {
  test::TempDir dir;
  dir.Write("src/Struct_Main.txt", "[main]\ntype=form\ncaption=Ремонт\n");
  dir.Write("src/Страницы/Глава.htm", "\xEF\xBB\xBF<p>Глава</p>");
  dir.Write("src/pic.bin", std::string("\x00\xD7\xFF", 3));
  auto archive = dir.path() / "interface.dat";

  // Text goes in as cp1251, and only names matching struct_*.txt are scrambled; Struct_Main.txt
  // must match despite its capitals.
  ToolRun pack = Tool({"pack", Q(dir.path() / "src"), "-o", Q(archive), "--encode", "cp1251",
                       "--scramble", "struct_*.txt"});
  ASSERT_EQ(pack.exitCode, 0) << pack.err;

  ToolRun list = Tool({"list", Q(archive)});
  EXPECT_EQ(list.exitCode, 0);
  // The listing shows names lower-cased with backslash separators, whatever their case and
  // separators on disk.
  EXPECT_NE(list.out.find("struct_main.txt"), std::string::npos);
  EXPECT_NE(list.out.find("страницы\\глава.htm"), std::string::npos);
  EXPECT_NE(list.out.find("yes"), std::string::npos);
  EXPECT_NE(list.out.find("3 entries"), std::string::npos);

  // Read through the program's own reader: text converted, scripts unscrambled.
  platform::TNativeFileAccess access;
  // The core reader reads through a global file access, so the native one is swapped in here and
  // the previous one is restored after closing, leaving other tests theirs.
  core::TFileAccess* previous = core::SetFileAccess(&access);
  ASSERT_TRUE(core::OpenArchive(platform::FromNativePath(archive.string())));
  // An upper-case name finds the lower-cased entry, and the script comes back unscrambled.
  EXPECT_EQ(core::OpenEntry("STRUCT_MAIN.TXT").Bytes(),
            std::string("[main]\ntype=form\ncaption=Ремонт\n"_cp));
  // The UTF-8 byte order mark written at the start of the page is gone after the conversion to
  // cp1251.
  EXPECT_EQ(core::OpenEntry("Страницы\\Глава.htm"_cp).Bytes(), std::string("<p>Глава</p>"_cp));
  EXPECT_EQ(core::OpenEntry("pic.bin").Bytes(), std::string("\x00\xD7\xFF", 3));  // binary as is
  core::CloseArchive();
  core::SetFileAccess(previous);

  // Unpacking writes the stored lower-case names as real subfolders and keeps the text in cp1251.
  ToolRun unpack = Tool({"unpack", Q(archive), "-o", Q(dir.path() / "out")});
  ASSERT_EQ(unpack.exitCode, 0) << unpack.err;
  EXPECT_EQ(test::ReadFile(dir.path() / "out/struct_main.txt"),
            std::string("[main]\ntype=form\ncaption=Ремонт\n"_cp));
  EXPECT_EQ(test::ReadFile(dir.path() / "out/страницы/глава.htm"), std::string("<p>Глава</p>"_cp));
}

TEST(RemontBook, BadInputIsReportedNeverCrashes) {
  test::TempDir dir;
  dir.Write("src/a.txt", "alpha");
  dir.Write("src/b.txt", "beta");
  auto good = dir.path() / "good.dat";
  ASSERT_EQ(Tool({"pack", Q(dir.path() / "src"), "-o", Q(good)}).exitCode, 0);
  std::string bytes = test::ReadFile(good);

  // Each damaged case starts from the good archive's bytes, so it breaks exactly one thing.
  std::string pastEnd = bytes;
  pastEnd[pastEnd.size() - 5] = '\x7F';  // offset of the last entry far past the end
  std::string escaping = bytes;
  // "..\\bx" has the same five characters as "b.txt", so no length or offset shifts; only the name
  // now climbs out of the output folder.
  escaping.replace(escaping.find("b.txt"), 5, "..\\bx");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"not an archive", "hello, this is not an archive at all"},
      {"truncated directory", bytes.substr(0, bytes.size() - 4)},
      {"entry past the end", pastEnd},
      {"name leaving the folder", escaping},
  };
  for (const auto& c : cases) {
    auto file = dir.Write(std::string(c.name) + ".dat", c.bytes);
    for (const QStringList& args : {QStringList{"list", Q(file)},
                                    QStringList{"unpack", Q(file), "-o", Q(dir.path() / "x")}}) {
      // For the escaping name only unpacking is required to fail; listing it is not checked.
      if (std::string(c.name) == "name leaving the folder" && args[0] == "list") continue;
      ToolRun r = Tool(args);
      // A normal exit shows there was no crash; exit code 1 and a message starting "remont-book:"
      // on standard error are required for every case and command.
      EXPECT_EQ(r.status, QProcess::NormalExit) << c.name;
      EXPECT_EQ(r.exitCode, 1) << c.name << " " << args[0].toStdString();
      EXPECT_NE(r.err.find("remont-book:"), std::string::npos) << c.name;
    }
  }
  // Unpacking into x with the name "..\\bx" would have written bx here; its absence shows nothing
  // was written outside the output folder.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "bx"));
  EXPECT_EQ(Tool({"pack", Q(dir.path() / "none"), "-o", Q(good)}).exitCode, 1);
  EXPECT_EQ(Tool({"frobnicate"}).exitCode, 1);
  ToolRun help = Tool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--scramble"), std::string::npos);
}

}  // namespace
