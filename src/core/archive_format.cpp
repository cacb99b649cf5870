#include "core/archive_format.h"

#include <algorithm>
#include <cstring>

namespace remont::core {
namespace {

std::uint32_t ReadU32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Fixed bytes of an entry besides its name: name length (1), size (4), offset (4), scrambled (1).
constexpr std::size_t kEntryFixedBytes = 10;
// A directory up to this size is read whole and its names stay where they lie.
constexpr std::uint64_t kWholeDirectoryLimit = std::uint64_t{16} << 20;
// A larger one is read in pieces of this size, so memory stays bounded whatever its length.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;
static_assert(kChunkSize > kEntryFixedBytes + 255);
// Far more files than any book holds (a large one has some ten thousand): a directory of more
// entries is damage, and keeping them would take memory in proportion to a damaged file's size.
constexpr std::uint64_t kMaxEntries = std::uint64_t{1} << 20;

TArchiveError Truncated(const std::string& what) {
  return TArchiveError(TArchiveError::Kind::Truncated, what);
}

// Calls onEntry(entryBytes, nameLength) for every whole entry in p[0, n) and returns the bytes
// used. When last, the piece ends the directory and an entry cut short throws; otherwise such
// an entry is left for the next piece. index counts entries across pieces.
template <typename OnEntry>
std::size_t WalkEntries(const unsigned char* p, std::size_t n, bool last, std::uint64_t& index,
                        OnEntry&& onEntry) {
  std::size_t pos = 0;
  while (pos < n) {
    const std::size_t length = p[pos];
    if (n - pos < kEntryFixedBytes + length) {
      if (!last) break;
      throw Truncated("directory entry " + std::to_string(index) + " cut short");
    }
    onEntry(p + pos, length);
    pos += kEntryFixedBytes + length;
    ++index;
  }
  return pos;
}

void ReadExactly(std::istream& in, void* into, std::size_t count) {
  in.read(static_cast<char*>(into), static_cast<std::streamsize>(count));
  if (in.gcount() != static_cast<std::streamsize>(count))
    throw Truncated("cannot read the directory");
}

// Walks the directory that fills the file from begin to end, reading only those bytes, one
// chunk at a time. entryBytes is valid only during the call.
template <typename OnEntry>
void WalkDirectoryInChunks(std::istream& in, std::uint64_t begin, std::uint64_t end,
                           OnEntry&& onEntry) {
  std::vector<unsigned char> chunk(kChunkSize);
  std::uint64_t unread = end - begin, index = 0;
  std::size_t kept = 0;  // the start of an entry that the previous chunk cut
  in.clear();
  in.seekg(static_cast<std::streamoff>(begin));
  while (unread > 0) {
    const auto want =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size() - kept, unread));
    ReadExactly(in, chunk.data() + kept, want);
    unread -= want;
    const std::size_t filled = kept + want;
    const std::size_t used = WalkEntries(chunk.data(), filled, unread == 0, index, onEntry);
    kept = filled - used;
    std::memmove(chunk.data(), chunk.data() + used, kept);
  }
}

// Stores one entry whose name already lies at name.
void Store(std::vector<TData>& entries, const unsigned char* p, std::size_t length,
           const char* name) {
  TData& e = entries.emplace_back();
  e.NameLength = static_cast<std::uint8_t>(length);
  e.Name = std::string_view(name, length);
  e.Size = ReadU32(p + 1 + length);
  e.Offset = ReadU32(p + 5 + length);
  e.Scrambled = p[9 + length];
}

}  // namespace

TDirectory ReadArchiveDirectory(std::istream& in, std::uint64_t fileSize) {
  TDirectory result;
  if (fileSize == 0) return result;

  // A file too short for the header is judged by the bytes it has: without "BMA" it is not an
  // archive, like any other such file; with it, it is a damaged one.
  unsigned char header[kArchiveHeaderSize] = {};
  const auto headerBytes =
      static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kArchiveHeaderSize));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(header), static_cast<std::streamsize>(headerBytes));
  const std::size_t got = in.gcount() > 0 ? static_cast<std::size_t>(in.gcount()) : 0;
  if (got < 3 || std::memcmp(header, "BMA", 3) != 0)
    throw TArchiveError(TArchiveError::Kind::Signature, "wrong archive signature");
  if (got < kArchiveHeaderSize)
    throw TArchiveError(TArchiveError::Kind::TooShort, "file is shorter than the archive header");
  const std::uint64_t dirOffset = ReadU32(header + 7);
  if (dirOffset >= fileSize) throw Truncated("directory offset is at or past the end");
  const std::uint64_t dirSize = fileSize - dirOffset;

  // Every pass first checks and counts, then stores exactly that many entries, so nothing is
  // reserved on the word of a directory that turns out damaged.
  std::uint64_t count = 0, nameBytes = 0, index = 0;
  auto tally = [&](const unsigned char*, std::size_t length) {
    if (++count > kMaxEntries)
      throw TArchiveError(TArchiveError::Kind::TooManyEntries, "too many directory entries");
    nameBytes += length;
  };
  std::vector<TData>& entries = result.Entries;

  if (dirSize <= kWholeDirectoryLimit) {
    // One read; the names stay in the directory's own bytes.
    std::vector<char>& dir = result.Buffer;
    dir.resize(static_cast<std::size_t>(dirSize));
    in.clear();
    in.seekg(static_cast<std::streamoff>(dirOffset));
    ReadExactly(in, dir.data(), dir.size());
    const auto* p = reinterpret_cast<const unsigned char*>(dir.data());
    WalkEntries(p, dir.size(), true, index, tally);
    entries.reserve(static_cast<std::size_t>(count));
    index = 0;
    WalkEntries(p, dir.size(), true, index, [&](const unsigned char* e, std::size_t length) {
      Store(entries, e, length, reinterpret_cast<const char*>(e + 1));
    });
    return result;
  }

  // A large directory is walked twice in chunks; its names are copied into a buffer of their
  // own. The file is shared with writers: should it change between the passes, they disagree
  // and the directory is refused.
  WalkDirectoryInChunks(in, dirOffset, fileSize, tally);
  std::vector<char>& names = result.Buffer;
  names.resize(static_cast<std::size_t>(nameBytes));
  entries.reserve(static_cast<std::size_t>(count));
  std::size_t nameEnd = 0;
  WalkDirectoryInChunks(in, dirOffset, fileSize, [&](const unsigned char* e, std::size_t length) {
    if (entries.size() == count || names.size() - nameEnd < length)
      throw Truncated("the directory changed while it was read");
    if (length > 0) std::memcpy(names.data() + nameEnd, e + 1, length);
    Store(entries, e, length, names.data() + nameEnd);
    nameEnd += length;
  });
  if (entries.size() != count || nameEnd != names.size())
    throw Truncated("the directory changed while it was read");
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
