/*
 * Assembles a book archive in memory: Add collects the entries, and Finish lays out a header, then
 * the entry bytes in the order they were added, then a directory of name, size, offset and
 * scramble flag for each entry. WriteTo sends the result to a stream.
 */
#include "core/archive_writer.h"

#include <stdexcept>

#include "core/archive_format.h"

namespace remont::core {
namespace {
// Writes the value little-endian, so 0x01020304 becomes the bytes 04 03 02 01. Any size or offset
// past 32 bits throws, which aborts Finish.
void PutU32(std::string& out, std::uint64_t value) {
  if (value > 0xFFFFFFFFull) throw std::length_error("archive larger than 4 GB");
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
}  // namespace

void TArchiveWriter::Add(const std::string& name, std::string bytes, bool scrambled) {
  if (name.size() > 255) throw std::invalid_argument("entry name longer than 255 bytes: " + name);
  // The bytes are turned into their stored form here, so the reader's Unscramble restores them.
  if (scrambled) Unscramble(bytes);
  entries_.push_back({name, std::move(bytes), scrambled});
}

std::string TArchiveWriter::Finish() const {
  // A directory always holds at least one entry; a book without files is the empty file.
  if (entries_.empty()) return {};
  std::size_t total = kArchiveHeaderSize;
  // Each directory record takes 10 bytes besides its name: a length byte, two words and a flag
  // byte.
  for (const auto& e : entries_) total += e.bytes.size() + e.name.size() + 10;
  std::string out;
  out.reserve(total);
  out += "BMA";
  PutU32(out, 0);
  // A zero is written here first, because the directory offset is known only after the data; it is
  // overwritten below.
  std::size_t dirOffsetAt = out.size();
  PutU32(out, 0);
  PutU32(out, 0);
  std::vector<std::uint64_t> offsets;
  offsets.reserve(entries_.size());
  for (const auto& e : entries_) {
    offsets.push_back(out.size());
    out += e.bytes;
  }
  std::string dirOffset;
  PutU32(dirOffset, out.size());
  out.replace(dirOffsetAt, 4, dirOffset);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    // Add limits names to 255 bytes, so the length fits in this one byte.
    out += static_cast<char>(e.name.size());
    out += e.name;
    PutU32(out, e.bytes.size());
    PutU32(out, offsets[i]);
    out += static_cast<char>(e.scrambled ? 1 : 0);
  }
  return out;
}

bool TArchiveWriter::WriteTo(std::ostream& out) const {
  std::string bytes = Finish();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace remont::core
