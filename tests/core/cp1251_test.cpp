/*
 * Checks the cp1251 helpers against fixed expectations. It covers the _cp literal that turns
 * source text into cp1251 bytes in a constant expression, and the case mapping and case-blind
 * comparison for Latin and Cyrillic letters. It also covers the conversion to and from UTF-8,
 * where a character with no cp1251 byte becomes "?".
 */
#include "core/cp1251.h"

#include <gtest/gtest.h>

using namespace remont::core;

TEST(Cp1251, LiteralsAreConvertedAtCompileTime) {
  constexpr auto title = "Ремонт"_cp;
  // Six letters give six bytes, one byte per letter, and the static_assert only compiles because
  // the literal is a constant expression.
  static_assert(title.size() == 6);
  EXPECT_EQ(title, std::string_view("\xD0\xE5\xEC\xEE\xED\xF2"));
  EXPECT_EQ("Ёё№"_cp, std::string_view("\xA8\xB8\xB9"));
}

TEST(Cp1251, CaseTableCoversLatinAndCyrillic) {
  struct Case {
    std::string_view upper, lower;
  };
  const Case cases[] = {
      {"ABCXYZ", "abcxyz"},
      {"АБВЭЮЯ"_cp, "абвэюя"_cp},
      {"Ё"_cp, "ё"_cp},
      {"ЎЇІЄҐЂЉЊЋЏЈЅ"_cp, "ўїієґђљњћџјѕ"_cp},
      {"123 .,;"_cp, "123 .,;"_cp},
  };
  // Each pair is checked both ways, lower to upper and upper to lower, and SameText must call the
  // pair equal. The digits and punctuation row proves that characters without case pass through
  // unchanged.
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiLowerCase(c.upper), c.lower);
    EXPECT_EQ(AnsiUpperCase(c.lower), c.upper);
    EXPECT_TRUE(SameText(c.upper, c.lower));
  }
  EXPECT_FALSE(SameText("abc", "abd"));
  // A prefix is not equal text: SameText compares lengths as well as the shared characters.
  EXPECT_FALSE(SameText("abc", "ab"));
}

TEST(Cp1251, RoundTripThroughUtf8) {
  std::string all;
  // The bytes from 1 to 255 go to UTF-8 and back, except NUL and 0x98.
  for (int b = 1; b < 256; ++b)
    if (b != 0x98) all += static_cast<char>(b);
  EXPECT_EQ(FromUtf8(ToUtf8(all)), all);
  EXPECT_EQ(ToUtf8("Ремонт"_cp), "Ремонт");
}

TEST(Cp1251, UnmappableAndMalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(FromUtf8("a\xE4\xB8\xAD"
                     "b"),
            "a?b");                    // CJK character
  // A lead byte with nothing after it at the end of the input gives one "?" and no read past the
  // end.
  EXPECT_EQ(FromUtf8("a\xC3"), "a?");  // truncated sequence
  EXPECT_EQ(FromUtf8("\xFF\xFE"), "??");
  // CodePointToCp1251 returns the byte as an int, and returns -1 when the code point has no cp1251
  // byte.
  EXPECT_EQ(CodePointToCp1251(0x2116), 0xB9);
  EXPECT_EQ(CodePointToCp1251(0x4E2D), -1);
}
