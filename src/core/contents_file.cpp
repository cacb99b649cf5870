#include "core/contents_file.h"

#include "core/str_utils.h"

namespace remont::core {

namespace {

// Counts the tabs and spaces that begin line and returns the rest.
std::string_view TakeLevel(std::string_view line, int& level) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == '\t' || line[i] == ' ')) ++i;
  // A line is bounded by the file's size; the count still fits an int for any real file.
  level = i > 1000000000 ? 1000000000 : static_cast<int>(i);
  return line.substr(i);
}

// Cuts text at its first ";": the part before it; text keeps what follows (empty when none).
std::string_view CutField(std::string_view& text) {
  const std::size_t at = text.find(';');
  const std::string_view field = text.substr(0, at);
  text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
  return field;
}

}  // namespace

TContentsLine ParseContentsLine(std::string_view line) {
  TContentsLine entry;
  std::string_view rest = TakeLevel(line, entry.level);
  entry.caption = CutField(rest);
  entry.link = Trim(CutField(rest));
  entry.picture = rest;
  return entry;
}

TContentsLine ParseCheckListLine(std::string_view line) {
  TContentsLine entry;
  std::string_view rest = TakeLevel(line, entry.level);
  entry.caption = CutField(rest);
  entry.link = rest;
  return entry;
}

TOutlinePlacer::TPlace TOutlinePlacer::Place(int level) {
  TPlace place;
  if (chain_.empty()) {
    chain_.push_back(made_++);
    return place;
  }
  const int depth = static_cast<int>(chain_.size()) - 1;
  if (level > depth + 1) {
    place.newNode = false;
    place.depth = depth;
    return place;
  }
  if (level == depth + 1 && level >= kMaxDepth) level = depth;
  // L = D + 1 keeps the whole chain (the previous node becomes the parent); L <= D cuts it back
  // to the ancestors above depth L.
  chain_.resize(static_cast<std::size_t>(level));
  place.parent = chain_.empty() ? -1 : chain_.back();
  place.depth = level;
  chain_.push_back(made_++);
  return place;
}

std::string FoldLatin(std::string_view text) {
  std::string folded(text);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

bool SameLatinText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace remont::core
