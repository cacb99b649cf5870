#include "core/archive_reader.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/book_path.h"
#include "core/cp1251.h"
#include "core/file_access.h"
#include "core/messages.h"
#include "core/str_utils.h"

namespace remont::core {
namespace {

// Open-addressing hash table from entry name to the index of the last entry of that name.
// One flat array and no allocation per entry, so 100,000 entries index in a few milliseconds.
class TNameIndex {
 public:
  void Build(const std::vector<TData>& entries) {
    std::size_t size = 16;
    while (size < entries.size() * 2) size <<= 1;
    mask_ = size - 1;
    slots_.assign(size, -1);
    entries_ = &entries;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      std::size_t s = Slot(entries[static_cast<std::size_t>(i)].Name);
      slots_[s] = i;  // a later entry of the same name takes the slot over
    }
  }
  void Clear() {
    slots_.clear();
    entries_ = nullptr;
  }
  int Find(std::string_view name) const {
    if (slots_.empty()) return -1;
    return slots_[Slot(name)];
  }

 private:
  static std::size_t Hash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  // The slot holding name, or the empty slot where it would go.
  std::size_t Slot(std::string_view name) const {
    std::size_t s = Hash(name) & mask_;
    while (slots_[s] >= 0 && (*entries_)[static_cast<std::size_t>(slots_[s])].Name != name)
      s = (s + 1) & mask_;
    return s;
  }
  std::vector<int> slots_;
  std::size_t mask_ = 0;
  const std::vector<TData>* entries_ = nullptr;
};

struct TDatPack {
  std::uint32_t DirOffset = 0;
  int Count = 0;
  std::unique_ptr<std::istream> File;
  std::uint64_t FileSize = 0;
  TDirectory Directory;
  TNameIndex Index;
  bool HasEntries = false;
  std::string ArchivePath;
  std::string BookFolder;
};

TDatPack& Pack() {
  static TDatPack pack;
  return pack;
}

void ReadEntry(int index, std::string& stream) {
  TDatPack& pack = Pack();
  const TData& e = pack.Directory.Entries[static_cast<std::size_t>(index)];
  std::size_t size = e.Size;
  // An entry claiming more bytes than the whole archive holds is damaged: keep only the bytes
  // that exist rather than allocating gigabytes of zeros. Smaller overruns are zero-filled.
  if (size > pack.FileSize) size = e.Offset < pack.FileSize ? pack.FileSize - e.Offset : 0;
  pack.File->clear();
  pack.File->seekg(static_cast<std::streamoff>(e.Offset));
  CopyBytes(*pack.File, stream, size);
  if (e.Scrambled == 1) Unscramble(stream);
}

}  // namespace

const std::string& BookFolder() {
  return Pack().BookFolder.empty() ? ProgramFolder() : Pack().BookFolder;
}
const std::string& ArchivePath() { return Pack().ArchivePath; }
int ArchiveCount() { return Pack().Count; }

std::vector<std::string> ArchiveEntryNames() {
  std::vector<std::string> names;
  names.reserve(Pack().Directory.Entries.size());
  for (const TData& entry : Pack().Directory.Entries) names.emplace_back(entry.Name);
  return names;
}

void CloseArchive() {
  TDatPack& pack = Pack();
  pack.Index.Clear();
  pack.Directory = {};
  pack.HasEntries = false;
  pack.File.reset();
  pack.FileSize = 0;
  pack.Count = 0;
  pack.ArchivePath.clear();
}

bool OpenArchive(const std::string& path) {
  TDatPack& pack = Pack();
  pack.BookFolder = ProgramFolder();
  TFileAccess* access = FileAccess();
  if (!access || !access->FileExists(path)) return false;
  CloseArchive();
  try {
    pack.ArchivePath = path;
    std::string folder = ExtractFilePath(path);
    if (!folder.empty()) pack.BookFolder = folder;
    pack.HasEntries = true;
    pack.File = access->OpenRead(path);
    if (!pack.File) throw TArchiveError(TArchiveError::Kind::Truncated, "cannot open");
    pack.File->seekg(0, std::ios::end);
    auto end = pack.File->tellg();
    if (end < 0) throw TArchiveError(TArchiveError::Kind::Truncated, "cannot size");
    pack.FileSize = static_cast<std::uint64_t>(end);
    pack.Directory = ReadArchiveDirectory(*pack.File, pack.FileSize);
    pack.Count = static_cast<int>(pack.Directory.Entries.size());
    pack.Index.Build(pack.Directory.Entries);
    return true;
  } catch (const TArchiveError& error) {
    if (error.kind == TArchiveError::Kind::Signature) {
      ShowMessage("Неверная сигнатура архива"_cp);
      CloseArchive();
      return false;
    }
    ShowMessage(std::string("Ошибка иницилизации архива\r\n"_cp) + path);
    CloseArchive();
    return false;
  } catch (const std::exception&) {
    // A read error or no memory for a directory: say which file could not be used, then go on
    // with loose files.
    ShowMessage(std::string("Ошибка иницилизации архива\r\n"_cp) + path);
    CloseArchive();
    return false;
  }
}

int FindEntry(std::string_view name) {
  TDatPack& pack = Pack();
  if (!pack.HasEntries || name.size() > 255) return -1;  // stored names are at most 255 bytes
  char lower[256];
  for (std::size_t i = 0; i < name.size(); ++i) lower[i] = LowerChar(name[i]);
  return pack.Index.Find(std::string_view(lower, name.size()));
}

namespace {

// The name as the archive keys it: relative to the book folder, lower-cased. Nothing for a name
// that leaves the book: it is no book file, in the archive or on the disk.
std::optional<std::string> ArchiveKey(std::string_view name) {
  std::optional<std::string> relative = BookRelativeName(name, BookFolder());
  if (relative) *relative = AnsiLowerCase(*relative);
  return relative;
}

// Whether the loose file of a key exists, and its full path.
bool LooseFileExists(const std::string& key, std::string* path = nullptr) {
  TFileAccess* access = FileAccess();
  const std::string loose = BookFolder() + key;
  if (path) *path = loose;
  return access && access->FileExists(loose);
}

}  // namespace

void LoadEntry(std::string& stream, std::string_view name) {
  stream.clear();
  if (name.empty()) return;
  if (const std::optional<std::string> key = ArchiveKey(name)) {
    const int index = FindEntry(*key);
    if (index >= 0) {
      ReadEntry(index, stream);
      return;
    }
    std::string loose;
    if (LooseFileExists(*key, &loose) && ReadWholeFile(loose, stream)) return;
  }
  stream.clear();
  ShowMessage(std::string("Не найден файл \r\n"_cp) + std::string(name));
}

bool EntryExists(std::string_view name) {
  const std::optional<std::string> key = ArchiveKey(name);
  return key && (FindEntry(*key) >= 0 || LooseFileExists(*key));
}

std::string FindPageFile(std::string_view name, std::string_view pageFolder) {
  if (name.empty()) return {};
  std::string path = ResolveBookPath(name, pageFolder);
  if (EntryExists(path)) return path;
  path = ResolveBookPath(name, ProgramFolder());
  return EntryExists(path) ? path : std::string();
}

std::string LooseBookPath(std::string_view name) {
  const std::optional<std::string> relative =
      BookRelativeName(ResolveBookPath(name, ProgramFolder()), BookFolder());
  return relative ? BookFolder() + *relative : std::string();
}

TPack::TPack(std::string_view name) { LoadEntry(FBytes, name); }

}  // namespace remont::core
