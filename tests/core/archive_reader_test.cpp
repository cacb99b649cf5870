#include "core/archive_reader.h"

#include <gtest/gtest.h>

#include "core/archive_writer.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"

using namespace remont::core;
using remont::test::PlainFileAccess;
using remont::test::RecordingSink;
using remont::test::TempDir;

namespace {

const std::string kNotFound = std::string("Не найден файл \r\n"_cp);

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder(PlainFileAccess::BookPath(dir.path() / "prog")); }
  void TearDown() override { CloseArchive(); }

  // Writes the archive under book/ and returns its book-form path.
  std::string WriteArchive(const std::string& bytes) {
    return PlainFileAccess::BookPath(dir.Write("book/interface.dat", bytes));
  }
  std::string SampleArchive() {
    TArchiveWriter w;
    w.Add("pages\\a.htm", "<html>A</html>", false);
    w.Add("pic.bmp", std::string("BM\x00\xD7\xFF", 5), true);
    w.Add("dup.txt", "first", false);
    w.Add("Upper.txt", "never", false);
    w.Add("dup.txt", "second", false);
    w.Add("глава.htm"_cp.data(), "cyr", false);
    return w.Finish();
  }
  std::string Load(std::string_view name) { return OpenEntry(name).Bytes(); }

  TempDir dir;
  PlainFileAccess access;
  RecordingSink sink;
};

TEST_F(ArchiveTest, LooksNamesUpAsTheReaderExpects) {
  std::string path = WriteArchive(SampleArchive());
  ASSERT_TRUE(OpenArchive(path));
  EXPECT_EQ(ArchiveCount(), 6);
  EXPECT_EQ(BookFolder(), ExtractFilePath(path));

  struct Case { std::string name, bytes; };
  const Case cases[] = {
      {"pages\\a.htm", "<html>A</html>"},
      {"PAGES\\A.HTM", "<html>A</html>"},          // names are lower-cased first
      {BookFolder() + "pages\\a.htm", "<html>A</html>"},  // full path inside the book folder
      {"dup.txt", "second"},                        // a later entry hides an earlier one
      {"ГЛАВА.HTM"_cp.data(), "cyr"},                // Cyrillic letters too
      {"pic.bmp", std::string("BM\x00\xD7\xFF", 5)},  // unscrambled
  };
  for (const auto& c : cases) EXPECT_EQ(Load(c.name), c.bytes) << c.name;
  EXPECT_EQ(Load("pic.bmp"), Load("pic.bmp"));  // a scrambled entry reads the same twice
  EXPECT_TRUE(sink.messages.empty());

  // An entry stored with upper-case letters is never found; a full path on another drive has
  // the book folder's length cut off and is then not found either.
  std::string otherDrive = "C:\\" + std::string(BookFolder().size(), 'x') + "pages\\a.htm";
  for (const std::string& missing : {std::string("Upper.txt"), otherDrive}) {
    sink.messages.clear();
    EXPECT_EQ(Load(missing), "");
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], kNotFound + missing);
  }
  EXPECT_EQ(FindEntry("upper.txt"), -1);
  EXPECT_EQ(FindEntry("DUP.TXT"), 4);
}

TEST_F(ArchiveTest, EmptyNameGivesEmptyStreamWithoutMessage) {
  ASSERT_TRUE(OpenArchive(WriteArchive(SampleArchive())));
  EXPECT_TRUE(OpenEntry("").Empty());
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(ArchiveTest, FallsBackToLooseFiles) {
  dir.Write("book/loose/page.htm", "loose page");
  dir.Write("prog/extra.txt", "beside the program");
  std::string path = WriteArchive(SampleArchive());
  ASSERT_TRUE(OpenArchive(path));
  EXPECT_EQ(Load("loose/page.htm"), "loose page");
  // Each "..\\" climbs from the book folder itself; text before it is discarded.
  EXPECT_EQ(Load("x\\..\\book\\loose\\page.htm"), "loose page");
  EXPECT_TRUE(EntryExists("pages\\a.htm"));
  EXPECT_TRUE(EntryExists("extra.txt"));          // looked for beside the program
  EXPECT_FALSE(EntryExists("loose\\page.htm"));   // ... not in the book folder
  EXPECT_FALSE(EntryExists("nothing.htm"));
  EXPECT_TRUE(sink.messages.empty());

  CloseArchive();
  EXPECT_EQ(ArchivePath(), "");
  EXPECT_EQ(FindEntry("pages\\a.htm"), -1);
  EXPECT_EQ(Load("loose\\page.htm"), "loose page");  // the book folder survives closing
  EXPECT_EQ(Load("pages\\a.htm"), "");
  EXPECT_EQ(sink.messages, std::vector<std::string>{kNotFound + "pages\\a.htm"});
}

TEST_F(ArchiveTest, DamagedArchivesDoNotOpen) {
  std::string header15 = std::string("BMA") + std::string(4, '\0') + std::string("\x0F\0\0\0", 4) +
                         std::string(4, '\0');
  std::string good = SampleArchive();
  struct Case { std::string name, bytes; bool opens; size_t messages; };
  const Case cases[] = {
      {"empty file", "", true, 0},
      {"header only, directory at the end", header15, false, 1},
      {"1 byte", "B", false, 1},
      {"14 bytes", good.substr(0, 14), false, 1},
      {"wrong signature", "XMA" + good.substr(3), false, 1},
      {"truncated directory", good.substr(0, good.size() - 3), false, 1},
  };
  for (const auto& c : cases) {
    sink.messages.clear();
    EXPECT_EQ(OpenArchive(WriteArchive(c.bytes)), c.opens) << c.name;
    EXPECT_EQ(sink.messages.size(), c.messages) << c.name;
    if (!c.opens) {
      EXPECT_EQ(ArchivePath(), "") << c.name;
    }
    CloseArchive();
  }
  sink.messages.clear();
  OpenArchive(WriteArchive("XMA" + good.substr(3)));
  EXPECT_EQ(sink.messages, std::vector<std::string>{std::string("Неверная сигнатура архива"_cp)});
  EXPECT_FALSE(OpenArchive(PlainFileAccess::BookPath(dir.path() / "none.dat")));
}

TEST_F(ArchiveTest, ScrambledFlagAndEntriesPastTheEnd) {
  TArchiveWriter w;
  w.Add("a", "plain", false);
  w.Add("b", "also", false);
  std::string bytes = w.Finish();
  bytes.back() = 2;  // flag of "b": only 1 means scrambled
  // "c": 10 bytes at offset 20 of a shorter file; "d": claims 4 GB.
  auto entry = [](std::string name, uint32_t size, uint32_t offset) {
    std::string e(1, static_cast<char>(name.size()));
    e += name;
    for (uint32_t v : {size, offset})
      for (int i = 0; i < 4; ++i) e += static_cast<char>((v >> (8 * i)) & 0xFF);
    return e + '\0';
  };
  bytes += entry("c", 10, static_cast<uint32_t>(bytes.size() + 22 - 7));  // 3 bytes short
  bytes += entry("d", 0xFFFFFFFFu, 15);
  ASSERT_TRUE(OpenArchive(WriteArchive(bytes)));
  EXPECT_EQ(Load("b"), "also");
  std::string c = Load("c");
  EXPECT_EQ(c.size(), 10u);
  EXPECT_EQ(c.substr(c.size() - 3), std::string(3, '\0'));
  EXPECT_LE(Load("d").size(), bytes.size());
}

}  // namespace
