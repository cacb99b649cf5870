#pragma once
// A temporary program folder for tests of the platform and above: the program's own file
// access is installed, the program folder (and so the book folder) is this folder, and books
// packed with the project's writer are opened from it. The settings store is a fresh one of its
// own. Everything is undone on destruction.

#include <QColor>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/file_access.h"
#include "core/test_support.h"
#include "platform/native_file_access.h"

namespace remont::test {

class BookFolder {
 public:
  BookFolder();
  ~BookFolder();
  const TempDir& Dir() const { return dir_; }
  core::TFileAccess& Access() { return access_; }
  // Packs name=text pairs into interface.dat (UTF-8 names and texts stored as cp1251, scripts
  // "struct*" scrambled) and opens it. False when the archive does not open.
  bool Pack(std::initializer_list<std::pair<std::string, std::string>> files);
  bool Pack(const std::vector<std::pair<std::string, std::string>>& files);

 private:
  TempDir dir_;
  TempConfigHome config_;
  platform::TNativeFileAccess access_;
  core::TFileAccess* previous_;
};

// The bytes of a picture file of one colour in the format Qt names ("PNG", "BMP"), for books
// made up by tests.
std::string PictureBytes(int width, int height, const char* format = "PNG",
                         Qt::GlobalColor colour = Qt::blue);

}  // namespace remont::test
