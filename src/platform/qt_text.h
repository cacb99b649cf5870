#pragma once
// Where book text (cp1251 bytes) meets Qt: captions, items, edit texts, file names for Qt calls.
// The one pair of conversions between the program's 8-bit strings and QString. Neither fails or
// throws; both are pure functions and may be called from any thread.

#include <QString>
#include <string>
#include <string_view>

namespace remont::platform {

// cp1251 -> QString, one character per byte. Every byte has a character except 0x98, which the
// code page leaves unassigned: it becomes U+FFFD. NUL bytes are kept.
QString ToQ(std::string_view cp1251);

// QString -> cp1251, one byte per character. A character that cp1251 lacks becomes one "?"
// (Greek, CJK, most symbols; a character beyond U+FFFF gives one "?" for its surrogate pair; an
// unpaired surrogate gives one; so does U+FFFD, which is why 0x98 does not survive ToQ and
// back). Every other text that came from ToQ comes back byte for byte.
std::string FromQ(const QString& text);

}  // namespace remont::platform
