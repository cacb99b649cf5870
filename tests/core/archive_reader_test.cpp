#include "core/archive_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>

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

  struct Case {
    std::string name, bytes;
  };
  const Case cases[] = {
      {"pages\\a.htm", "<html>A</html>"},
      {"PAGES\\A.HTM", "<html>A</html>"},                 // names are lower-cased first
      {BookFolder() + "pages\\a.htm", "<html>A</html>"},  // full path inside the book folder
      {"dup.txt", "second"},                              // a later entry hides an earlier one
      {"ГЛАВА.HTM"_cp.data(), "cyr"},                     // Cyrillic letters too
      {"pic.bmp", std::string("BM\x00\xD7\xFF", 5)},      // unscrambled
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
  // ".." parts climb folders; a name may climb out and back into the book.
  EXPECT_EQ(Load("x\\..\\loose\\page.htm"), "loose page");
  EXPECT_EQ(Load("..\\book\\.\\loose\\page.htm"), "loose page");
  EXPECT_TRUE(EntryExists("pages\\a.htm"));
  // EntryExists looks where LoadEntry reads: in the book folder, not beside the program.
  EXPECT_TRUE(EntryExists("loose\\page.htm"));
  EXPECT_TRUE(EntryExists(BookFolder() + "loose\\page.htm"));
  EXPECT_FALSE(EntryExists("extra.txt"));
  EXPECT_FALSE(EntryExists("nothing.htm"));
  EXPECT_TRUE(sink.messages.empty());

  CloseArchive();
  EXPECT_EQ(ArchivePath(), "");
  EXPECT_EQ(FindEntry("pages\\a.htm"), -1);
  EXPECT_EQ(Load("loose\\page.htm"), "loose page");  // the book folder survives closing
  EXPECT_EQ(Load("pages\\a.htm"), "");
  EXPECT_EQ(sink.messages, std::vector<std::string>{kNotFound + "pages\\a.htm"});
}

// Names that leave the book folder read nothing, whatever lies there, and are reported as missing.
TEST_F(ArchiveTest, NamesOutsideTheBookFolderAreMissing) {
  dir.Write("prog/extra.txt", "beside the program");
  dir.Write("secret.txt", "outside");
  ASSERT_TRUE(OpenArchive(WriteArchive(SampleArchive())));
  const std::string top = PlainFileAccess::BookPath(dir.path());
  for (const std::string& name :
       {std::string("..\\secret.txt"), std::string("../secret.txt"),
        std::string("loose\\..\\..\\secret.txt"), std::string("..\\prog\\extra.txt"),
        top + "\\secret.txt", top + "\\book\\..\\secret.txt", std::string("file:\\secret.txt"),
        std::string("Z:secret.txt"), std::string("C:\\secret.txt"),
        std::string("loose\0\\..\\..\\secret.txt", 23)}) {
    SCOPED_TRACE(name);
    sink.messages.clear();
    EXPECT_FALSE(EntryExists(name));
    EXPECT_EQ(Load(name), "");
    EXPECT_EQ(sink.messages, std::vector<std::string>{kNotFound + name});
  }
}

// The header of an archive whose directory starts at dirOffset.
std::string Header(uint32_t dirOffset) {
  std::string h = std::string("BMA") + std::string(4, '\0');
  for (int i = 0; i < 4; ++i) h += static_cast<char>((dirOffset >> (8 * i)) & 0xFF);
  return h + std::string(4, '\0');
}

// Peak resident memory of this process so far, in bytes.
long PeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;
}

TEST_F(ArchiveTest, DamagedArchivesDoNotOpen) {
  const std::string good = SampleArchive();
  const std::string signature = std::string("Неверная сигнатура архива"_cp);
  enum Says { Nothing, Signature, InitError };
  struct Case {
    std::string name, bytes;
    bool opens;
    Says says;
  };
  const Case cases[] = {
      {"empty file", "", true, Nothing},
      // However short, a file without the signature is told apart the same way.
      {"1 byte", "B", false, Signature},
      {"2 bytes of the signature", "BM", false, Signature},
      {"3 bytes, not the signature", "XMA", false, Signature},
      {"14 bytes, not the signature", "XMA" + good.substr(3, 11), false, Signature},
      {"wrong signature", "XMA" + good.substr(3), false, Signature},
      {"only the signature", "BMA", false, InitError},
      {"14 bytes of a good archive", good.substr(0, 14), false, InitError},
      {"header only, directory at the end", Header(15), false, InitError},
      {"directory offset past the end", Header(0xFFFFFFFFu) + "x", false, InitError},
      {"truncated directory", good.substr(0, good.size() - 3), false, InitError},
  };
  for (const auto& c : cases) {
    sink.messages.clear();
    const std::string path = WriteArchive(c.bytes);
    EXPECT_EQ(OpenArchive(path), c.opens) << c.name;
    std::vector<std::string> expected;
    if (c.says == Signature) expected = {signature};
    if (c.says == InitError) expected = {std::string("Ошибка иницилизации архива\r\n"_cp) + path};
    EXPECT_EQ(sink.messages, expected) << c.name;
    if (!c.opens) {
      EXPECT_EQ(ArchivePath(), "") << c.name;
    }
    CloseArchive();
  }
  EXPECT_FALSE(OpenArchive(PlainFileAccess::BookPath(dir.path() / "none.dat")));
}

// The directory runs from its offset to the end of the file, so a header pointing at offset 15
// of a large file makes the whole file a directory. Such a file is walked once in chunks and
// refused with the archive's message, without memory in proportion to its size; a sound one
// gets exactly as many entries as its bytes hold.
TEST_F(ArchiveTest, DirectoriesAsLargeAsTheFile) {
  struct Case {
    std::string name;
    std::uintmax_t size;
    bool opens;
    int count;
  };
  const std::uintmax_t zeroEntries = 100000;  // a zero byte starts a nameless 10-byte entry
  const Case cases[] = {
      {"128 MB of zeros, last entry cut short", 15 + 10 * ((std::uintmax_t{1} << 27) / 10) + 3,
       false, 0},
      {"1 MB of nameless entries", 15 + 10 * zeroEntries, true, static_cast<int>(zeroEntries)},
      // Whole entries up to the end, but more of them than any book has: refused at once
      // instead of keeping 30 million entries.
      {"300 MB of nameless entries", 15 + 10 * std::uintmax_t{30'000'000}, false, 0},
  };
  for (const auto& c : cases) {
    sink.messages.clear();
    // A sparse file: only the header is written, the rest reads as zeros and takes no disk.
    auto file = dir.Write("book/interface.dat", Header(15));
    std::filesystem::resize_file(file, c.size);
    const std::string path = PlainFileAccess::BookPath(file);
    const long before = PeakMemory();
    EXPECT_EQ(OpenArchive(path), c.opens) << c.name;
    EXPECT_LT(PeakMemory() - before, 32L << 20) << c.name;
    EXPECT_EQ(ArchiveCount(), c.count) << c.name;
    if (c.opens) {
      EXPECT_TRUE(sink.messages.empty()) << c.name;
    } else {
      EXPECT_EQ(sink.messages,
                std::vector<std::string>{std::string("Ошибка иницилизации архива\r\n"_cp) + path})
          << c.name;
    }
    CloseArchive();
  }
}

// A directory of over 16 MB is read in chunks, entries straddling the chunk boundaries.
TEST_F(ArchiveTest, LargeDirectoryKeepsEveryEntry) {
  const int n = 70000;  // entries of 265 bytes: 18.5 MB of directory
  auto name = [](int i) {
    std::string s = "pages\\" + std::to_string(i) + ".htm";
    return s + std::string(255 - s.size(), 'x');
  };
  TArchiveWriter w;
  for (int i = 0; i < n; ++i) w.Add(name(i), std::to_string(i), i % 2 == 1);
  ASSERT_TRUE(OpenArchive(WriteArchive(w.Finish())));
  ASSERT_EQ(ArchiveCount(), n);
  int misplaced = 0;
  for (int i = 0; i < n; ++i) misplaced += FindEntry(name(i)) != i;
  EXPECT_EQ(misplaced, 0);
  for (int i : {0, 3956, 3957, n - 1}) EXPECT_EQ(Load(name(i)), std::to_string(i)) << i;
  EXPECT_TRUE(sink.messages.empty());
}

// Entry names point into a buffer that moves with the directory into the open archive; one
// small enough for a string's inline storage must keep them valid.
TEST_F(ArchiveTest, ShortNamesSurviveStoring) {
  TArchiveWriter w;
  w.Add("a", "one", false);
  ASSERT_TRUE(OpenArchive(WriteArchive(w.Finish())));
  EXPECT_EQ(Load("A"), "one");
  EXPECT_TRUE(sink.messages.empty());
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
