// Which book a copy of the program reads and the guard that goes with it.
#include "platform/book_location.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/test_support.h"

using namespace remont;

namespace {

TEST(BookLocation, EveryWayOfNamingABookGivesItsOwnGuard) {
  test::TempDir program, other;
  program.Write("interface.dat", "BMA");
  other.Write("interface.dat", "BMA");
  other.Write("manual.bma", "BMA");
  const std::string p = program.path().string(), o = other.path().string();
  struct Case {
    std::string argument;
    std::string archive;
    bool beside;  // the book beside the program, under its old guard name
  };
  // Several arguments name the same archive: an empty argument or the program folder p stands for
  // the book beside the program, and "o/" or "o/./interface.dat" both resolve to o/interface.dat
  // after weakly_canonical.
  const Case cases[] = {
      {"", p + "/interface.dat", true},
      {p, p + "/interface.dat", true},
      {p + "/interface.dat", p + "/interface.dat", true},
      {o, o + "/interface.dat", false},
      {o + "/", o + "/interface.dat", false},
      {o + "/./interface.dat", o + "/interface.dat", false},
      {o + "/manual.bma", o + "/manual.bma", false},
  };
  // Filled from the first case naming o/interface.dat; the manual.bma case comes last, so it is
  // compared with a guard that is already set.
  std::string otherGuard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    std::string error;
    const auto book = platform::LocateBook(c.argument, p, &error);
    ASSERT_TRUE(book.has_value()) << error;
    EXPECT_EQ(book->archive, std::filesystem::weakly_canonical(c.archive).string());
    EXPECT_EQ(book->folder, std::filesystem::path(book->archive).parent_path().string());
    if (c.beside) {
      EXPECT_EQ(book->guard, "ТЕК");
    } else {
      // rfind with position 0 returns 0 only when the guard begins with the prefix.
      EXPECT_EQ(book->guard.rfind("ТЕК-", 0), 0u);
      if (c.archive == o + "/interface.dat") {
        if (otherGuard.empty()) otherGuard = book->guard;
        EXPECT_EQ(book->guard, otherGuard) << "the same book, written another way";
      } else {
        EXPECT_NE(book->guard, otherGuard) << "another book";
      }
    }
  }
  std::string error;
  // A file that does not exist gives no book and an error naming the path as written.
  EXPECT_FALSE(platform::LocateBook(o + "/none.dat", p, &error).has_value());
  EXPECT_EQ(error, "no such book: " + o + "/none.dat");
}

}  // namespace
