#pragma once
// Pictures of the book.

#include <QByteArray>
#include <QImage>
#include <string>

namespace remont::platform {

// A picture made from the named book file: ".bmp" names are read as BMP, every other name as
// JPEG. A missing file (after the archive's "not found" message) or undecodable bytes give a
// null image.
QImage LoadBitmap(const std::string& name);

// The picture as JPEG bytes at quality 0-100; empty for a null picture.
QByteArray BitmapToJpeg(const QImage& bitmap, int quality);

}  // namespace remont::platform
