#include "platform/registry.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "platform/qt_text.h"

namespace remont::platform {
namespace {

QString SettingPath(const std::string& key, const std::string& name) {
  QString group = ToQ(key);
  group.replace('\\', '/');
  while (group.endsWith('/')) group.chop(1);
  while (group.startsWith('/')) group.remove(0, 1);
  QString value = ToQ(name);
  value.replace('/', '\\');  // a "/" in a value name must not open a group
  return group.isEmpty() ? value : group + '/' + value;
}

}  // namespace

std::string TRegistry::FilePath() {
  return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
          "/remont/registry.ini")
      .toStdString();
}

bool TRegistry::WriteString(const std::string& key, const std::string& name,
                            const std::string& value) {
  QString file = QString::fromStdString(FilePath());
  QDir().mkpath(QFileInfo(file).absolutePath());
  QSettings settings(file, QSettings::IniFormat);
  settings.setValue(SettingPath(key, name), ToQ(value));
  settings.sync();
  return settings.status() == QSettings::NoError;
}

std::string TRegistry::ReadString(const std::string& key, const std::string& name,
                                  const std::string& fallback) {
  QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
  QVariant v = settings.value(SettingPath(key, name));
  return v.isValid() ? FromQ(v.toString()) : fallback;
}

bool TRegistry::ValueExists(const std::string& key, const std::string& name) {
  QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
  return settings.contains(SettingPath(key, name));
}

bool TRegistry::DeleteValue(const std::string& key, const std::string& name) {
  QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
  if (!settings.contains(SettingPath(key, name))) return true;
  settings.remove(SettingPath(key, name));
  settings.sync();
  return settings.status() == QSettings::NoError;
}

}  // namespace remont::platform
