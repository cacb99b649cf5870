#include "platform/picture.h"

#include <QBuffer>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/str_utils.h"

namespace remont::platform {

QImage LoadBitmap(const std::string& name) {
  core::TPack pack = core::OpenEntry(name);
  if (pack.Empty()) return {};
  const bool bmp = core::AnsiLowerCase(core::ExtractFileExt(name)) == ".bmp";
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(pack.Bytes().data()),
                     static_cast<int>(pack.Size()), bmp ? "BMP" : "JPEG");
  return image;
}

QByteArray BitmapToJpeg(const QImage& bitmap, int quality) {
  QByteArray bytes;
  if (bitmap.isNull()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bitmap.save(&buffer, "JPEG", quality < 0 ? 0 : quality > 100 ? 100 : quality);
  return bytes;
}

}  // namespace remont::platform
