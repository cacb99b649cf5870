// Book names: normalising, keeping names inside the book folder, escapes and URL schemes.
#include "core/book_path.h"

#include <gtest/gtest.h>

#include <random>

#include "core/cp1251.h"
#include "core/str_utils.h"

using namespace remont::core;

namespace {

TEST(BookPath, NormalizePathTakesOutDotsAndDoubledSeparators) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Z:\\book\\pages\\..\\pic.gif", "Z:\\book\\pic.gif"},
      {"Z:/book/./pages//a.htm", "Z:\\book\\pages\\a.htm"},
      {"Z:\\..\\..\\a", "Z:\\a"},  // never above the drive
      {"Z:\\book\\", "Z:\\book\\"},
      {"Z:", "Z:\\"},
      {"a\\..\\..\\b", "..\\b"},  // a relative name keeps what climbs above its start
      {"\\a\\b", "a\\b"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
  // Resolved as the path rules resolve it, then normalised.
  EXPECT_EQ(ResolveBookPath("..\\Risunki\\.\\Krasny.BMP", "Z:\\book\\Glava1\\"),
            "Z:\\book\\Risunki\\Krasny.BMP");
  EXPECT_EQ(ResolveBookPath("\\Risunki\\a.gif", "Z:\\book\\"), "Z:\\book\\Risunki\\a.gif");
}

TEST(BookPath, OnlyNamesInsideTheBookFolderHaveABookName) {
  const std::string book = "Z:\\opt\\Book\\";
  struct {
    std::string in;
    const char* out;  // nullptr: not a book file
  } cases[] = {
      {"pages\\a.htm", "pages\\a.htm"},
      {"pages/sub/../a.htm", "pages\\a.htm"},
      {"z:\\OPT\\book\\pages\\a.htm", "pages\\a.htm"},  // letter case of the folder ignored
      {"..\\Book\\a.htm", "a.htm"},                     // out and back in
      {"\\\\server\\a.htm", "server\\a.htm"},
      {"..\\a.htm", nullptr},
      {"..\\..\\..\\etc\\passwd", nullptr},
      {"Z:\\etc\\passwd", nullptr},
      {"Z:\\opt\\Book2\\a.htm", nullptr},  // a folder whose name only starts like the book's
      {"C:\\opt\\Book\\a.htm", nullptr},
      {"file:\\\\\\etc\\passwd", nullptr},
      {"pages\\", nullptr},
      {"", nullptr},
      {std::string("a\0..\\b", 6), nullptr},
      {"a\tb", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> got = BookRelativeName(c.in, book);
    if (c.out)
      EXPECT_EQ(got.value_or("<none>"), c.out) << c.in;
    else
      EXPECT_FALSE(got.has_value()) << c.in << " -> " << *got;
  }
}

// Whatever a hostile book writes, a book name stays below the folder: no part climbs, names a
// drive or is empty, and the full path it stands for is normalised already.
TEST(BookPath, RandomNamesNeverLeaveTheBookFolder) {
  const std::string book = "Z:\\opt\\book\\";
  const char* const pieces[] = {"..",  ".",    "\\",   "/",   "a",   "B",    "Z:",   ":",
                                "%2e", "\\\\", "..\\", "../", "opt", "book", "\xC0", " "};
  std::mt19937 random(17);
  for (int round = 0; round < 20000; ++round) {
    std::string name;
    const int count = 1 + static_cast<int>(random() % 10);
    for (int i = 0; i < count; ++i) name += pieces[random() % std::size(pieces)];
    const std::optional<std::string> got = BookRelativeName(name, book);
    if (!got) continue;
    SCOPED_TRACE(name);
    ASSERT_FALSE(got->empty());
    ASSERT_EQ(got->find(':'), std::string::npos);
    ASSERT_EQ(NormalizePath(book + *got), book + *got);
    std::string rest = *got;
    while (!rest.empty()) {
      const std::string part = SplitOff(rest, "\\");
      ASSERT_TRUE(!part.empty() && part != "." && part != "..") << *got;
    }
  }
}

TEST(BookPath, EscapesDecodeAsUtf8OrCp1251) {
  EXPECT_EQ(DecodePercents("my%20file.htm"), "my file.htm");
  EXPECT_EQ(DecodePercents("%D0%A1%D1%85%D0%B5%D0%BC%D0%B0.htm"), FromUtf8("Схема.htm"));
  EXPECT_EQ(DecodePercents("%D1%F5%E5%EC%E0.htm"), FromUtf8("Схема.htm"));  // cp1251 bytes
  EXPECT_EQ(DecodePercents("50%.htm"), "50%.htm");
  EXPECT_EQ(DecodePercents("a%2"), "a%2");
  EXPECT_EQ(DecodePercents("%5C..%5Cx"), "\\..\\x");
}

TEST(BookPath, SchemesAndWebAddresses) {
  for (const char* text : {"http://a", "HTTPS://a", "file:///etc", "javascript:x", "mailto:a@b",
                           "ms-its:x.chm", "book:/a"})
    EXPECT_TRUE(HasUrlScheme(text)) << text;
  for (const char* text : {"C:\\a", "z:a", "a.htm", "$html_load*h*a.htm", ":x", "1a:b", "a b:c"})
    EXPECT_FALSE(HasUrlScheme(text)) << text;
  for (const char* text : {"http://a", "HTTPS://a", "ftp://a", "mailto:a@b"})
    EXPECT_TRUE(IsWebAddress(text)) << text;
  for (const char* text : {"file:///a", "javascript:x", "httpx://a", "a.htm"})
    EXPECT_FALSE(IsWebAddress(text)) << text;
}

}  // namespace
