#include "platform/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/native_path.h"
#include "platform/qt_text.h"

namespace remont::platform {

void ShellOpen(const std::string& file, const std::string& /*parameters*/,
               const std::string& /*verb*/) {
  if (file.empty()) return;
  QString text = ToQ(file);
  QUrl url;
  if (text.contains(QLatin1String("://")) ||
      text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
    url = QUrl(text);
  } else {
    std::string native = ToNativePath(file);
    std::string found = FindNoCase(native);
    url = QUrl::fromLocalFile(QString::fromStdString(found.empty() ? native : found));
  }
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace remont::platform
