/*
 * Keeps the results list together with a set of its lines lower-cased, so AddUnique finds a
 * duplicate with one hash lookup. Sorting uses a byte weight table built once.
 */
#include "core/search_results.h"

#include <algorithm>
#include <array>

#include "core/cp1251.h"

namespace remont::core {
namespace {

// The sort weight of every byte: its lower-case form, with "ё" between "е" and "ж".
const std::array<unsigned, 256>& Weights() {
  // Each byte weighs twice its lower-case code, which leaves the odd slots free: Ё and ё get
  // 2*0xE5+1, so е (458) < ё (459) < ж (460).
  static const std::array<unsigned, 256> weights = [] {
    std::array<unsigned, 256> w{};
    const auto yo = static_cast<unsigned char>(LowerChar('\xA8'));  // ё
    const unsigned char ye = 0xE5;                                  // е
    for (int c = 0; c < 256; ++c) {
      const auto lower = static_cast<unsigned char>(LowerChar(static_cast<char>(c)));
      w[static_cast<std::size_t>(c)] = lower == yo ? ye * 2u + 1 : lower * 2u;
    }
    return w;
  }();
  return weights;
}

}  // namespace

int AnsiCompareText(std::string_view a, std::string_view b) {
  const auto& w = Weights();
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned x = w[static_cast<unsigned char>(a[i])];
    const unsigned y = w[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y ? -1 : 1;
  }
  // When the texts are equal up to the shorter length, the shorter one sorts first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void TSearchResults::clear() {
  FLines.clear();
  FLower.clear();
}

void TSearchResults::Add(std::string line) {
  // Add records the line in FLower as well, so a later AddUnique of the same line, in any letter
  // case, is refused.
  FLower.insert(AnsiLowerCase(line));
  FLines.push_back(std::move(line));
}

bool TSearchResults::AddUnique(std::string line) {
  if (!FLower.insert(AnsiLowerCase(line)).second) return false;
  FLines.push_back(std::move(line));
  return true;
}

void TSearchResults::Sort() {
  std::stable_sort(FLines.begin(), FLines.end(), [](const std::string& a, const std::string& b) {
    return AnsiCompareText(a, b) < 0;
  });
}

std::string_view TSearchResults::Name(std::size_t index) const {
  const std::string_view line = FLines[index];
  return line.substr(0, line.find('='));
}

std::string TSearchResults::Values(std::string_view name) const {
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    const std::string_view title = Name(i);
    // A line without "=" has a title as long as the line, so it is skipped.
    if (title.size() < FLines[i].size() && SameText(title, name))
      return FLines[i].substr(title.size() + 1);
  }
  return {};
}

}  // namespace remont::core
