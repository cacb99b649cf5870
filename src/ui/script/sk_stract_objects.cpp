// The object factory and the keys of the objects: how one script section becomes one object.
#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QProgressBar>
#include <QToolTip>
#include <stdexcept>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/file_access.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/window/cursors.h"
#include "ui/controls/parent_panel.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"
#include "ui/controls/sk_panel.h"
#include "ui/window/sk_skin.h"
#include "ui/window/sk_splash.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_title_bar.h"
#include "ui/layout/sk_value_syntax.h"
#include "ui/layout/vcl_layout.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

// The control types the factory makes; every other keyword of the script vocabulary is reported
// like an unknown type until its control lands.
bool IsContainerType(const std::string& type) { return type == "panel" || type == "parent_panel"; }

// Keys both kinds of panel take. True when key was one of them.
template <class TPanel>
bool ApplyContainerKey(TPanel* panel, const std::string& key, const std::string& value) {
  if (key == "anchor") {
    TAnchorResult centre = ApplyAnchor(panel, value);
    if (centre.centerHorz) panel->SetCenterHorz(true);
    if (centre.centerVert) panel->SetCenterVert(true);
  } else if (key == "action") {
    panel->Action = value;  // a parent panel keeps it for the dispatcher; no event of its runs it
  } else if (key == "min_width") {
    panel->SetMinWidth(core::StrToInt(value));
  } else if (key == "min_height") {
    panel->SetMinHeight(core::StrToInt(value));
  } else {
    return false;
  }
  return true;
}

bool IsIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

}  // namespace

void TSkStract::CheckComponentName(const std::string& name) const {
  if (!IsIdentifier(name))
    throw std::runtime_error(FScriptName + "\r\n" + "\"" + name + "\"" +
                             std::string(" — недопустимое имя объекта"_cp));
}

QWidget* TSkStract::MakeObject(QWidget* parent, const std::string& name, const std::string& rawType) {
  const std::string type = core::AnsiLowerCase(rawType);
  if (type == "form") {
    SetProperty(FWindow, name, type);
    return nullptr;
  }
  if (type == "hot_key") {
    LoadHotKeys(name);
    return nullptr;
  }
  if (type == "none") return nullptr;
  if (!IsContainerType(type)) {
    ShowError(std::string("MakeObject. Объект "_cp) + name +
              std::string(" имеет неизвестный тип "_cp) + type);
    return nullptr;
  }
  CheckComponentName(name);
  for (QObject* sibling : parent->children())
    if (sibling->isWidgetType() && core::SameText(platform::FromQ(sibling->objectName()), name))
      throw std::runtime_error(FScriptName + "\r\n" + std::string("Объект с именем "_cp) + name +
                               std::string(" уже есть"_cp));

  QWidget* control = nullptr;
  if (type == "panel") {
    auto* panel = new TSkPanel(parent);
    panel->setObjectName(platform::ToQ(name));
    panel->OnDblClick = [this](TSkPanel* p) { RunAction(p->Action); };
    panel->setProperty("skin", "default");
    control = panel;
  } else {
    auto* panel = new TParentPanel(parent);
    panel->setObjectName(platform::ToQ(name));
    control = panel;
  }
  control->show();
  try {
    SetProperty(control, name, type);
  } catch (...) {
    delete control;  // a half-made control must not outlive the build that failed
    throw;
  }
  FControls.Add(control, type);
  return control;
}

void TSkStract::LoadHotKeys(const std::string& section) {
  for (const std::string& key : FProfile->ReadSectionKeys(section)) {
    if (core::AnsiLowerCase(key) == "type") continue;
    FWindow->AddHotKey(FProfile->ReadString(section, key, ""));
  }
}

std::function<void(QWidget*, QMouseEvent*)> TSkStract::DragHandler() const {
  QPointer<TSkForm> window = FWindow;
  return [window](QWidget* sender, QMouseEvent* e) {
    if (window)
      window->FormMouseDown(sender, e->button(), e->modifiers(), e->position().toPoint().x(),
                            e->position().toPoint().y());
  };
}

void TSkStract::HookMoving(QWidget* control) {
  if (!FWindow || !FWindow->Moving) return;
  auto drag = DragHandler();
  if (auto* panel = qobject_cast<TSkPanel*>(control)) panel->OnMouseDown = drag;
  else if (auto* parentPanel = qobject_cast<TParentPanel*>(control)) parentPanel->OnMouseDown = drag;
}

void TSkStract::SetProperty(QObject* object, const std::string& name, const std::string& type) {
  AdvanceSplash();
  const bool isForm = type == "form";
  auto* control = isForm ? nullptr : qobject_cast<QWidget*>(object);
  const int rememberedAnchors = control ? AnchorsOf(control) : 0;
  if (control) SetAnchors(control, 0);

  std::vector<std::string> keys = FProfile->ReadSectionKeys(name);
  if (keys.empty()) return;
  std::vector<std::string> lowered;
  for (const std::string& k : keys) lowered.push_back(core::AnsiLowerCase(k));

  // Common keys, from the last to the first.
  for (std::size_t i = keys.size(); i-- > 0;) {
    const std::string& key = lowered[i];
    if (key != "top" && key != "left" && key != "width" && key != "height" && key != "enabled" &&
        key != "cursor" && key != "visible" && key != "align")
      continue;
    const std::string value = FProfile->ReadString(name, keys[i], "");
    if (isForm) ApplyCommonKey(FWindow, type, key, value);
    else ApplyCommonKey(control, type, key, value);
  }
  // The keys of the type, from the first to the last, each once.
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string& key = lowered[i];
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    const std::string value = FProfile->ReadString(name, keys[i], "");
    if (isForm) ApplyFormKey(key, value);
    else ApplyControlKey(control, type, key, value);
  }
  // Panels made while the window's "moving" is on drag the window (hooked while keys apply).
  if (control) HookMoving(control);
  if (control && AnchorsOf(control) == 0 && rememberedAnchors != 0)
    SetAnchors(control, rememberedAnchors);
}

void TSkStract::ApplyCommonKey(QWidget* control, const std::string& type, const std::string& key,
                               const std::string& value) {
  QRect r = control->geometry();
  if (key == "top") {
    r.moveTop(core::StrToInt(value));
  } else if (key == "left") {
    r.moveLeft(core::StrToInt(value));
  } else if (key == "width" || key == "height") {
    if (type == "parent_panel") {
      auto* panel = static_cast<TParentPanel*>(control);
      if (key == "width") panel->SetWidthText(value);
      else panel->SetHeightText(value);
      return;
    }
    if (key == "width") r.setWidth(core::StrToInt(value));
    else r.setHeight(core::StrToInt(value));
  } else if (key == "enabled") {
    control->setEnabled(core::TextToBool(value, true));
    return;
  } else if (key == "cursor") {
    control->setCursor(CursorByNumber(CursorNumberFromText(value)));
    return;
  } else if (key == "visible") {
    const bool visible = core::TextToBool(value, true);
    // A window is only hidden here; its owner shows it when its time comes.
    if (control == FWindow.data()) {
      if (!visible || control->isVisible()) control->setVisible(visible);
    } else {
      control->setVisible(visible);
    }
    return;
  } else if (key == "align") {
    if (control != FWindow.data()) SetAlign(control, AlignByName(value));
    return;
  }
  if (control == FWindow.data()) control->setGeometry(r);
  else SetBounds(control, r);
}

void TSkStract::ApplyFormKey(const std::string& key, const std::string& value) {
  TSkForm& w = *FWindow;
  if (key == "caption") {
    w.setWindowTitle(platform::ToQ(value));
  } else if (key == "title") {
    QApplication::setApplicationDisplayName(platform::ToQ(value));
  } else if (key == "but_help") {
    w.SetHelpButton(true);
    w.HelpAction = value;
  } else if (key == "save_pos") {
    FSavePosition = core::TextToBool(value, false);
  } else if (key == "min_width") {
    w.SkinForm().SetMinWidth(core::StrToInt(value));
  } else if (key == "min_height") {
    w.SkinForm().SetMinHeight(core::StrToInt(value));
  } else if (key == "dialog") {
    w.SetDialog(core::TextToBool(value, false));
  } else if (key == "splash") {
    OpenSplash(value);
  } else if (key == "top" || key == "left" || key == "width" || key == "height" || key == "visible") {
    ApplyCommonKey(FWindow, "form", key, value);
  } else if (key == "action") {
    w.StartAction = value;
  } else if (key == "reg_dat") {
    FRegistryKey = value;
  } else if (key == "size") {
    w.SetSizeable(core::TextToBool(value, true));
  } else if (key == "moving") {
    w.Moving = core::TextToBool(value, false);
  } else if (key == "esc_close") {
    w.EscClose = core::TextToBool(value, false);
  } else if (key == "splash_close_auto") {
    FCloseSplash = core::TextToBool(value, true);
  } else if (key == "hint_color" || key == "hint_font_color") {
    QPalette palette = QToolTip::palette();
    palette.setColor(key == "hint_color" ? QPalette::ToolTipBase : QPalette::ToolTipText,
                     ColorFromWindows(core::TextToColor(value)));
    QToolTip::setPalette(palette);
  } else if (key == "message_font") {
    ApplyFontTo(w.MessageFont(), &w.MessageFontColor, value);
  } else if (key == "help_id") {
    FHelpTopic = value;
  } else if (key == "effect") {
    w.EffectKind = value;
  } else if (key == "but_max") {
    std::string rest = value;
    std::string first = core::SplitOff(rest, "*");
    w.RestoreButtons += first + ";";
    w.MaximizeButtons += core::SplitOff(rest, "*") + ";";
  } else if (key == "hide_caption") {
    if (core::TextToBool(value, true)) w.HideCaption();
  } else if (key == "ico") {
    const std::string path = core::ProgramPath(value);
    std::string bytes;
    QImage image;
    if (core::ReadWholeFile(path, bytes))
      image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    if (image.isNull())
      throw std::runtime_error(std::string("Не удалось прочитать значок "_cp) + path);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
  } else if (key == "skin") {
    std::string rest = value;
    std::string file = core::SplitOff(rest, "*");
    std::string object = core::SplitOff(rest, "*");
    w.ApplyFormSkin(*FSkins, file.empty() ? std::string() : core::ResolvePath(file, ""), object);
  }
}

void TSkStract::OpenSplash(const std::string& value) {
  FSplashStep = 1;
  std::string rest = value;
  const std::string picture = core::SplitOff(rest, "*");
  if (!FSplash) FSplash = new TSkSplash();
  const std::string path = core::ResolvePath(picture, "");
  std::string bytes;
  QImage image;
  if (core::ReadWholeFile(path, bytes)) {
    const bool jpeg = core::AnsiLowerCase(core::ExtractFileExt(picture)) == ".jpg";
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                       jpeg ? "JPEG" : nullptr);
  }
  if (image.isNull())
    throw std::runtime_error(std::string("Не удалось прочитать заставку "_cp) + path);
  FSplash->SetPicture(image);
  if (!rest.empty()) {
    QProgressBar* bar = FSplash->CreateProgress();
    // The progress fields stop quietly at the first one that is not a number.
    int values[5] = {FSplashStep, bar->x(), bar->y(), bar->width(), bar->height()};
    for (int& v : values) {
      std::string field = core::SplitOff(rest, "*");
      try {
        v = core::StrToInt(field);
      } catch (const core::TConvertError&) {
        break;
      }
    }
    FSplashStep = values[0];
    bar->setGeometry(values[1], values[2], values[3], values[4]);
  }
  FSplash->ShowNow();
}

void TSkStract::ApplyControlSkin(QWidget* control, const std::string& value) {
  std::string rest = value;
  std::string object = core::SplitOff(rest, "*");
  if (!object.empty()) {
    control->setProperty("skin", platform::ToQ(object));
    Repolish(control);
  }
}

void TSkStract::ApplyControlKey(QWidget* control, const std::string& type, const std::string& key,
                                const std::string& value) {
  if (type == "panel") {
    auto* panel = static_cast<TSkPanel*>(control);
    if (ApplyContainerKey(panel, key, value)) return;
    if (key == "visible_ex") {
      if (core::TextToBool(value, true)) panel->ToggleVisible();
    } else if (key == "max_width") {
      panel->SetMaxWidth(core::StrToInt(value));
    } else if (key == "caption") {
      panel->SetCaption(platform::ToQ(value));
    } else if (key == "skin") {
      ApplyControlSkin(panel, value);
    }
  } else if (type == "parent_panel") {
    auto* panel = static_cast<TParentPanel*>(control);
    if (ApplyContainerKey(panel, key, value)) return;
    if (key == "color") panel->SetColor(ColorFromWindows(core::TextToColor(value)));
  }
}

}  // namespace remont::ui
