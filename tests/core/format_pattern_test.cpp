#include "core/format_pattern.h"

#include <gtest/gtest.h>

#include <vector>

using namespace remont::core;

TEST(FormatPattern, NumbersGoWhereThePatternSays) {
  struct Case {
    std::string pattern;
    std::vector<TFormatArg> args;
    std::string expected;
  };
  const Case cases[] = {
      {"Page %d of %d", {1LL, 3LL}, "Page 1 of 3"},
      {"%.0f", {75.4}, "75"},
      {"%f", {100.0}, "100,00"},
      {"%g", {40.96}, "40,96"},
      {"%g", {156.25}, "156,25"},
      {"%5d|%-5d|", {7LL, 7LL}, "    7|7    |"},
      {"%.3d", {5LL}, "005"},
      {"%1:d %0:d", {1LL, 2LL}, "2 1"},
      {"%x", {255LL}, "FF"},
      {"%n", {1234567.5}, "1 234 567,50"},
      {"%e", {1.5}, "1,50000000000000E+000"},
      {"%s", {12LL}, "12"},
      {"100%% %D", {5LL}, "100% 5"},
      // An integer to a floating type is converted; a floating number to an integer type is cut.
      {"%.1f %d", {3LL, 2.9}, "3,0 2"},
      {"%d", {-9223372036854775807LL - 1}, "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPattern(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(FormatPattern, WhatCannotBeFormattedIsCopiedAsWritten) {
  const std::vector<TFormatArg> two{1LL, 2.5};
  struct Case {
    std::string pattern, expected;
  };
  const Case cases[] = {
      {"%d %d %d", "1 2 %d"},  // an argument too many
      {"%q", "%q"},            // no such type
      {"50%", "50%"},          // a lone "%" at the end
      {"%7:d", "%7:d"},        // an index past the arguments
      {"%-", "%-"},           {"%.", "%."}, {"%99999999999:d", "%99999999999:d"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatPattern(c.pattern, two), c.expected) << c.pattern;
  // Widths and precisions a book cannot blow up.
  EXPECT_EQ(FormatPattern("%999999999d", two).size(), 255u);
  EXPECT_LT(FormatPattern("%.999999999f", two).size(), 40u);
  EXPECT_EQ(FormatPattern("%d", {}), "%d");
}

TEST(FormatPattern, RandomPatternsNeitherFailNorGrow) {
  // Patterns made of the characters specifiers are made of, with none to three arguments.
  const std::string alphabet = "%%%-.:0123456789dDfFgGxnuesq* a";
  unsigned seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  const std::vector<TFormatArg> args{-7LL, 1e300, 0.5};
  for (int i = 0; i < 20000; ++i) {
    std::string pattern;
    for (unsigned n = next() % 24; n > 0; --n) pattern += alphabet[next() % alphabet.size()];
    const std::size_t count = next() % 4;
    const std::string text = FormatPattern(pattern, {args.data(), count});
    // Each specifier gives at most a padded number: 255 wide, or a double's 309 digits and 30
    // decimals.
    EXPECT_LE(text.size(), pattern.size() * 400) << pattern;
  }
}
