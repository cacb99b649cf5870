/*
 * Converts between cp1251 strings and QString, passing through UTF-8 with the core code-page
 * routines.
 */
#include "platform/qt_text.h"

#include "core/cp1251.h"

namespace remont::platform {

QString ToQ(std::string_view cp1251) {
  std::string utf8 = core::ToUtf8(cp1251);
  // The explicit size keeps embedded NUL bytes.
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string FromQ(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return core::FromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace remont::platform
