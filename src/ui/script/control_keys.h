#pragma once
// Key routines that several control types share: the skin object of a control, and the keys
// of the containers that can keep themselves centred (anchor, action, size limits).

#include <QWidget>
#include <string>

#include "core/convert.h"
#include "ui/layout/sk_value_syntax.h"

namespace remont::ui {

// Skin value "object*file": a non-empty first field becomes the control's skin object (the
// style sheets select on it); the control is re-polished so that the new look shows at once.
void ApplySkinObject(QWidget* control, const std::string& value);

// Size limits from scripts: any Integer, kept within what a widget can have.
void SetMinimumWidthFromScript(QWidget* control, const std::string& value);
void SetMinimumHeightFromScript(QWidget* control, const std::string& value);
void SetMaximumWidthFromScript(QWidget* control, const std::string& value);

// The keys panels and parent panels share. True when key was one of them. An anchor that
// leaves both distances of an axis open switches the container's centring on for that axis.
template <class TContainer>
bool ApplyCentredContainerKey(TContainer* container, const std::string& key,
                              const std::string& value) {
  if (key == "anchor") {
    const TAnchorResult centre = ApplyAnchor(container, value);
    if (centre.centerHorz) container->SetCenterHorz(true);
    if (centre.centerVert) container->SetCenterVert(true);
  } else if (key == "action") {
    container->Action = value;
  } else if (key == "min_width") {
    SetMinimumWidthFromScript(container, value);
  } else if (key == "min_height") {
    SetMinimumHeightFromScript(container, value);
  } else {
    return false;
  }
  return true;
}

}  // namespace remont::ui
