// The settings store: read once and kept, every change one atomic step, a batch of changes one
// step, another copy's changes seen and kept, a damaged file reported once and replaced.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/cp1251.h"
#include "core/test_support.h"

using namespace remont;
using core::operator""_cp;
using platform::TRegistry;

namespace {

const std::string kKey = "Software\\Remont\\Demo";

// The file as another program (or an older copy) sees it. Read from a copy: this process's own
// reader keeps what it read of a file that has kept its size and time to the millisecond.
QString InFile(const std::string& name, const std::string& key = "Software/Remont/Demo/") {
  static int copies = 0;
  const auto copy = std::filesystem::path(TRegistry::FilePath()).parent_path().parent_path() /
                    ("copy" + std::to_string(++copies) + ".ini");
  std::filesystem::copy_file(TRegistry::FilePath(), copy);
  const QString value = QSettings(QString::fromStdString(copy.string()), QSettings::IniFormat)
                            .value(QString::fromStdString(key + name))
                            .toString();
  std::filesystem::remove(copy);
  return value;
}

TEST(Registry, ABatchIsWrittenInOneStep) {
  test::TempConfigHome home;
  ASSERT_TRUE(TRegistry::WriteString(kKey, "favorite_0", "old=a.htm"));
  {
    TRegistry::TBatch batch;
    for (int i = 0; i < 20; ++i)
      EXPECT_TRUE(TRegistry::WriteString(kKey, "favorite_" + std::to_string(i),
                                         "Раздел "_cp.data() + std::to_string(i)));
    EXPECT_TRUE(TRegistry::DeleteValue(kKey, "favorite_19"));
    // Read back at once in this program; the file still holds the state before the batch.
    EXPECT_EQ(TRegistry::ReadString(kKey, "favorite_3"), std::string("Раздел 3"_cp));
    EXPECT_FALSE(TRegistry::ValueExists(kKey, "favorite_19"));
    EXPECT_EQ(InFile("favorite_0"), "old=a.htm");
    EXPECT_TRUE(InFile("favorite_1").isEmpty());
    {
      TRegistry::TBatch inner;  // a nested batch leaves the writing to the outer one
      TRegistry::WriteString(kKey, "favorite_18", "last");
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(InFile("favorite_18").isEmpty());
    EXPECT_TRUE(batch.Commit());
  }
  EXPECT_EQ(InFile("favorite_0"), QString::fromUtf8("Раздел 0"));
  EXPECT_EQ(InFile("favorite_18"), "last");
  EXPECT_TRUE(InFile("favorite_19").isNull());
  // Nothing is left beside the file.
  const auto folder = std::filesystem::path(TRegistry::FilePath()).parent_path();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(Registry, AnotherCopysChangesAreSeenAndKept) {
  test::TempConfigHome home;
  ASSERT_TRUE(TRegistry::WriteString(kKey, "mine", "1"));
  {
    QSettings other(QString::fromStdString(TRegistry::FilePath()), QSettings::IniFormat);
    other.setValue("Software/Other/Book/theirs", "2");
    other.setValue("Software/Other/Book/padding", QString(100, 'x'));  // the file's size changes
  }
  EXPECT_EQ(TRegistry::ReadString("Software\\Other\\Book", "theirs"), "2");
  // A batch begun before another copy writes lays its changes over the other copy's file.
  TRegistry::TBatch batch;
  TRegistry::WriteString(kKey, "mine", "3");
  {
    QSettings other(QString::fromStdString(TRegistry::FilePath()), QSettings::IniFormat);
    other.setValue("Software/Other/Book/later", "4");
  }
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(InFile("mine"), "3");
  EXPECT_EQ(InFile("theirs", "Software/Other/Book/"), "2");
  EXPECT_EQ(InFile("later", "Software/Other/Book/"), "4");
}

TEST(Registry, ADamagedFileIsReportedOnceAndReplacedKeepingWhatCouldBeRead) {
  test::TempConfigHome home;
  test::RecordingSink sink;
  // Good values among binary junk and a value far longer than any the program writes, in a
  // file of 33 MB.
  std::string junk;
  junk += "[Software]\nRemont\\Demo\\favorite_0=kept=a.htm\n";
  junk += "[[[\x01\xFF\n=\n";
  junk += "Remont\\Demo\\huge=" + std::string(200000, 'h') + "\n";
  while (junk.size() < (33u << 20)) junk += std::string("\x00\xFE\x13junk line\n", 13);
  junk += "[Software]\nRemont\\Demo\\favorite_1=also=b.htm\n";
  test::TempDir scratch;
  const auto file = scratch.Write("x", junk);
  std::filesystem::create_directories(std::filesystem::path(TRegistry::FilePath()).parent_path());
  std::filesystem::copy_file(file, TRegistry::FilePath());

  EXPECT_EQ(TRegistry::ReadString(kKey, "favorite_0"), "kept=a.htm");
  EXPECT_EQ(TRegistry::ReadString(kKey, "favorite_1"), "also=b.htm");
  EXPECT_FALSE(TRegistry::ValueExists(kKey, "huge"));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].find(TRegistry::FilePath()), std::string::npos);
  // Twenty changes read the file no more and say nothing more; the first replaces it.
  for (int i = 2; i < 22; ++i)
    ASSERT_TRUE(TRegistry::WriteString(kKey, "favorite_" + std::to_string(i), "v"));
  EXPECT_EQ(sink.messages.size(), 1u);
  EXPECT_LT(std::filesystem::file_size(TRegistry::FilePath()), 4096u);
  EXPECT_EQ(InFile("favorite_0"), "kept=a.htm");
  EXPECT_EQ(InFile("favorite_1"), "also=b.htm");
  EXPECT_EQ(InFile("favorite_21"), "v");
}

TEST(Registry, AWriteThatFailsKeepsTheValueForThisRun) {
  test::TempConfigHome home;
  // Where the settings folder should be lies a file: nothing can be written.
  const auto folder = std::filesystem::path(TRegistry::FilePath()).parent_path();
  { std::ofstream(folder.string()) << "in the way"; }
  EXPECT_FALSE(TRegistry::WriteString(kKey, "a", "2"));
  EXPECT_EQ(TRegistry::ReadString(kKey, "a"), "2");
  std::filesystem::remove(folder);
  EXPECT_TRUE(TRegistry::WriteString(kKey, "b", "3"));
  EXPECT_EQ(InFile("a"), "2");
  EXPECT_EQ(InFile("b"), "3");
}

}  // namespace
