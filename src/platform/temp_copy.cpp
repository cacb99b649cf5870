/*
 * Makes temporary copies of book entries and later deletes old ones that match the same name
 * pattern. ExtractToTempFile creates the empty file first and then fills it, deleting the file
 * when the write fails.
 */
#include "platform/temp_copy.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "platform/native_file_access.h"
#include "platform/native_path.h"
#include "platform/system_folders.h"

namespace remont::platform {

using core::operator""_cp;

std::string ExtractToTempFile(const std::string& name) {
  // LongPathName gives the folder its on-disk case before any names are built from it.
  const std::string folder = LongPathName(TempFolder());
  const std::string file = TempFileName(folder, "BMA");
  if (file.empty())
    throw std::runtime_error(std::string("Не удалось создать временный файл в "_cp) + folder);
  core::TPack pack = core::OpenEntry(name);
  if (!WriteBookFile(file, pack.Bytes())) {
    DeleteBookFile(file);
    throw std::runtime_error(std::string("Не удалось записать временный файл "_cp) + file);
  }
  return file;
}

int RemoveStaleTempCopies(int olderThanSeconds) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = ToNativePath(TempFolder());
  // Files modified after this moment are too young to remove.
  const auto limit = fs::file_time_type::clock::now() - std::chrono::seconds(olderThanSeconds);
  int removed = 0;
  // Passing ec means an unreadable folder or a failed step ends the loop instead of throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Exactly the names TempFileName makes: "BMA", six characters, ".tmp".
    if (name.size() != 13 || name.rfind("BMA", 0) != 0 || name.substr(9) != ".tmp") continue;
    std::error_code fileError;
    // A file whose type or time cannot be read is skipped.
    if (!it->is_regular_file(fileError) || it->last_write_time(fileError) > limit || fileError)
      continue;
    // Only successful removals are counted.
    if (fs::remove(it->path(), fileError)) ++removed;
  }
  return removed;
}

}  // namespace remont::platform
