/*
 * Decodes book pictures with Qt, letting it recognise the format from the bytes first and falling
 * back on the name's extension. The loaders read the bytes from the archive or from a plain file,
 * and a separate encoder writes JPEG.
 */
#include "platform/picture.h"

#include <QBuffer>
#include <limits>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/file_access.h"
#include "core/str_utils.h"

namespace remont::platform {

QImage DecodePicture(std::string_view bytes, const std::string& name) {
  // The size is passed on as an int, so larger buffers are refused rather than cut; empty bytes
  // give a null image at once.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return {};
  const auto* data = reinterpret_cast<const uchar*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  QImage image;
  if (image.loadFromData(data, size)) return image;
  const bool bmp = core::AnsiLowerCase(core::ExtractFileExt(name)) == ".bmp";
  image.loadFromData(data, size, bmp ? "BMP" : "JPEG");
  return image;
}

QImage LoadBitmap(const std::string& name) {
  core::TPack pack = core::OpenEntry(name);
  if (pack.Empty()) return {};
  return DecodePicture(std::string_view(pack.Bytes().data(), pack.Size()), name);
}

QImage LoadPictureFile(const std::string& path) {
  std::string bytes;
  if (!core::ReadWholeFile(path, bytes)) return {};
  return DecodePicture(bytes, path);
}

QByteArray BitmapToJpeg(const QImage& bitmap, int quality) {
  QByteArray bytes;
  if (bitmap.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Quality is clamped to 0-100, so -5 saves at 0 and 150 saves at 100.
  bitmap.save(&buffer, "JPEG", quality < 0 ? 0 : quality > 100 ? 100 : quality);
  return bytes;
}

}  // namespace remont::platform
