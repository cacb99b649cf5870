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
  enum class Kind { Signature, Truncated, TooShort, TooManyEntries };
  TArchiveError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
  Kind kind;
};

// The directory as read: the entries in file order and the buffer their names point into
// (the directory's own bytes, or for a large directory its names back to back). Moving it keeps
// the names valid: the buffer is a vector, whose move never relocates the bytes (a short
// std::string would).
struct TDirectory {
  std::vector<char> Buffer;
  std::vector<TData> Entries;
};

// Reads header and directory from an archive of fileSize bytes. An empty file has no entries.
// Throws TArchiveError: Signature when the file does not start with "BMA" (a file of one or two
// bytes included), TooShort for a file of 3-14 bytes that does, Truncated when the directory
// offset lies at or past the end, an entry is cut short or the stream delivers fewer bytes than
// fileSize promised, TooManyEntries when it holds more than 1,048,576 entries (far more files than
// any book has: a damaged directory, which would take memory in proportion to the file's size).
// Only bytes inside the file are read. The directory is checked and counted before anything is
// reserved for its entries; one larger than 16 MB is walked in 1 MB chunks, so a damaged
// directory fails with no more memory than that, and a sound one takes memory in proportion to
// its entries, which the bytes after the directory offset bound.
TDirectory ReadArchiveDirectory(std::istream& in, std::uint64_t fileSize);

// XORs every byte with the scramble key; the transform is its own inverse.
void Unscramble(std::string& bytes);

// Reads count bytes from the current position of in into destination (resized to count).
// Bytes the file does not have are left zero.
void CopyBytes(std::istream& in, std::string& destination, std::size_t count);

}  // namespace remont::core
