/*
 * Sets up a temporary book folder for tests: the constructor installs the native file access,
 * keeping the one it replaces, and makes the temporary folder the program folder; Pack writes
 * interface.dat there and opens it; the destructor closes the archive and restores the previous
 * access. PictureBytes returns the encoded bytes of a one-colour image.
 */
#include "book_folder.h"

#include <QBuffer>
#include <QImage>

#include "core/archive_reader.h"
#include "core/archive_writer.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/native_path.h"

namespace remont::test {

BookFolder::BookFolder() : previous_(core::SetFileAccess(&access_)) {
  core::SetProgramFolder(platform::FromNativePath(dir_.path().string()));
  core::OpenArchive(core::ProgramPath("interface.dat"));  // none yet: the book folder is ours
}

BookFolder::~BookFolder() {
  core::CloseArchive();
  core::SetFileAccess(previous_);
}

bool BookFolder::Pack(std::initializer_list<std::pair<std::string, std::string>> files) {
  return Pack(std::vector<std::pair<std::string, std::string>>(files));
}

bool BookFolder::Pack(const std::vector<std::pair<std::string, std::string>>& files) {
  core::TArchiveWriter writer;
  for (const auto& [name, text] : files)
    writer.Add(core::FromUtf8(name), core::FromUtf8(text), name.rfind("struct", 0) == 0);
  dir_.Write("interface.dat", writer.Finish());
  return core::OpenArchive(core::ProgramPath("interface.dat"));
}

std::string PictureBytes(int width, int height, const char* format, Qt::GlobalColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The image is encoded into the in-memory buffer, so no file is written.
  image.save(&buffer, format);
  return bytes.toStdString();
}

}  // namespace remont::test
