#include "ui/window/sk_skin.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "core/archive_reader.h"
#include "core/book_path.h"
#include "core/cp1251.h"
#include "core/file_access.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/native_path.h"
#include "platform/qt_text.h"

namespace remont::ui {

using core::operator""_cp;
namespace {

// The native path of a file that a sheet refers to, found without regard to case like every
// other book file. A skin is part of the book: a name outside the book's folder, or a URL, names
// nothing (an empty path).
QString NativeReference(const QString& target, const std::string& folder) {
  const std::string name = platform::FromQ(target);
  if (core::HasUrlScheme(name)) return {};
  const std::string bookPath = core::ResolveBookPath(name, folder);
  if (!core::BookRelativeName(bookPath, core::BookFolder())) return {};
  std::string native = platform::ToNativePath(bookPath);
  std::string found = platform::FindNoCase(native);
  return QString::fromStdString(found.empty() ? native : found);
}

}  // namespace

TSkThemeLink::TSkThemeLink(const std::string& path, QObject* owner)
    : QObject(owner), themeFile_(path) {
  // A skin is a loose file of the book: nothing outside the book's folder is read for it.
  const std::string file = core::LooseBookPath(path);
  std::string bytes;
  if (file.empty() || !core::ReadWholeFile(file, bytes)) {
    core::ShowMessage(std::string("Не найден файл \r\n"_cp) + path);
    return;
  }
  // A style sheet is a few kilobytes; anything this large is not one.
  constexpr std::size_t kMaxSkinBytes = 4u << 20;
  if (bytes.size() > kMaxSkinBytes) {
    core::ShowMessage(std::string("Файл оформления слишком велик: \r\n"_cp) + path);
    return;
  }
  styleSheet_ = SheetFromBytes(bytes, core::ExtractFilePath(file));
}

QString TSkThemeLink::SheetFromBytes(const std::string& bytes, const std::string& folder) {
  QStringDecoder utf8(QStringConverter::Utf8);
  QString sheet = utf8(QByteArray::fromStdString(bytes));
  if (utf8.hasError()) sheet = platform::ToQ(bytes);

  static const QRegularExpression url(QStringLiteral(R"(url\(\s*(["']?)([^"')]*)\1\s*\))"),
                                      QRegularExpression::CaseInsensitiveOption);
  QString out;
  qsizetype last = 0;
  auto it = url.globalMatch(sheet);
  while (it.hasNext()) {
    const auto match = it.next();
    const QString target = match.captured(2).trimmed();
    // The program's own pictures (":/...") are kept as they are.
    if (target.isEmpty() || target.startsWith(u':')) continue;
    out += QStringView(sheet).mid(last, match.capturedStart() - last);
    QString native = NativeReference(target, folder);
    native.replace(u'"', QLatin1String("\\\""));
    out += QStringLiteral("url(\"%1\")").arg(native);
    last = match.capturedEnd();
  }
  out += QStringView(sheet).mid(last);
  return out;
}

TSkSkin::TSkSkin(QObject* owner) : owner_(owner) {}

bool TSkSkin::AddSkin(const std::string& path) {
  if (path.empty()) return false;
  for (const auto& entry : entries_)
    if (core::SameText(entry.fileName, core::ExtractFileName(path))) return false;
  entries_.push_back({core::ExtractFileName(path), new TSkThemeLink(path, owner_.data())});
  return true;
}

TSkThemeLink* TSkSkin::FindSkin(const std::string& path) const {
  const std::string name = core::ExtractFileName(path);
  for (const auto& entry : entries_)
    if (core::SameText(entry.fileName, name)) return entry.link.data();
  return nullptr;
}

}  // namespace remont::ui
