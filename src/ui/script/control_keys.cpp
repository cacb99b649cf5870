#include "ui/script/control_keys.h"

#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/layout/vcl_layout.h"
#include "ui/window/sk_title_bar.h"

namespace remont::ui {

void ApplySkinObject(QWidget* control, const std::string& value) {
  std::string rest = value;
  const std::string object = core::SplitOff(rest, "*");
  if (object.empty()) return;
  control->setProperty("skin", platform::ToQ(object));
  Repolish(control);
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

}  // namespace remont::ui
