#pragma once
// Writes book archives in the layout the reader reads (header words it ignores are zero).

#include <ostream>
#include <string>
#include <vector>

namespace remont::core {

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
