/*
 * Checks conversion between "Z:\" book paths in cp1251 and native paths, lookup of loose files
 * whatever their letter case, and reading loose entries through the archive reader when the
 * archive file is missing.
 */
#include "platform/native_path.h"

#include <gtest/gtest.h>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/native_file_access.h"

using namespace remont;
using namespace remont::platform;
using core::operator""_cp;

TEST(NativePath, ConvertsBetweenBookAndNativeForms) {
  EXPECT_EQ(ToNativePath("Z:\\opt\\books\\x.htm"), "/opt/books/x.htm");
  EXPECT_EQ(ToNativePath(std::string("Z:\\книги\\"_cp)), "/книги/");
  // A drive other than Z: has no native form and gives an empty string.
  EXPECT_EQ(ToNativePath("C:\\windows\\x"), "");
  EXPECT_EQ(FromNativePath("/opt/books/x.htm"), "Z:\\opt\\books\\x.htm");
  EXPECT_EQ(FromNativePath("/книги"), std::string("Z:\\книги"_cp));
}

TEST(NativePath, FindsLooseFilesInAnyCase) {
  test::TempDir dir;
  dir.Write("Book/Pages/Глава.HTM", "x");
  std::string base = dir.path().string();
  EXPECT_EQ(FindNoCase(base + "/book/pages/глава.htm"), base + "/Book/Pages/Глава.HTM");
  EXPECT_EQ(FindNoCase(base + "/Book/Pages/Глава.HTM"), base + "/Book/Pages/Глава.HTM");
  EXPECT_EQ(FindNoCase(base + "/book/none.htm"), "");

  // Through the program's file access, the archive reader finds lower-cased loose names.
  TNativeFileAccess access;
  // SetFileAccess returns the access it replaces, which is restored at the end; EXPECT failures do
  // not return early, so the restore still runs.
  core::TFileAccess* previous = core::SetFileAccess(&access);
  core::SetProgramFolder(FromNativePath(base + "/Book"));
  // Closing first keeps an archive opened by an earlier test from answering these lookups.
  core::CloseArchive();
  core::OpenArchive(FromNativePath(base + "/Book/interface.dat"));  // missing: loose files only
  // Both the upper-case folder with a backslash and the lower-case name with a slash resolve to
  // the same loose file.
  EXPECT_EQ(core::OpenEntry("PAGES\\ГЛАВА.htm"_cp).Bytes(), "x");
  EXPECT_TRUE(core::EntryExists("pages/глава.htm"_cp));
  core::SetFileAccess(previous);
}
