#pragma once
// Key routines that several control types share: making a control with its name and default
// size, the keys many types take (anchor, hint, font, skin), the skin of a control, the keys of
// the containers that can keep themselves centred, and reading a list file of the book.

#include <QSize>
#include <QWidget>
#include <string>
#include <vector>

#include "core/convert.h"
#include "platform/qt_text.h"
#include "ui/layout/sk_value_syntax.h"

namespace remont::ui {

class TSkStract;

// Makes a T in parent named name, at the default size the books were laid out against; with
// defaultSkin, its skin object is "default".
template <class T>
T* NewControl(QWidget* parent, const std::string& name, QSize size, bool defaultSkin) {
  auto* control = new T(parent);
  control->setObjectName(platform::ToQ(name));
  control->resize(size);
  if (defaultSkin) control->setProperty("skin", "default");
  return control;
}

// Keys that many types take, chosen per type by these bits.
enum : unsigned {
  kKeyAnchor = 1,      // "anchor": anchors and bounds
  kKeyHint = 2,        // "hint": the tool tip
  kKeyFont = 4,        // "font": the control's own font and text colour
  kKeySkinObject = 8,  // "skin": the skin object (first field)
};
// Applies key when it is one of the keys chosen; true when it was.
bool ApplySharedKey(QWidget* control, unsigned keys, const std::string& key,
                    const std::string& value);

// Skin value "object*file": a non-empty first field becomes the control's skin object (the
// style sheets select on it); the control is re-polished so that the new look shows at once.
void ApplySkinObject(QWidget* control, const std::string& value);
// The same, and the second field, when not empty, is a skin file offered as written to the
// script's skin store: when the store takes it as new, the control takes that file's sheet.
void ApplySkinObjectAndFile(TSkStract& script, QWidget* control, const std::string& value);

// Size limits from scripts: any Integer, kept within what a widget can have.
void SetMinimumWidthFromScript(QWidget* control, const std::string& value);
void SetMinimumHeightFromScript(QWidget* control, const std::string& value);
void SetMaximumWidthFromScript(QWidget* control, const std::string& value);

// The lines of a book file (through the archive; a missing file shows the archive's message
// and gives no lines): contents files, list files. A file of more lines than any book has is
// read up to kMaxBookLines lines, and a message says it was cut.
inline constexpr std::size_t kMaxBookLines = 100000;
// A caption read from such a file is cut to this many bytes: nobody reads a longer one, and the
// widgets lay a caption of megabytes out for minutes.
inline constexpr std::size_t kMaxCaptionLength = 4096;
std::vector<std::string> ReadBookLines(const std::string& name);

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
