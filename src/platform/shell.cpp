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

void ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb) {
  if (file.empty()) return;
  QString local;
  const QUrl url = UrlOf(file, &local);
  const QFileInfo info(local);
  const QString action = ToQ(verb).trimmed().toLower();
  const QStringList arguments = QProcess::splitCommand(ToQ(parameters));
  if (!local.isEmpty() && (action == "explore" || action == "find")) {
    // The folder itself, or the folder a file lies in, opens in the desktop's file manager.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    return;
  }
  if (!local.isEmpty() && info.isFile() && info.isExecutable()) {
    // A program is started with the parameters, in its own folder, whatever the verb.
    QProcess::startDetached(local, arguments, info.absolutePath());
    return;
  }
  if (!local.isEmpty() && info.isFile() && action == "print") {
    // The system's print queue takes the document; the parameters are its options.
    if (QProcess::startDetached(QStringLiteral("lp"), arguments + QStringList{local})) return;
  }
  // "open", "edit" and any other verb: the desktop's opener, which takes no parameters.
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
