/*
 * Records the wallpaper file and its tiling flag under "Control Panel\Desktop", then asks the
 * running desktop to show the picture by running that desktop's command-line tools. SetWallpaper
 * reads the names in XDG_CURRENT_DESKTOP and acts on the first one it knows. For GNOME-family
 * desktops it builds a list of gsettings commands; for KDE and XFCE it calls their own helpers.
 * Every command goes through Run, which looks the program up on PATH and waits for it with a time
 * limit. A failed optional command is ignored, and any other failure ends the attempt with a
 * cp1251 reason.
 */
#include "platform/wallpaper.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <vector>

#include "core/cp1251.h"
#include "platform/native_path.h"
#include "platform/registry.h"

namespace remont::platform {

using core::operator""_cp;

namespace {

// The time limit for each command, in milliseconds; a command still running after it is killed and
// counts as failed.
constexpr int kTimeoutMs = 5000;

struct TCommand {
  QString program;
  QStringList arguments;
  // A command older desktops lack (a key their schema does not have): its failure is no failure.
  bool optional = false;
};

// Runs the command and gives its standard output; false when it is missing, does not finish in
// time or fails.
bool Run(const TCommand& command, QByteArray* output = nullptr) {
  const QString path = QStandardPaths::findExecutable(command.program);
  // A program that is not on PATH fails here, before any process is started.
  if (path.isEmpty()) return false;
  QProcess process;
  process.start(path, command.arguments);
  if (!process.waitForFinished(kTimeoutMs)) {
    process.kill();
    // After the kill, the process gets up to one more second to end before the QProcess object
    // goes out of scope.
    process.waitForFinished(1000);
    return false;
  }
  // Output is filled whenever the process finished in time, even when its exit code then reports
  // failure.
  if (output) *output = process.readAllStandardOutput();
  // A crash or a non-zero exit code both count as failure.
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The gsettings commands of a GNOME-like desktop whose schema takes a URI or a file name.
std::vector<TCommand> GSettings(const QString& schema, const QString& key, const QString& value,
                                bool dark, bool tile) {
  // The main key comes first. The "picture-uri-dark" command is added only when dark is set, and
  // it is optional. picture-options is "wallpaper" for tiling and "zoom" otherwise.
  std::vector<TCommand> commands = {{"gsettings", {"set", schema, key, value}}};
  if (dark) commands.push_back({"gsettings", {"set", schema, "picture-uri-dark", value}, true});
  commands.push_back(
      {"gsettings", {"set", schema, "picture-options", tile ? "wallpaper" : "zoom"}});
  return commands;
}

// A JavaScript string literal of text for the Plasma shell's script.
QString ScriptString(const QString& text) {
  QString quoted = text;
  // Backslashes are doubled before quotes are escaped; in the other order, the backslash added for
  // each quote would itself be doubled. Example: it's becomes 'it\'s'.
  quoted.replace("\\", "\\\\").replace("'", "\\'");
  return "'" + quoted + "'";
}

bool SetPlasma(const QString& path) {
  // The shell's script interface over dbus-send is tried only when the helper is missing, times
  // out or fails.
  if (Run({"plasma-apply-wallpaperimage", {path}})) return true;
  // The script switches every desktop to the image plugin and writes the picture's file URI as its
  // Image setting.
  const QString script =
      "var all = desktops(); for (var i = 0; i < all.length; i++) { var d = all[i]; "
      "d.wallpaperPlugin = 'org.kde.image'; d.currentConfigGroup = "
      "Array('Wallpaper', 'org.kde.image', 'General'); d.writeConfig('Image', " +
      ScriptString(QUrl::fromLocalFile(path).toString()) + "); }";
  // Success here means only that dbus-send exited with code 0.
  return Run({"dbus-send",
              {"--session", "--dest=org.kde.plasmashell", "--type=method_call", "/PlasmaShell",
               "org.kde.PlasmaShell.evaluateScript", "string:" + script}});
}

bool SetXfce(const QString& path) {
  QByteArray list;
  // Lists every property of the xfce4-desktop channel, one per line.
  if (!Run({"xfconf-query", {"-c", "xfce4-desktop", "-l"}}, &list)) return false;
  bool any = false;
  for (const QByteArray& line : list.split('\n')) {
    const QString property = QString::fromUtf8(line.trimmed());
    if (!property.endsWith("/last-image")) continue;
    // Run comes before "|| any", so every matching property is set even after an earlier success.
    // The result is true when at least one set succeeded, and false when none matched.
    any = Run({"xfconf-query", {"-c", "xfce4-desktop", "-p", property, "-s", path}}) || any;
  }
  return any;
}

}  // namespace

TWallpaperResult SetWallpaper(const std::string& fileName, bool tile) {
  // The settings are written first and are kept whatever the desktop does with the picture.
  TRegistry::WriteString("Control Panel\\Desktop", "Wallpaper", fileName);
  TRegistry::WriteString("Control Panel\\Desktop", "TileWallpaper", tile ? "1" : "0");
  // MATE's key takes this plain path; the other gsettings schemas take the file URI below.
  const QString path = QString::fromStdString(ToNativePath(fileName));
  const QString uri = QUrl::fromLocalFile(path).toString();
  // The variable may hold several names joined by colons. Example: "ubuntu:GNOME" gives ["ubuntu",
  // "gnome"], and lower-casing makes the match case-insensitive.
  const QStringList desktops =
      qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(':', Qt::SkipEmptyParts);
  for (const QString& desktop : desktops) {
    std::vector<TCommand> commands;
    if (desktop == "gnome" || desktop == "unity" || desktop == "budgie" ||
        desktop == "gnome-classic" || desktop == "pop" || desktop == "ubuntu") {
      commands = GSettings("org.gnome.desktop.background", "picture-uri", uri, true, tile);
    } else if (desktop == "x-cinnamon" || desktop == "cinnamon") {
      commands = GSettings("org.cinnamon.desktop.background", "picture-uri", uri, false, tile);
    } else if (desktop == "mate") {
      commands = GSettings("org.mate.background", "picture-filename", path, false, tile);
    } else if (desktop == "kde") {
      // KDE and XFCE return at once, so a later name in the list is never tried.
      if (SetPlasma(path)) return {true, {}};
      return {false, std::string("KDE Plasma не принял рисунок"_cp)};
    } else if (desktop == "xfce") {
      if (SetXfce(path)) return {true, {}};
      return {false, std::string("XFCE не принял рисунок (xfconf-query)"_cp)};
    } else {
      // An unknown name moves on to the next name in the list.
      continue;
    }
    // Stops at the first failed command that is not optional.
    for (const TCommand& command : commands)
      if (!Run(command) && !command.optional)
        return {false, std::string("команда gsettings не выполнена"_cp)};
    return {true, {}};
  }
  // Reached when the variable is unset or empty, or when none of its names is known.
  return {false, std::string("этот рабочий стол не позволяет программам менять обои"_cp)};
}

}  // namespace remont::platform
