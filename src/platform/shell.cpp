#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <optional>

#include "core/archive_reader.h"
#include "core/book_path.h"
#include "platform/native_path.h"
#include "platform/qt_text.h"

namespace remont::platform {

namespace {

// The URL of a web address, or of a book file given by its book-form path (localFile gets its
// native path). Invalid for anything else: an empty text, another URL scheme, a path outside the
// book folder, a desktop entry.
QUrl UrlOf(const std::string& file, QString* localFile) {
  if (core::IsWebAddress(file)) return QUrl(ToQ(file));
  if (core::HasUrlScheme(file)) return {};
  const std::optional<std::string> relative = core::BookRelativeName(file, core::BookFolder());
  if (!relative) return {};
  const std::string native = ToNativePath(core::BookFolder() + *relative);
  const std::string found = FindNoCase(native);
  const QString local = QString::fromStdString(found.empty() ? native : found);
  // A desktop entry would start whatever program it names: it is never handed on.
  if (local.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) return {};
  *localFile = local;
  return QUrl::fromLocalFile(local);
}

}  // namespace

bool ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb) {
  if (file.empty()) return true;
  QString local;
  const QUrl url = UrlOf(file, &local);
  if (!url.isValid()) return false;
  const QFileInfo info(local);
  const QString action = ToQ(verb).trimmed().toLower();
  const QStringList arguments = QProcess::splitCommand(ToQ(parameters));
  if (!local.isEmpty() && (action == "explore" || action == "find")) {
    // The folder itself, or the folder a file lies in, opens in the desktop's file manager.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    return true;
  }
  if (!local.isEmpty() && info.isFile() && info.isExecutable()) {
    // A program is started with the parameters, in its own folder, whatever the verb.
    QProcess::startDetached(local, arguments, info.absolutePath());
    return true;
  }
  if (!local.isEmpty() && info.isFile() && action == "print") {
    // The system's print queue takes the document; the parameters are its options.
    if (QProcess::startDetached(QStringLiteral("lp"), arguments + QStringList{local})) return true;
  }
  // "open", "edit" and any other verb: the desktop's opener, which takes no parameters.
  QDesktopServices::openUrl(url);
  return true;
}

bool ShowHelpTopic(const std::string& helpFile, const std::string& topic) {
  if (helpFile.empty()) return true;
  QString local;
  QUrl url = UrlOf(helpFile, &local);
  if (!url.isValid()) return false;
  if (!topic.empty()) url.setFragment(ToQ(topic));
  QDesktopServices::openUrl(url);
  return true;
}

}  // namespace remont::platform
