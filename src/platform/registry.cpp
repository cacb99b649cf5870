#include "platform/registry.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <optional>

#include "core/cp1251.h"
#include "core/messages.h"
#include "platform/qt_text.h"

namespace remont::platform {
namespace {

using core::operator""_cp;

// Far beyond anything the program writes (a few hundred values of a few hundred bytes): a file,
// a name or a value past these is damage, not settings.
constexpr qint64 kMaxFileBytes = 4 << 20;
constexpr qint64 kMaxReadBytes = 256 << 20;  // larger ones are not even read
constexpr qsizetype kMaxNameChars = 1024;
constexpr qsizetype kMaxValueChars = 65536;
constexpr int kMaxValues = 10000;

QString SettingPath(const std::string& key, const std::string& name) {
  QString group = ToQ(key);
  group.replace('\\', '/');
  while (group.endsWith('/')) group.chop(1);
  while (group.startsWith('/')) group.remove(0, 1);
  QString value = ToQ(name);
  value.replace('/', '\\');  // a "/" in a value name must not open a group
  return group.isEmpty() ? value : group + '/' + value;
}

// The file as last read or written, to tell whether another copy has changed it since: each
// write makes a new file, so its identity tells even when size and time are alike.
struct TStamp {
  qint64 size = -1;
  long long inode = -1;
  long long seconds = 0, nanoseconds = 0;
  bool operator==(const TStamp&) const = default;
};

TStamp StampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {st.st_size, static_cast<long long>(st.st_ino), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

struct TStore {
  QString path;
  bool loaded = false;
  TStamp stamp;
  QMap<QString, QString> values;
  // Changes not yet written (std::nullopt: removed), laid over the file again when another
  // copy has changed it meanwhile.
  QMap<QString, std::optional<QString>> changes;
  int batches = 0;
};

TStore& Store() {
  static TStore store;
  return store;
}

void ReportDamage(const QString& path) {
  static QSet<QString> reported;
  if (reported.contains(path)) return;
  reported.insert(path);
  core::ShowMessage(
      std::string("Файл настроек повреждён: "_cp) + FromQ(path) +
      std::string("\r\nПрочитанные из него значения сохранятся при следующей записи."_cp));
}

// Temporary files of copies that were killed while they wrote: "<file>.<pid>.new...".
void RemoveLeftovers(const QString& path) {
  const QFileInfo info(path);
  const QString prefix = info.fileName() + '.';
  for (const QString& name :
       QDir(info.absolutePath()).entryList({prefix + "*.new*"}, QDir::Files | QDir::Hidden)) {
    bool number = false;
    const qint64 pid = name.mid(prefix.size()).section('.', 0, 0).toLongLong(&number);
    if (number && pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
        errno == ESRCH)
      QFile::remove(info.absolutePath() + '/' + name);
  }
}

void Read(TStore& store) {
  store.values.clear();
  store.stamp = StampOf(store.path);
  if (store.stamp.inode < 0) return;
  bool damaged = store.stamp.size > kMaxFileBytes;
  if (store.stamp.size <= kMaxReadBytes) {
    QSettings file(store.path, QSettings::IniFormat);
    damaged = damaged || file.status() != QSettings::NoError;
    for (const QString& key : file.allKeys()) {
      const QString value = file.value(key).toString();
      if (key.size() > kMaxNameChars || value.size() > kMaxValueChars ||
          store.values.size() >= kMaxValues) {
        damaged = true;
        continue;
      }
      store.values.insert(key, value);
    }
  } else {
    damaged = true;
  }
  if (damaged) ReportDamage(store.path);
}

// The store for the current file, read when first used, when the file's name has changed
// (tests) or when another copy has written it since; never while changes wait to be written.
TStore& Loaded() {
  TStore& store = Store();
  const QString path = QString::fromStdString(TRegistry::FilePath());
  if (!store.loaded || store.path != path) {
    store = TStore();
    store.path = path;
    store.loaded = true;
    RemoveLeftovers(path);
    Read(store);
  } else if (store.changes.isEmpty() && StampOf(path) != store.stamp) {
    Read(store);
  }
  return store;
}

// Writes the whole store into a new file beside the old one and renames it over the old one.
bool Write(TStore& store) {
  if (StampOf(store.path) != store.stamp) {
    // Another copy wrote meanwhile: its values, with ours laid over them.
    const auto changes = store.changes;
    Read(store);
    for (auto it = changes.begin(); it != changes.end(); ++it) {
      if (it.value())
        store.values.insert(it.key(), *it.value());
      else
        store.values.remove(it.key());
    }
  }
  const QFileInfo info(store.path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  const QString fresh = store.path + '.' + QString::number(::getpid()) + ".new";
  QFile::remove(fresh);
  {
    QSettings out(fresh, QSettings::IniFormat);
    for (auto it = store.values.begin(); it != store.values.end(); ++it)
      out.setValue(it.key(), it.value());
    out.sync();
    if (out.status() != QSettings::NoError) {
      QFile::remove(fresh);
      return false;
    }
  }
  // An empty store writes no file: the old one goes.
  const bool written = QFileInfo::exists(fresh)
                           ? ::rename(QFile::encodeName(fresh).constData(),
                                      QFile::encodeName(store.path).constData()) == 0
                           : (!info.exists() || QFile::remove(store.path));
  if (!written) {
    QFile::remove(fresh);
    return false;
  }
  store.changes.clear();
  store.stamp = StampOf(store.path);
  return true;
}

bool Change(const QString& setting, const std::optional<QString>& value) {
  TStore& store = Loaded();
  if (value)
    store.values.insert(setting, *value);
  else
    store.values.remove(setting);
  store.changes.insert(setting, value);
  return store.batches > 0 || Write(store);
}

}  // namespace

std::string TRegistry::FilePath() {
  return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
          "/remont/registry.ini")
      .toStdString();
}

bool TRegistry::WriteString(const std::string& key, const std::string& name,
                            const std::string& value) {
  return Change(SettingPath(key, name), ToQ(value));
}

std::string TRegistry::ReadString(const std::string& key, const std::string& name,
                                  const std::string& fallback) {
  const TStore& store = Loaded();
  const auto it = store.values.find(SettingPath(key, name));
  return it == store.values.end() ? fallback : FromQ(it.value());
}

bool TRegistry::ValueExists(const std::string& key, const std::string& name) {
  return Loaded().values.contains(SettingPath(key, name));
}

bool TRegistry::DeleteValue(const std::string& key, const std::string& name) {
  const QString setting = SettingPath(key, name);
  if (!Loaded().values.contains(setting)) return true;
  return Change(setting, std::nullopt);
}

TRegistry::TBatch::TBatch() { ++Loaded().batches; }

TRegistry::TBatch::~TBatch() { Commit(); }

bool TRegistry::TBatch::Commit() {
  if (!open_) return true;
  open_ = false;
  TStore& store = Store();
  if (--store.batches > 0 || store.changes.isEmpty()) return true;
  return Write(store);
}

}  // namespace remont::platform
