#pragma once
// Writes book archives in the layout the reader reads (header words it ignores are zero).

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

// The extensions (lower case) of the text files books are written in: scripts, pages, style
// sheets, the page list, picture captions, contents and list files. An author who writes them
// in UTF-8 has them turned into cp1251 when the book is packed.
inline constexpr std::string_view kBookTextExtensions[] = {".txt", ".htm", ".html", ".css",
                                                           ".ind", ".cap", ".con",  ".lst"};

class TArchiveWriter {
 public:
  // Adds an entry. name is stored as given (callers pass lower-case cp1251 with "\");
  // names longer than 255 bytes throw std::invalid_argument. Scrambled entries are stored
  // XORed with the scramble key.
  void Add(const std::string& name, std::string bytes, bool scrambled);
  // The whole archive: header, entry data in the order added, directory. Without entries,
  // the empty file (which the reader opens as an archive with no entries).
  std::string Finish() const;
  // Writes Finish() to out; false when the stream fails.
  bool WriteTo(std::ostream& out) const;

 private:
  struct Entry {
    std::string name;
    std::string bytes;
    bool scrambled;
  };
  std::vector<Entry> entries_;
};

}  // namespace remont::core
