#pragma once
// TSearchResults: the search's results list, one line per found page: its title, "=", its file
// name (cp1251). Lines are compared without regard to letter case (cp1251 letters, Cyrillic
// too) both when the full-text search leaves out a line that is already there and when the list
// is sorted for showing. Checking for an equal line costs the same however long the list is.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace remont::core {

class TSearchResults {
 public:
  void clear();
  bool empty() const { return FLines.empty(); }
  std::size_t size() const { return FLines.size(); }
  const std::string& operator[](std::size_t index) const { return FLines[index]; }
  const std::vector<std::string>& Lines() const { return FLines; }

  // Adds line at the end.
  void Add(std::string line);
  // Adds line unless an equal one (ignoring case) is in the list; true when added.
  bool AddUnique(std::string line);
  // Sorts the lines by AnsiCompareText; lines that compare equal keep their order.
  void Sort();
  // The title of line index: the text before its first "=".
  std::string_view Name(std::size_t index) const;
  // The file name of the first line whose title is name (ignoring case); empty when none.
  std::string Values(std::string_view name) const;

 private:
  std::vector<std::string> FLines;
  std::unordered_set<std::string> FLower;  // every line lower-cased, for AddUnique
};

// Compares two texts without regard to letter case in the order of the Russian alphabet (Ё/ё
// right after Е/е; digits and Latin letters before Cyrillic): below 0, 0 or above 0.
int AnsiCompareText(std::string_view a, std::string_view b);

}  // namespace remont::core
