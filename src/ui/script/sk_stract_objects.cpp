// The object factory and the key walk: how one script section becomes one object. What each
// type makes and which keys it takes is the type's entry in the object-type table.
#include <QMouseEvent>
#include <algorithm>
#include <stdexcept>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/layout/sk_value_syntax.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/window/cursors.h"
#include "ui/window/sk_form.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

using core::TValueKind;

// The keys every object type takes, the form included.
constexpr core::TScriptKey kCommonKeys[] = {
    {"top", TValueKind::Integer},    {"left", TValueKind::Integer}, {"width", TValueKind::Integer},
    {"height", TValueKind::Integer}, {"enabled", TValueKind::Bool}, {"cursor", TValueKind::Cursor},
    {"visible", TValueKind::Bool},   {"align", TValueKind::Align}};

// Compares against the lower-case names in kCommonKeys, so callers must pass the key already
// lowered; "Top" would not match here.
bool IsCommonKey(std::string_view key) {
  return std::any_of(std::begin(kCommonKeys), std::end(kCommonKeys),
                     [key](const core::TScriptKey& common) { return common.name == key; });
}

// Accepts ASCII letters, digits and underscores, not starting with a digit: "_a1" and "Btn2" pass;
// "", "1a" and "a-b" fail, as does any byte outside ASCII.
bool IsIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// A press on a control of a window whose "moving" flag is on drags the window; the press goes
// no further up the parents, so that a container further up does not start a second drag.
class TWindowDragFilter : public QObject {
  Q_OBJECT

 public:
  // The filter is made a child of the control, so it is destroyed with the control; installing it
  // on the control lets eventFilter see that control's events.
  TWindowDragFilter(QWidget* control, std::function<void(QWidget*, QMouseEvent*)> drag)
      : QObject(control), drag_(std::move(drag)) {
    setObjectName("windowDrag");
    control->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only presses on the control the filter was made for are taken; every other event passes on
    // unchanged.
    if (event->type() != QEvent::MouseButtonPress || watched != parent()) return false;
    drag_(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    // Returning true consumes the press, which is what stops it from reaching a container further
    // up.
    return true;
  }

 private:
  std::function<void(QWidget*, QMouseEvent*)> drag_;
};

}  // namespace

std::span<const core::TScriptKey> CommonKeys() { return kCommonKeys; }

// A hot_key section makes no object: declare hands it to LoadHotKeys, and MakeObject returns
// nullptr for any type that has declare.
const TObjectType kHotKeyType{
    .keyword = "hot_key", .list = "", .declare = [](TSkStract& script, const std::string& section) {
      script.LoadHotKeys(section);
    }};

// A section of type "none" declares nothing, so the build reads past it without making an object.
const TObjectType kNoneType{
    .keyword = "none", .list = "", .declare = [](TSkStract&, const std::string&) {}};

void TSkStract::CheckComponentName(QWidget* parent, const std::string& name) {
  if (!IsIdentifier(name))
    throw std::runtime_error(FScriptName + "\r\n" + "\"" + name + "\"" +
                             std::string(" — недопустимое имя объекта"_cp));
  // The key joins the parent's address with the lower-cased name, so "OK" and "ok" clash under one
  // parent but not under two different parents.
  const std::string key =
      std::to_string(reinterpret_cast<std::uintptr_t>(parent)) + "/" + core::AnsiLowerCase(name);
  auto it = FNames.find(key);
  // An entry blocks the name only while its control still exists and still has this parent.
  if (it != FNames.end() && it->second && it->second->parentWidget() == parent)
    throw std::runtime_error(FScriptName + "\r\n" + std::string("Объект с именем "_cp) + name +
                             std::string(" уже есть"_cp));
}

QWidget* TSkStract::MakeObject(QWidget* parent, const std::string& name,
                               const std::string& rawType) {
  const std::string keyword = core::AnsiLowerCase(rawType);
  const TObjectType* type = FindObjectType(keyword);
  if (!type) {
    ShowError(std::string("MakeObject. Объект "_cp) + name +
              std::string(" имеет неизвестный тип "_cp) + keyword);
    return nullptr;
  }
  if (type->declare) {
    type->declare(*this, name);
    return nullptr;
  }
  // The name is checked before make, so an invalid or duplicate name throws before any control
  // exists.
  CheckComponentName(parent, name);
  QWidget* control = type->make(*this, parent, name);
  SetObjectType(control, type);
  // Controls are shown before their keys are applied, so a "visible" key can still hide them;
  // popups are never shown here.
  if (!type->popup) control->show();
  try {
    SetProperty(control, name, *type);
    if (type->afterKeys) type->afterKeys(*this, control);
  } catch (...) {
    delete control;  // a half-made control must not outlive the build that failed
    throw;
  }
  // The name is recorded only after every key has applied. A control whose keys threw was deleted
  // above and never reaches FNames or FControls.
  FNames[std::to_string(reinterpret_cast<std::uintptr_t>(parent)) + "/" +
         core::AnsiLowerCase(name)] = control;
  FControls.Add(control, type->list);
  if (!type->container) return nullptr;
  // For a container the children's parent may be an inner widget that childParent returns, not the
  // control itself.
  return type->childParent ? type->childParent(control) : control;
}

void TSkStract::LoadHotKeys(const std::string& section) {
  for (const std::string& key : FProfile->ReadSectionKeys(section)) {
    // The "type" key names the section's type; every other value becomes a hot key, and the key
    // names themselves are ignored.
    if (core::AnsiLowerCase(key) == "type") continue;
    FWindow->AddHotKey(FProfile->ReadString(section, key, ""));
  }
}

std::function<void(QWidget*, QMouseEvent*)> TSkStract::DragHandler() const {
  // The handler captures a QPointer, so if it outlives the window it does nothing instead of
  // calling into it.
  QPointer<TSkForm> window = FWindow;
  return [window](QWidget* sender, QMouseEvent* e) {
    if (window)
      window->FormMouseDown(sender, e->button(), e->modifiers(), e->position().toPoint().x(),
                            e->position().toPoint().y());
  };
}

void TSkStract::HookMoving(QWidget* control) {
  if (!FWindow || !FWindow->Moving) return;
  // Only direct children are searched, so repeated calls leave exactly one drag filter on the
  // control.
  if (!control->findChild<TWindowDragFilter*>(QString(), Qt::FindDirectChildrenOnly))
    new TWindowDragFilter(control, DragHandler());
}

void TSkStract::ApplyInContext(const std::string& section, const std::string& key,
                               const std::function<void()>& apply) const {
  try {
    apply();
  } catch (const core::TConvertError& e) {
    // Adds context to the message: for script "help", section "ok" and key "Width", it is prefixed
    // with "help: [ok] Width: ".
    throw core::TConvertError(FScriptName + ": [" + section + "] " + key + ": " + e.what());
  }
}

void TSkStract::SetProperty(QObject* object, const std::string& name, const TObjectType& type) {
  // The splash advances once for each object whose keys are applied.
  AdvanceSplash();
  const bool isForm = &type == &kFormType;
  QWidget* target = isForm ? FWindow.data() : qobject_cast<QWidget*>(object);
  if (!target) return;
  // Anchors are cleared while keys apply. At the end they are put back only if no key set anchors
  // of its own.
  const int rememberedAnchors = isForm ? 0 : AnchorsOf(target);
  if (!isForm) SetAnchors(target, 0);

  const std::vector<std::string> keys = FProfile->ReadSectionKeys(name);
  if (keys.empty()) return;
  std::vector<std::string> lowered;
  lowered.reserve(keys.size());
  for (const std::string& k : keys) lowered.push_back(core::AnsiLowerCase(k));

  // Common keys, from the last to the first.
  for (std::size_t i = keys.size(); i-- > 0;) {
    // Popups take no common keys. A "width" listed after "left" is applied first, because this
    // loop runs from the last key to the first.
    if (type.popup || !IsCommonKey(lowered[i])) continue;
    const std::string value = FProfile->ReadString(name, keys[i], "");
    ApplyInContext(name, keys[i], [&] { ApplyCommonKey(target, type, lowered[i], value); });
  }
  // The keys of the type, from the first to the last, each once.
  std::vector<std::string_view> seen;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string& key = lowered[i];
    // A key repeated in the section, in any case, is applied only at its first occurrence. Common
    // keys also reach the type's applyKey or ApplyFormKey here.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    const std::string value = FProfile->ReadString(name, keys[i], "");
    ApplyInContext(name, keys[i], [&] {
      if (isForm)
        ApplyFormKey(key, value);
      else if (type.applyKey)
        type.applyKey(*this, target, key, value);
    });
  }
  // Controls made while the window's "moving" is on drag the window.
  if (!isForm && type.dragsWindow) HookMoving(target);
  if (!isForm && AnchorsOf(target) == 0 && rememberedAnchors != 0)
    SetAnchors(target, rememberedAnchors);
}

void TSkStract::ApplyCommonKey(QWidget* target, const TObjectType& type, const std::string& key,
                               const std::string& value) {
  const bool isWindow = target == FWindow.data();
  if (key == "enabled") {
    target->setEnabled(core::TextToBool(value, true));
  } else if (key == "cursor") {
    target->setCursor(CursorByNumber(CursorNumberFromText(value)));
  } else if (key == "visible") {
    const bool visible = core::TextToBool(value, true);
    // A window is only hidden here; its owner shows it when its time comes.
    if (!isWindow || !visible || target->isVisible()) target->setVisible(visible);
  } else if (key == "align") {
    if (!isWindow) SetAlign(target, AlignByName(value));
  } else if ((key == "width" || key == "height") && type.applySize) {
    type.applySize(target, key, value);
  } else {
    // The new value replaces one field of the current geometry. For example, "left=100" on a
    // control at (10,20,50,30) gives the rect (100,20,50,30) before clamping.
    const long long number = core::StrToInt(value);
    const QRect g = target->geometry();
    long long x = g.x(), y = g.y(), width = g.width(), height = g.height();
    if (key == "top")
      y = number;
    else if (key == "left")
      x = number;
    else if (key == "width")
      width = number;
    else
      height = number;
    const QRect r = ClampedRect(x, y, width, height);
    // The window takes the rectangle directly; controls go through SetBounds.
    if (isWindow)
      target->setGeometry(r);
    else
      SetBounds(target, r);
  }
}

}  // namespace remont::ui

#include "sk_stract_objects.moc"
