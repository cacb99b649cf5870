/*
 * Applies the keys that several control types share, and reads book files line by line.
 * ApplySharedKey is the common entry point. It passes a key on to the anchor, tooltip, font or
 * skin routine only when the caller's bit mask allows it. Otherwise it returns false, so the
 * caller can try its own keys. A skin value is split on "*": ApplySkinObjectAndFile first reuses
 * ApplySkinObject for the object field, then handles the file field.
 */
#include "ui/script/control_keys.h"

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_skin.h"
#include "ui/window/sk_title_bar.h"

namespace remont::ui {

using core::operator""_cp;

// A key outside the mask counts as not handled. For example, with keys = kKeyHint | kKeyFont, the
// key "anchor" returns false.
bool ApplySharedKey(QWidget* control, unsigned keys, const std::string& key,
                    const std::string& value) {
  if ((keys & kKeyAnchor) && key == "anchor") {
    ApplyAnchor(control, value);
  } else if ((keys & kKeyHint) && key == "hint") {
    control->setToolTip(platform::ToQ(value));
  } else if ((keys & kKeyFont) && key == "font") {
    ApplyFont(control, value);
  } else if ((keys & kKeySkinObject) && key == "skin") {
    ApplySkinObject(control, value);
  } else {
    return false;
  }
  return true;
}

void ApplySkinObject(QWidget* control, const std::string& value) {
  std::string rest = value;
  const std::string object = core::SplitOff(rest, "*");
  // An empty first field leaves the current skin object in place. For example, "*a.skn" changes
  // nothing here.
  if (object.empty()) return;
  control->setProperty("skin", platform::ToQ(object));
  // A control not yet polished takes its look from the new skin when it first shows.
  if (control->testAttribute(Qt::WA_WState_Polished)) Repolish(control);
}

void ApplySkinObjectAndFile(TSkStract& script, QWidget* control, const std::string& value) {
  ApplySkinObject(control, value);
  // Split again from the full value, because ApplySkinObject worked on its own copy. The first
  // SplitOff drops the object field.
  std::string rest = value;
  core::SplitOff(rest, "*");
  const std::string file = core::SplitOff(rest, "*");
  // A file that the store already holds makes AddSkin return false, and the control's sheet stays
  // as it is.
  if (!file.empty() && script.Skins().AddSkin(file))
    if (TSkThemeLink* link = script.Skins().FindSkin(file))
      control->setStyleSheet(link->StyleSheet());
}

void SetMinimumWidthFromScript(QWidget* control, const std::string& value) {
  control->setMinimumWidth(ClampSize(core::StrToInt(value)));
}

void SetMinimumHeightFromScript(QWidget* control, const std::string& value) {
  control->setMinimumHeight(ClampSize(core::StrToInt(value)));
}

void SetMaximumWidthFromScript(QWidget* control, const std::string& value) {
  control->setMaximumWidth(ClampSize(core::StrToInt(value)));
}

std::vector<std::string> ReadBookLines(const std::string& name) {
  core::TPack pack = core::OpenEntry(name);
  if (pack.Empty()) return {};
  bool cut = false;
  // SplitLines stops at kMaxBookLines and sets cut when lines were left unread.
  std::vector<std::string> lines = core::SplitLines(pack.Bytes(), kMaxBookLines, &cut);
  if (cut)
    core::ShowMessage(std::string("Файл прочитан не весь: в нём больше "_cp) +
                      std::to_string(kMaxBookLines) + std::string(" строк\r\n"_cp) + name);
  return lines;
}

}  // namespace remont::ui
