#pragma once
// Contents files: the text files a book's contents trees are loaded from. Every line, a blank
// one included, is one entry: its level is the number of tabs and spaces it starts with (one
// level each), then comes the caption, ";", the link and, for the plain contents tree, ";" and
// a picture name. Entries are placed by their level against the depth of the node made for the
// line before (TOutlinePlacer). Links are compared with Latin letters folded only.

#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

struct TContentsLine {
  int level = 0;
  std::string caption;  // as written, not trimmed, may be empty
  std::string link;
  std::string picture;  // as written; empty for the checkable tree's lines
};

// A line of a contents tree's file: caption up to the first ";", link up to the next ";" with
// blanks and control characters trimmed off both ends, picture name after it. A missing ";"
// leaves the later fields empty.
TContentsLine ParseContentsLine(std::string_view line);

// A line of a checkable tree's file: caption up to the first ";", link all that follows it,
// untrimmed (a second ";" and what follows stay part of the link). No picture.
TContentsLine ParseCheckListLine(std::string_view line);

// Decides where the entries of a contents file go, line by line. Nodes are numbered in the
// order they are made, from 0.
class TOutlinePlacer {
 public:
  // Deeper than this a line that would go one level down becomes a sibling instead: a file of
  // lines each indented one more than the one before must not build a tree so deep that walking
  // it (destroying it, drawing it) runs out of stack.
  static constexpr int kMaxDepth = 64;

  struct TPlace {
    bool newNode = true;  // false: no node; the line's record belongs to the previous node
    int parent = -1;      // the new node's parent (-1: top level)
    int depth = 0;        // the new node's depth (0: top level)
  };

  // Where the entry of a line with this level goes. The first line always makes a top-level
  // node. Level L against the previous node's depth D: L = D a sibling, L = D + 1 a child,
  // L < D a sibling of the ancestor at depth L, L > D + 1 no node.
  TPlace Place(int level);
  // The node the last entry went to (-1 before the first).
  int Previous() const { return chain_.empty() ? -1 : chain_.back(); }

 private:
  std::vector<int> chain_;  // the previous node and its ancestors, top level first
  int made_ = 0;
};

// text with the Latin capitals A-Z lowered and every other byte kept: the key under which two
// links are the same.
std::string FoldLatin(std::string_view text);
// Whether a and b are the same with Latin letters folded.
bool SameLatinText(std::string_view a, std::string_view b);

}  // namespace remont::core
