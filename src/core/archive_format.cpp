#include "core/archive_format.h"

#include <cstring>

namespace remont::core {
namespace {

std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

TDirectory ReadArchiveDirectory(std::istream& in, std::uint64_t fileSize) {
  TDirectory result;
  std::vector<TData>& entries = result.Entries;
  if (fileSize == 0) return result;
  if (fileSize < kArchiveHeaderSize)
    throw TArchiveError(TArchiveError::Kind::TooShort, "file is shorter than the archive header");
  unsigned char header[kArchiveHeaderSize];
  in.seekg(0);
  in.read(reinterpret_cast<char*>(header), kArchiveHeaderSize);
  if (in.gcount() != static_cast<std::streamsize>(kArchiveHeaderSize))
    throw TArchiveError(TArchiveError::Kind::TooShort, "cannot read the archive header");
  if (std::memcmp(header, "BMA", 3) != 0)
    throw TArchiveError(TArchiveError::Kind::Signature, "wrong archive signature");
  const std::uint64_t dirOffset = ReadU32(header + 7);
  if (dirOffset >= fileSize)
    throw TArchiveError(TArchiveError::Kind::Truncated, "directory offset is at or past the end");

  std::string& dir = result.Buffer;
  dir.assign(static_cast<std::size_t>(fileSize - dirOffset), '\0');
  in.seekg(static_cast<std::streamoff>(dirOffset));
  in.read(dir.data(), static_cast<std::streamsize>(dir.size()));
  if (in.gcount() != static_cast<std::streamsize>(dir.size()))
    throw TArchiveError(TArchiveError::Kind::Truncated, "cannot read the directory");

  const auto* p = reinterpret_cast<const unsigned char*>(dir.data());
  const std::size_t n = dir.size();
  std::size_t pos = 0;
  entries.reserve(n / 24 + 1);
  do {
    if (pos + 1 > n)
      throw TArchiveError(TArchiveError::Kind::Truncated, "directory entry cut short");
    const std::size_t len = p[pos];
    if (pos + 1 + len + 9 > n)
      throw TArchiveError(TArchiveError::Kind::Truncated,
                          "directory entry " + std::to_string(entries.size()) + " cut short");
    TData& e = entries.emplace_back();
    e.NameLength = static_cast<std::uint8_t>(len);
    e.Name = std::string_view(dir.data() + pos + 1, len);
    pos += 1 + len;
    e.Size = ReadU32(p + pos);
    e.Offset = ReadU32(p + pos + 4);
    e.Scrambled = p[pos + 8];
    pos += 9;
  } while (pos < n);
  return result;
}

void Unscramble(std::string& bytes) {
  // Eight bytes at a time (the compiler widens this further), then the tail.
  constexpr std::uint64_t key8 = 0x0101010101010101ull * kScrambleKey;
  char* p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    w ^= key8;
    std::memcpy(p + i, &w, 8);
  }
  for (; i < n; ++i) p[i] = static_cast<char>(static_cast<unsigned char>(p[i]) ^ kScrambleKey);
}

void CopyBytes(std::istream& in, std::string& destination, std::size_t count) {
  destination.assign(count, '\0');
  in.read(destination.data(), static_cast<std::streamsize>(count));
  in.clear();
}

}  // namespace remont::core
