#pragma once
// The book archive file layout, shared by the reader, the writer and the remont-book tool.
//
//   header (15 bytes): "BMA", 4 bytes not read, directory offset (u32 LE), 4 bytes not read
//   entry data, anywhere in the file
//   directory, from the directory offset to the end of the file, entries of:
//     name length (u8), name (cp1251, lower case, "\" between folders), size (u32),
//     offset (u32), scrambled (u8: 1 = every byte XOR 0xD7)

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

constexpr std::size_t kArchiveHeaderSize = 15;
constexpr unsigned char kScrambleKey = 0xD7;

// One directory entry. Name points into the directory buffer that holds it (TDirectory).
struct TData {
  std::uint8_t NameLength = 0;
  std::string_view Name;
  std::uint32_t Offset = 0;
  std::uint32_t Size = 0;
  std::uint8_t Scrambled = 0;
};

class TArchiveError : public std::runtime_error {
 public:
  enum class Kind { Signature, Truncated, TooShort };
  TArchiveError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
  Kind kind;
};

// The directory as read: the raw bytes (which the entries' names point into) and the entries
// in file order. Moving it keeps the names valid.
struct TDirectory {
  std::string Buffer;
  std::vector<TData> Entries;
};

// Reads header and directory from an archive of fileSize bytes. An empty file has no entries.
// Throws TArchiveError: Signature for a wrong signature, TooShort for a file of 1-14 bytes,
// Truncated when the directory offset lies at or past the end or an entry is cut short.
// The directory is read with one read, so opening is fast for large books.
TDirectory ReadArchiveDirectory(std::istream& in, std::uint64_t fileSize);

// XORs every byte with the scramble key; the transform is its own inverse.
void Unscramble(std::string& bytes);

// Reads count bytes from the current position of in into destination (resized to count).
// Bytes the file does not have are left zero.
void CopyBytes(std::istream& in, std::string& destination, std::size_t count);

}  // namespace remont::core
