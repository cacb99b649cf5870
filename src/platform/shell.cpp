#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/native_path.h"
#include "platform/qt_text.h"

namespace remont::platform {

namespace {

// The URL of a book-form path or of a web address; invalid for an empty text.
QUrl UrlOf(const std::string& file, QString* localFile) {
  const QString text = ToQ(file);
  if (text.contains(QLatin1String("://")) ||
      text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
    return QUrl(text);
  const std::string native = ToNativePath(file);
  const std::string found = FindNoCase(native);
  *localFile = QString::fromStdString(found.empty() ? native : found);
  return QUrl::fromLocalFile(*localFile);
}

}  // namespace

void ShellOpen(const std::string& file, const std::string& parameters,
               const std::string& /*verb*/) {
  if (file.empty()) return;
  QString local;
  const QUrl url = UrlOf(file, &local);
  const QFileInfo info(local);
  // A program is started with the parameters, in its own folder; anything else goes to the
  // desktop's opener, which takes no parameters.
  if (!local.isEmpty() && info.isFile() && info.isExecutable()) {
    QProcess::startDetached(local, QProcess::splitCommand(ToQ(parameters)), info.absolutePath());
    return;
  }
  if (url.isValid()) QDesktopServices::openUrl(url);
}

void ShowHelpTopic(const std::string& helpFile, const std::string& topic) {
  if (helpFile.empty()) return;
  QString local;
  QUrl url = UrlOf(helpFile, &local);
  if (!topic.empty()) url.setFragment(ToQ(topic));
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace remont::platform
