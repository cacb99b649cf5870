#include "core/contents_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace remont::core;

TEST(ContentsLine, FieldsOfBothTreesFormats) {
  struct Case {
    std::string line;
    int level;
    std::string caption, link, picture;  // contents tree
    std::string checkLink;               // checkable tree
  };
  const Case cases[] = {
      {"Engine;a.htm;e.bmp", 0, "Engine", "a.htm", "e.bmp", "a.htm;e.bmp"},
      {"\t \tDeep; a.htm \t;p.jpg", 3, "Deep", "a.htm", "p.jpg", " a.htm \t;p.jpg"},
      {"Caption only", 0, "Caption only", "", "", ""},
      {"  Two;b.htm", 2, "Two", "b.htm", "", "b.htm"},
      {"", 0, "", "", "", ""},
      {" ;;", 1, "", "", "", ";"},
      {"Trail ;c.htm ", 0, "Trail ", "c.htm", "", "c.htm "},
  };
  for (const Case& c : cases) {
    const TContentsLine plain = ParseContentsLine(c.line);
    EXPECT_EQ(plain.level, c.level) << c.line;
    EXPECT_EQ(plain.caption, c.caption) << c.line;
    EXPECT_EQ(plain.link, c.link) << c.line;
    EXPECT_EQ(plain.picture, c.picture) << c.line;
    const TContentsLine check = ParseCheckListLine(c.line);
    EXPECT_EQ(check.level, c.level) << c.line;
    EXPECT_EQ(check.caption, c.caption) << c.line;
    EXPECT_EQ(check.link, c.checkLink) << c.line;
    EXPECT_EQ(check.picture, "") << c.line;
  }
}

// Levels against the depth of the previous node: each result is "parent/depth" for a new node,
// "+" for a line whose record goes to the previous node.
TEST(OutlinePlacer, LevelsAgainstThePreviousNodesDepth) {
  struct Case {
    std::vector<int> levels;
    std::vector<std::string> places;
  };
  const Case cases[] = {
      // The first line is top level whatever its indentation; the next at the same indentation
      // is more than one level below depth 0 and makes no node.
      {{2, 2, 1}, {"-1/0", "+", "0/1"}},
      {{0, 1, 1, 2, 0}, {"-1/0", "0/1", "0/1", "2/2", "-1/0"}},
      // Walking up from depth 3 to depth 1: a sibling of the node at depth 1.
      {{0, 1, 2, 3, 1}, {"-1/0", "0/1", "1/2", "2/3", "0/1"}},
      {{0, 5, 1}, {"-1/0", "+", "0/1"}},
  };
  for (const Case& c : cases) {
    TOutlinePlacer placer;
    std::vector<std::string> places;
    for (int level : c.levels) {
      const TOutlinePlacer::TPlace p = placer.Place(level);
      places.push_back(p.newNode ? std::to_string(p.parent) + "/" + std::to_string(p.depth) : "+");
    }
    EXPECT_EQ(places, c.places);
  }
}

TEST(OutlinePlacer, AStaircaseFileStopsAtTheDepthLimit) {
  TOutlinePlacer placer;
  int deepest = 0;
  for (int level = 0; level < 10000; ++level)
    deepest = std::max(deepest, placer.Place(level).depth);
  EXPECT_EQ(deepest, TOutlinePlacer::kMaxDepth - 1);
}

TEST(FoldLatin, OnlyLatinLettersFold) {
  EXPECT_TRUE(SameLatinText("Pages\\A.HTM", "pages\\a.htm"));
  EXPECT_FALSE(SameLatinText("\xC0.htm", "\xE0.htm"));  // Cyrillic А and а differ
  EXPECT_FALSE(SameLatinText("a.htm ", "a.htm"));
  EXPECT_EQ(FoldLatin("AbZ\xC0"), "abz\xC0");
}
