// The script's values in the settings store (under the form's "reg_dat"): single values and the
// window's saved place.
#include "ui/script/script_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <set>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "platform/registry.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

// Both WriteReg and ReadReg say so when the form gives no "reg_dat".
std::string NoKeyMessage() {
  return std::string("WriteReg. Укажите путь в реестре (reg_dat для form)"_cp);
}

// The window's name in its value "pos_" + name: its object name, else its class name.
std::string PositionValue(const QWidget& window) {
  std::string name = platform::FromQ(window.objectName());
  if (name.empty()) {
    name = window.metaObject()->className();
    const std::size_t colon = name.rfind(':');
    if (colon != std::string::npos) name.erase(0, colon + 1);
  }
  return "pos_" + name;
}

// rect kept on the screen it is mostly on (the primary screen when it is on none now): no
// larger than the screen's free area, and inside it.
QRect OnAScreen(QRect rect) {
  QScreen* screen = QGuiApplication::screenAt(rect.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return rect;
  const QRect area = screen->availableGeometry();
  rect.setSize(rect.size().boundedTo(area.size()));
  rect.moveLeft(qBound(area.left(), rect.left(), area.x() + area.width() - rect.width()));
  rect.moveTop(qBound(area.top(), rect.top(), area.y() + area.height() - rect.height()));
  return rect;
}

}  // namespace

void TScriptSettings::ReportStoreFailure() {
  // One message for each file in a run: favorites are written at every change, and a reader
  // whose settings cannot be kept needs to hear it once, not at every click.
  static std::set<std::string> reported;
  const std::string file = platform::TRegistry::FilePath();
  if (!reported.insert(file).second) return;
  FScript.ShowError(std::string("WriteReg. Не удаётся записать настройки в файл "_cp) +
                    platform::FromQ(QString::fromStdString(file)) +
                    std::string(": избранное и положение окна не сохранятся"_cp));
}

void TScriptSettings::WriteReg(const std::string& name, const std::string& text) {
  if (FRegistryKey.empty()) {
    FScript.ShowError(NoKeyMessage());
    return;
  }
  if (!platform::TRegistry::WriteString(FRegistryKey, name, text)) ReportStoreFailure();
}

void TScriptSettings::DeleteReg(const std::string& name) {
  if (FRegistryKey.empty()) return;
  if (!platform::TRegistry::DeleteValue(FRegistryKey, name)) ReportStoreFailure();
}

std::string TScriptSettings::ReadReg(const std::string& name) {
  if (FRegistryKey.empty()) {
    FScript.ShowError(NoKeyMessage());
    return {};
  }
  return platform::TRegistry::ReadString(FRegistryKey, name);
}

void TScriptSettings::SavePosition() {
  TSkForm* window = FScript.Window();
  if (!window) return;
  const bool maximized = window->SkinForm().WindowState() == TSkWindowState::kwsMaximized;
  // A maximised window keeps the place it goes back to, so that the next run restores there.
  const QRect g = maximized ? window->normalGeometry() : window->geometry();
  WriteReg(PositionValue(*window), std::to_string(g.top()) + ";" + std::to_string(g.left()) + ";" +
                                       std::to_string(g.width()) + ";" +
                                       std::to_string(g.height()) + ";" + (maximized ? "1" : "0"));
}

void TScriptSettings::ReadPosition() {
  TSkForm* window = FScript.Window();
  if (!window) return;
  const std::string name = PositionValue(*window);
  std::string rest = ReadReg(name);
  const std::string value = rest;
  std::vector<std::string> fields;
  while (!rest.empty() && fields.size() < 5) fields.push_back(core::SplitOff(rest, ";"));
  if (fields.size() < 4) return;
  int top, left, width, height;
  try {
    top = core::StrToInt(fields[0]);
    left = core::StrToInt(fields[1]);
    width = core::StrToInt(fields[2]);
    height = core::StrToInt(fields[3]);
  } catch (const core::TConvertError&) {
    FScript.ShowError(std::string("ReadPosition. Неверное положение окна в "_cp) + name + ": " +
                      value);
    return;
  }
  if (width <= 0 || height <= 0) return;
  window->setGeometry(OnAScreen(ClampedRect(left, top, width, height)));
  if (fields.size() == 5 && core::Trim(fields[4]) == "1")
    window->SkinForm().SetWindowState(TSkWindowState::kwsMaximized);
}

}  // namespace remont::ui
