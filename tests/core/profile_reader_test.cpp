/*
 * Checks TProfileReader, which parses profile text held in memory (bracketed sections, key=value
 * lines) and answers lookups against it. Names compare without regard to case, using a cp1251 case
 * table for Cyrillic, and the first matching section and key win. ReadString trims blanks, strips
 * one pair of matching quotes and cuts values to 2047 characters. Name lists end at a 16384-byte
 * buffer. SectionLine and KeyLine give line numbers counted from 1, or 0 when the name is absent,
 * and Load replaces the whole text.
 */
#include "core/profile_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp1251.h"

using remont::core::TProfileReader;
using namespace remont::core;

namespace {

using Names = std::vector<std::string>;

TEST(ProfileReader, ReadsValuesByTheProfileRules) {
  struct Case {
    const char* what;
    std::string file;
    std::string_view section, key;
    std::string expected;
  };
  // 3000 characters exceed the 2047-character cut; quotes are stripped before cutting, so both
  // long cases yield 2047 'x'.
  const std::string longValue(3000, 'x');
  // "?" marks each case where nothing is found; an empty value after '=' comes back empty, not as
  // the default.
  const Case cases[] = {
      {"plain", "[a]\nk=v\n", "a", "k", "v"},
      {"UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
      {"blanks around names and values", "  [ Main ]  \n   Caption  =  Repair  manual \t\n", "main",
       "CAPTION", "Repair  manual"},
      {"cp1251 case table", std::string("[Форма]\r\nКлюч=да\r\n"_cp), "фОРМА"_cp, "кЛЮЧ"_cp,
       std::string("да"_cp)},
      {"CR line ends", "[a]\rk=v\rj=w\r", "a", "j", "w"},
      {"value holds '='", "[a]\nk=a=b\n", "a", "k", "a=b"},
      {"double quotes", "[a]\nk=\"  x  \"\n", "a", "k", "  x  "},
      {"single quotes", "[a]\nk='x'\n", "a", "k", "x"},
      {"empty quotes", "[a]\nk=\"\"\n", "a", "k", ""},
      {"quotes of two kinds stay", "[a]\nk=\"x'\n", "a", "k", "\"x'"},
      {"quotes inside stay", "[a]\nk=a\"b\"\n", "a", "k", "a\"b\""},
      {"a lone quote stays", "[a]\nk=\"\n", "a", "k", "\""},
      {"empty value is not the default", "[a]\nk=\n", "a", "k", ""},
      {"key without '=' gives the default", "[a]\nk\n", "a", "k", "?"},
      {"comment line", "[a]\n;k=v\n", "a", ";k", "?"},
      {"indented comment line", "[a]\n   ; k=v\nk=w\n", "a", "k", "w"},
      {"first of two keys", "[a]\nk=1\nK=2\n", "a", "k", "1"},
      {"first of two sections", "[a]\nk=1\n[A]\nk=2\nj=3\n", "a", "k", "1"},
      {"keys of a later equal section unseen", "[a]\nk=1\n[A]\nj=3\n", "a", "j", "?"},
      {"missing section", "[a]\nk=1\n", "b", "k", "?"},
      {"missing key", "[a]\nk=1\n", "a", "j", "?"},
      {"lines before the first section", "k=0\n[a]\n", "", "k", "?"},
      {"header without ']'", "[a]\n[b\nk=1\n", "a", "k", "1"},
      {"long value is cut", "[a]\nk=" + longValue + "\n", "a", "k", std::string(2047, 'x')},
      {"quotes go before the cut", "[a]\nk=\"" + longValue + "\"\n", "a", "k",
       std::string(2047, 'x')},
  };
  for (const auto& c : cases) {
    TProfileReader reader(c.file);
    EXPECT_EQ(reader.ReadString(c.section, c.key, "?"), c.expected) << c.what;
  }
}

TEST(ProfileReader, ListsNamesInFileOrder) {
  TProfileReader reader(
      "; header comment\n"
      "[Main]\ntype=form\n; note=1\nflag\nType=panel\n\n"
      "[Tools]\n"
      "[main]\nextra=1\n");
  // Section names keep the case written in the file, and names that differ only in case are each
  // listed.
  EXPECT_EQ(reader.ReadSectionNames(), (Names{"Main", "Tools", "main"}));
  // Duplicates and keys without a value are listed; comments are not; the first "main" counts.
  EXPECT_EQ(reader.ReadSectionKeys("MAIN"), (Names{"type", "flag", "Type"}));
  EXPECT_TRUE(reader.ReadSectionKeys("Tools").empty());
  EXPECT_TRUE(reader.ReadSectionKeys("Nowhere").empty());

  EXPECT_TRUE(reader.SectionExists("tools"));
  EXPECT_FALSE(reader.SectionExists("nowhere"));
  EXPECT_TRUE(reader.ValueExists("main", "FLAG"));
  EXPECT_FALSE(reader.ValueExists("main", "extra"));

  // Load discards the earlier text, so only the new sections remain.
  reader.Load("[Other]\n");
  EXPECT_EQ(reader.ReadSectionNames(), (Names{"Other"}));
}

// The buffer holds every name with a zero byte and one final zero: 16384 bytes.
// 163 names of 99 characters take 16300 bytes; a last name of 82 characters fills the buffer
// exactly, one of 83 does not fit and is not listed.
TEST(ProfileReader, NameListsEndAtTheBuffer) {
  // Each name is unique by its index and padded with '_' to the given length, so it takes that
  // length plus one zero byte in the buffer.
  auto name = [](int i, std::size_t length) {
    std::string n = "n" + std::to_string(i);
    n.resize(length, '_');
    return n;
  };
  for (std::size_t lastLength : {82u, 83u}) {
    std::string sections, keys = "[keys]\n";
    Names expected;
    for (int i = 0; i < 163; ++i) {
      sections += "[" + name(i, 99) + "]\n";
      keys += name(i, 99) + "=v" + std::to_string(i) + "\n";
      expected.push_back(name(i, 99));
    }
    sections += "[" + name(163, lastLength) + "]\n[after]\n";
    keys += name(163, lastLength) + "=last\nafter=1\n";
    // 16300 + 83 + 1 final zero = 16384 fits; with 83 characters the total is 16385. The short
    // "after" name is then left out even though room remains, so listing stops at the first name
    // that does not fit.
    if (lastLength == 82) expected.push_back(name(163, lastLength));

    EXPECT_EQ(TProfileReader(sections).ReadSectionNames(), expected) << lastLength;
    TProfileReader keyReader(keys);
    EXPECT_EQ(keyReader.ReadSectionKeys("keys"), expected) << lastLength;
    // Reading one key is not limited by the list buffer.
    EXPECT_EQ(keyReader.ReadString("keys", "after", "?"), "1");
    EXPECT_EQ(keyReader.ReadString("keys", name(163, lastLength), "?"), "last");
  }
}

}  // namespace

TEST(ProfileReader, KnowsTheLineOfEachSectionAndKey) {
  // "\r\n", a lone "\n" and a lone "\r" each end one line; comments and blank lines count.
  const TProfileReader p("; head\r\n[a]\r\nx=1\r\n\r\n[B]\ny = 2\rz\n[a]\nx=3\n");
  EXPECT_EQ(p.SectionLine("a"), 2);
  EXPECT_EQ(p.KeyLine("a", "X"), 3);
  EXPECT_EQ(p.SectionLine("b"), 5);
  EXPECT_EQ(p.KeyLine("b", "y"), 6);
  EXPECT_EQ(p.KeyLine("b", "z"), 7);
  EXPECT_EQ(p.KeyLine("b", "none"), 0);
  EXPECT_EQ(p.SectionLine("none"), 0);
  // The second argument counts equal sections from zero; an index past the last one gives 0.
  EXPECT_EQ(p.SectionLine("A", 1), 8);  // the second [a]
  EXPECT_EQ(p.SectionLine("a", 2), 0);
}
