#include "core/profile_reader.h"

#include "core/cp1251.h"

namespace remont::core {
namespace {

// Blanks the Windows profile routines drop around names and values (Ctrl+Z included, which old
// editors left at the end of files).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a'; }

std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The names that a list of the given names would show through the name buffer: every name
// takes its bytes and a zero, and the list ends with one more zero.
std::vector<std::string> FitNames(std::vector<std::string> names) {
  std::size_t used = 1;  // the zero that ends the list
  std::size_t count = 0;
  for (const auto& name : names) {
    used += name.size() + 1;
    if (used > TProfileReader::kNameBufferSize) break;
    ++count;
  }
  names.resize(count);
  return names;
}

}  // namespace

TProfileReader::TProfileReader(std::string_view bytes) { Load(bytes); }

void TProfileReader::Load(std::string_view bytes) {
  sections_.clear();
  sectionIndex_.clear();
  TSection* current = nullptr;
  std::size_t pos = 0;
  int lineNumber = 0;
  // A script saved by an editor as UTF-8 may begin with a byte-order mark; it must not hide the
  // first section.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = TrimBlanks(bytes.substr(pos, end - pos));
    // "\r\n" ends one line, as does a lone "\r" or "\n"; the empty piece between "\r" and
    // "\n" is no line of its own.
    if (!(pos > 0 && pos == end && bytes[pos - 1] == '\r' && end < bytes.size() &&
          bytes[end] == '\n'))
      ++lineNumber;
    pos = end + 1;
    if (line.empty() || line.front() == ';') continue;

    if (line.front() == '[') {
      std::size_t close = line.rfind(']');
      if (close == std::string_view::npos) continue;
      sections_.push_back({});
      current = &sections_.back();
      current->name = std::string(TrimBlanks(line.substr(1, close - 1)));
      current->line = lineNumber;
      sectionIndex_.try_emplace(AnsiLowerCase(current->name), sections_.size() - 1);
      continue;
    }
    if (current == nullptr) continue;

    TKey key;
    key.line = lineNumber;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      key.name = std::string(line);
    } else {
      key.name = std::string(TrimBlanks(line.substr(0, equals)));
      key.hasValue = true;
      std::string_view value = StripQuotes(TrimBlanks(line.substr(equals + 1)));
      key.value = std::string(value.substr(0, kMaxValueLength));
    }
    if (key.name.empty()) continue;
    current->index.try_emplace(AnsiLowerCase(key.name), current->keys.size());
    current->keys.push_back(std::move(key));
  }
}

const TProfileReader::TSection* TProfileReader::FindSection(std::string_view name) const {
  auto it = sectionIndex_.find(AnsiLowerCase(TrimBlanks(name)));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const TProfileReader::TKey* TProfileReader::FindKey(std::string_view section,
                                                    std::string_view key) const {
  const TSection* s = FindSection(section);
  if (s == nullptr) return nullptr;
  auto it = s->index.find(AnsiLowerCase(TrimBlanks(key)));
  return it == s->index.end() ? nullptr : &s->keys[it->second];
}

std::vector<std::string> TProfileReader::ReadSectionNames() const {
  std::vector<std::string> names;
  names.reserve(sections_.size());
  for (const auto& s : sections_)
    if (!s.name.empty()) names.push_back(s.name);
  return FitNames(std::move(names));
}

std::vector<std::string> TProfileReader::ReadSectionKeys(std::string_view section) const {
  const TSection* s = FindSection(section);
  if (s == nullptr) return {};
  std::vector<std::string> names;
  names.reserve(s->keys.size());
  for (const auto& k : s->keys) names.push_back(k.name);
  return FitNames(std::move(names));
}

std::string TProfileReader::ReadString(std::string_view section, std::string_view key,
                                       std::string_view fallback) const {
  const TKey* k = FindKey(section, key);
  if (k == nullptr || !k->hasValue) return std::string(fallback);
  return k->value;
}

bool TProfileReader::SectionExists(std::string_view section) const {
  return FindSection(section) != nullptr;
}

int TProfileReader::SectionLine(std::string_view section, int occurrence) const {
  if (occurrence == 0) {
    const TSection* first = FindSection(section);
    return first ? first->line : 0;
  }
  const std::string wanted = AnsiLowerCase(TrimBlanks(section));
  for (const TSection& s : sections_)
    if (AnsiLowerCase(s.name) == wanted && occurrence-- == 0) return s.line;
  return 0;
}

int TProfileReader::KeyLine(std::string_view section, std::string_view key) const {
  const TKey* k = FindKey(section, key);
  return k ? k->line : 0;
}

bool TProfileReader::ValueExists(std::string_view section, std::string_view key) const {
  return FindKey(section, key) != nullptr;
}

}  // namespace remont::core
