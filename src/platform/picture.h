#pragma once
// Pictures of the book.

#include <QByteArray>
#include <QImage>
#include <string>
#include <string_view>

namespace remont::platform {

// The one set of format rules for every picture the program reads: the format is recognised
// from the bytes themselves (BMP, JPEG, GIF, PNG, ICO), so a picture whose name tells another
// format still shows; where the bytes are not recognised, a ".bmp" name is read as BMP and any
// other as JPEG. Undecodable bytes give a null image; Qt's allocation limit keeps a damaged
// header from asking for a giant image.
QImage DecodePicture(std::string_view bytes, const std::string& name);

// A picture made from the named book file (through the archive, or a loose file). A missing file
// (after the archive's "not found" message) or undecodable bytes give a null image.
QImage LoadBitmap(const std::string& name);

// A picture read from a file by its full path, outside the archive (the program's icon, the
// splash picture). Null when the file cannot be read or decoded; no message.
QImage LoadPictureFile(const std::string& path);

// The picture as JPEG bytes at quality 0-100; empty for a null picture.
QByteArray BitmapToJpeg(const QImage& bitmap, int quality);

}  // namespace remont::platform
