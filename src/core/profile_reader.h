#pragma once
// Reading a profile (INI) file of cp1251 text, with the rules of the Windows profile routines
// that books were written for:
//  - "[name]" opens a section; "key=value" lines up to the next section belong to it;
//  - section and key names are compared without regard to case (cp1251 case table);
//  - blanks around names and around values are dropped;
//  - a line whose first non-blank character is ";" is a comment;
//  - a value wholly enclosed in a pair of equal quotation marks (" or ') loses them;
//  - of two equal keys in a section the first counts; of two equal sections, the keys of the
//    first are seen (the name list still holds both, as the Windows routine lists them);
//  - a value is cut at 2047 characters;
//  - the section name list and the key name list of one section each come through a
//    16384-byte buffer: each name takes its length plus a zero byte, the list one more zero;
//    names that do not fit wholly are not seen.
// A line inside a section without "=" is listed as a key that has no value: reading it gives the
// default. Lines before the first section and lines "[..." without a closing "]" are ignored.
// The reader never fails: any bytes give some (possibly empty) set of sections.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace remont::core {

class TProfileReader {
 public:
  static constexpr std::size_t kMaxValueLength = 2047;
  static constexpr std::size_t kNameBufferSize = 16384;

  TProfileReader() = default;
  // Parses bytes, the whole content of a profile file (the caller reads the file).
  explicit TProfileReader(std::string_view bytes);

  // Replaces whatever was loaded before with the sections of bytes.
  void Load(std::string_view bytes);

  // Section names in file order, as written (blanks trimmed), within the name buffer.
  std::vector<std::string> ReadSectionNames() const;
  // Key names of the first section named section, in file order, within the name buffer;
  // empty when there is no such section.
  std::vector<std::string> ReadSectionKeys(std::string_view section) const;
  // The value of key in the first section named section (quotes and length rules applied), or
  // fallback when the section or key is missing or the key has no "=".
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // True when a section of that name appears in the file (with or without keys).
  bool SectionExists(std::string_view section) const;
  // True when the section has a key of that name (with or without a value).
  bool ValueExists(std::string_view section, std::string_view key) const;
  // The line (from 1) the section's name, or the key in it, stands on, for pointing at it in a
  // report; 0 when there is none. occurrence 1 is the second section of that name, and so on.
  int SectionLine(std::string_view section, int occurrence = 0) const;
  int KeyLine(std::string_view section, std::string_view key) const;

 private:
  struct TKey {
    std::string name;   // as written, blanks trimmed
    std::string value;  // quotes stripped and cut to kMaxValueLength
    bool hasValue = false;
    int line = 0;
  };
  struct TSection {
    std::string name;
    int line = 0;
    std::vector<TKey> keys;
    std::unordered_map<std::string, std::size_t> index;  // lower-cased name -> first key
  };

  const TSection* FindSection(std::string_view name) const;
  const TKey* FindKey(std::string_view section, std::string_view key) const;

  std::vector<TSection> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // lower-cased -> first section
};

}  // namespace remont::core
