#include "platform/temp_copy.h"

#include <stdexcept>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "platform/native_file_access.h"
#include "platform/system_folders.h"

namespace remont::platform {

using core::operator""_cp;

std::string ExtractToTempFile(const std::string& name) {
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

}  // namespace remont::platform
