#pragma once
// Where book text (cp1251 bytes) meets Qt: captions, items, edit texts, file names for Qt calls.

#include <QString>
#include <string>
#include <string_view>

namespace remont::platform {

QString ToQ(std::string_view cp1251);
std::string FromQ(const QString& text);

}  // namespace remont::platform
