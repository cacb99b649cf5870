#pragma once
// The book archive reader. One archive is open at a time, as module-level state. Every book
// file is read through it: from the archive when it holds the name, else from a loose file in
// the book folder. Lookups use an index (a later entry hides an earlier one of the same name).
// Names are compared after cp1251 lower-casing; stored names with upper-case letters are never
// found. Window thread only: the state is process-wide and every read moves the one file
// position, so calls must not overlap; nothing locks.

#include <string>
#include <string_view>
#include <vector>

#include "core/archive_format.h"

namespace remont::core {

// Opens the archive at path (a full book-form path) and reads its directory. True when read.
// Sets the book folder to the program folder, then to the archive's folder. A missing file gives
// false without a message; a non-empty file that does not start with "BMA", however short, shows
// "Неверная сигнатура архива"; any other fault (a file of 3-14 bytes, a directory offset past
// the end, a directory cut short, a read error) shows "Ошибка иницилизации архива" with the path.
// A damaged directory is found in one pass over it in fixed-size chunks, before anything is
// stored for it. Failures close the archive.
bool OpenArchive(const std::string& path);

// Releases the directory and the file. The book folder stays, so loose files still resolve.
void CloseArchive();

// Index of the entry named name (lower-cased first), or -1.
int FindEntry(std::string_view name);

// Fills stream with the named book file: archive, else loose file under the book folder, else
// the message "Не найден файл \r\n" + name and an empty stream. An empty name gives an empty stream
// quietly.
void LoadEntry(std::string& stream, std::string_view name);

// Whether LoadEntry would find name (in the archive, else as a loose file of the book folder),
// without reading it or a message. Like every lookup here, a relative name is taken from the book
// folder, and a name that leaves the book folder (climbing above it, another absolute place, a
// URL) is found nowhere.
bool EntryExists(std::string_view name);

// The full path that name (a book file named by a page, a script or an action) stands for, seen
// from a page in pageFolder: resolved and normalised against pageFolder when the book has that
// file, else against the program folder when it has that one. Empty when the book has neither.
std::string FindPageFile(std::string_view name, std::string_view pageFolder);

// The full path of the loose file that name (relative to the program folder, or full) stands
// for, for the files a book keeps beside the program (skins, icons, its splash picture); empty
// when it lies outside the book folder.
std::string LooseBookPath(std::string_view name);

// The folder that loose book files are looked up in, ends with "\": the open archive's folder,
// else the program folder.
const std::string& BookFolder();
// The full path of the open archive; empty when none is open.
const std::string& ArchivePath();
// Number of directory records read.
int ArchiveCount();
// The names of the open archive's entries, in directory order, as stored (cp1251); none when no
// archive is open.
std::vector<std::string> ArchiveEntryNames();

// The bytes of one book file, read whole into memory and positioned at 0. Empty when the file
// was found nowhere (after the "not found" message).
class TPack {
 public:
  explicit TPack(std::string_view name);
  const std::string& Bytes() const { return FBytes; }
  std::string& Bytes() { return FBytes; }
  std::size_t Size() const { return FBytes.size(); }
  bool Empty() const { return FBytes.empty(); }

 private:
  std::string FBytes;
};

// Creates a TPack for name; the usual way to read a book file.
inline TPack OpenEntry(std::string_view name) { return TPack(name); }

}  // namespace remont::core
