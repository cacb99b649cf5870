#include "ui/script/sk_stract.h"

#include <QApplication>
#include <QProgressBar>

#include "core/archive_reader.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/file_access.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/native_file_access.h"
#include "platform/qt_text.h"
#include "platform/temp_copy.h"
#include "ui/controls/parent_panel.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_panel.h"
#include "ui/layout/sk_value_syntax.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/object_type.h"
#include "ui/window/cursors.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"
#include "ui/window/sk_notebook.h"
#include "ui/window/sk_skin.h"
#include "ui/window/sk_splash.h"

namespace remont::ui {

using core::operator""_cp;

TSkStract::TSkStract(TSkForm* window, std::string scriptName)
    : QObject(nullptr), FWindow(window), FScriptName(std::move(scriptName)) {
  window->SkinForm().SuspendPainting();
  FSkins = std::make_unique<TSkSkin>(window);
  HookWindow();
  // Size changes while the script builds must not resume the painting the build holds off; the
  // size handlers come at the end of the build.
  window->OnResize = nullptr;
  window->SkinForm().OnResizeStart = nullptr;
  window->ScriptName = FScriptName;
}

TSkStract::~TSkStract() {
  FProfile.reset();
  TSkForm* window = FWindow.data();
  if (window && FSettings.FSavePosition) FSettings.SavePosition();
  if (window) {
    window->SkinForm().SuspendPainting();
    window->hide();
  }
  {
    // Each removal would align the survivors again; the page is aligned once at the end.
    TLayoutFreeze freeze;
    FControls.Clear();
  }
  CloseSplash();
  FSkins.reset();
  FSettings.SaveFavorites(true);
  if (!FScriptCopyPath.empty()) platform::DeleteBookFile(FScriptCopyPath);
  if (window) {
    window->SkinForm().ResumePainting();
    // Handlers of this object must not outlive it; another script's stay.
    if (window->HandlerOwner == this) {
      window->OnAction = nullptr;
      window->OnResize = nullptr;
      window->SkinForm().OnMaximizeToggle = nullptr;
      window->SkinForm().OnResizeStart = nullptr;
      window->HandlerOwner = nullptr;
    }
  }
}

TSkForm* TSkStract::Window() const { return FWindow.data(); }

QWidget* TSkStract::Page() const {
  if (!FWindow || !FWindow->Pages() || FPageIndex < 0) return nullptr;
  return FWindow->Pages()->Page(FPageIndex);
}

void TSkStract::Release(TSkStract* script) {
  if (!script) return;
  if (script->FBusy == 0) {
    delete script;
    return;
  }
  script->FReleased = true;
}

TSkStract::TBusy::~TBusy() {
  // Deleted from the event loop: the build or the control whose event ran the string may still
  // be on the stack.
  if (--script_.FBusy == 0 && script_.FReleased) script_.deleteLater();
}

void TSkStract::Build() {
  const TBusy busy(*this);
  FProfile.reset();
  if (!FScriptCopyPath.empty()) platform::DeleteBookFile(FScriptCopyPath);
  FScriptCopyPath.clear();
  try {
    FScriptCopyPath = platform::ExtractToTempFile(FScriptName);
  } catch (const std::runtime_error& e) {
    // No copy, no build: the window paints again and this object serves it, as after any
    // failed build, and the message says which script could not be read.
    FinishBuild();
    throw std::runtime_error(FScriptName + "\r\n" + e.what());
  }
  std::string bytes;
  core::ReadWholeFile(FScriptCopyPath, bytes);
  FProfile = std::make_unique<core::TProfileReader>(bytes);
  LoadProgramCursors();
  InstallLongItemHints();

  std::vector<std::string> sections = FProfile->ReadSectionNames();
  if (sections.empty()) {
    core::ShowMessage(std::string("Нету данных в "_cp) + FScriptName +
                      std::string(". Это безусловно End..."_cp));
    // The window must not stay frozen: an empty window that paints is better than none.
    FinishBuild();
    return;
  }
  TEntries entries;
  entries.reserve(sections.size());
  for (const std::string& s : sections)
    entries.emplace_back(s, FProfile->ReadString(s, "master", ""));

  // Each script runs the start action of its own form section, not one an earlier script of
  // the same window left behind.
  FWindow->StartAction.clear();
  try {
    BuildObjects(entries);
    RunAction(FWindow->StartAction);
    // The start action closed the window that owns this object: nothing more is built.
    if (FReleased) return;
    FSettings.ReadFavorite();
  } catch (...) {
    CloseSplash();  // a failed build must not leave the splash over everything
    FinishBuild();
    throw;
  }
  if (FCloseSplash) {
    CloseSplash();
  } else if (FSplash && FSplash->Progress()) {
    FSplash->Progress()->setValue(FSplash->Progress()->maximum());
  }
  if (FSettings.FSavePosition) FSettings.ReadPosition();
  FinishBuild();
}

void TSkStract::FinishBuild() {
  FWindow->SkinForm().ResumePainting();
  HookWindow();
}

void TSkStract::HookWindow() {
  // All four together, so that no handler of another (perhaps destroyed) script stays behind.
  FWindow->SkinForm().OnMaximizeToggle = [this](TSkWindowState s) {
    MaximizeToggling(static_cast<int>(s));
  };
  FWindow->OnResize = [this](int, int) { WindowResized(); };
  FWindow->SkinForm().OnResizeStart = [this] { ResizeStarting(); };
  FWindow->OnAction = [this](core::RHelpAction& action) { ExecuteAction(action); };
  FWindow->HandlerOwner = this;
}

void TSkStract::BuildObjects(TEntries& entries) {
  FormPass(entries);
  // Popup menus exist before any control that names them.
  for (std::size_t i = 0; i < entries.size();) {
    std::string type = FProfile->ReadString(entries[i].first, "type", "");
    if (core::SameText(type, "pop_menu")) {
      std::string name = entries[i].first;
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      MakeObject(FWindow, name, type);
    } else {
      ++i;
    }
  }
  if (FPageIndex < 0) {
    if (!entries.empty())
      ShowError(
          std::string("Build. В сценарии нет раздела с type=form: объектам негде разместиться"_cp));
  } else {
    ControlPass(entries);
  }
}

void TSkStract::FormPass(TEntries& entries) {
  for (std::size_t i = 0; i < entries.size();) {
    const std::string name = entries[i].first;
    std::string type = FProfile->ReadString(name, "type", "");
    if (!core::SameText(type, "form")) {
      ++i;
      continue;
    }
    std::string color = FProfile->ReadString(name, "color", "");
    MakeObject(FWindow, name, type);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    if (!color.empty()) FWindow->PageColor = core::TextToColor(color);
    TSkNotebook* pages = FWindow->Pages();
    if (!pages) {
      pages = FWindow->CreatePages();
      if (FWindow->Moving) pages->OnMouseDown = DragHandler();
    } else {
      pages->AddPage("p" + std::to_string(pages->PageCount()));
    }
    FPageIndex = pages->PageIndex();
    FFormName = core::AnsiLowerCase(name);
    InstallAlignment(Page());  // aligned and anchored controls follow the page's size
    Page()->installEventFilter(this);
  }
}

void TSkStract::ApplyPageColor() {
  if (FWindow->PageColor != 0 && FWindow->Pages())
    FWindow->Pages()->SetPageColor(FPageIndex, ColorFromWindows(FWindow->PageColor));
}

void TSkStract::ControlPass(TEntries& entries) {
  if (entries.empty()) return;
  ApplyPageColor();
  // The entries each container holds, in file order, by the container's lower-case name.
  std::unordered_map<std::string, std::vector<std::size_t>> held;
  std::vector<bool> placed(entries.size(), false);
  auto onPage = [&](std::size_t i) {
    return entries[i].second.empty() || core::AnsiLowerCase(entries[i].second) == FFormName;
  };
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!onPage(i)) held[core::AnsiLowerCase(entries[i].second)].push_back(i);

  // Objects on the page in file order, each container's objects made at once after it, depth
  // first. The walk keeps its own stack: scripts may nest containers thousands deep.
  struct TLevel {
    QWidget* container;
    const std::vector<std::size_t>* inside;
    std::size_t next;
  };
  std::vector<TLevel> stack;
  auto make = [&](std::size_t i, QWidget* parent) {
    placed[i] = true;
    const std::string& name = entries[i].first;
    QWidget* container = MakeObject(parent, name, FProfile->ReadString(name, "type", ""));
    if (!container) return;
    auto it = held.find(core::AnsiLowerCase(name));
    if (it != held.end()) stack.push_back({container, &it->second, 0});
  };
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (placed[i] || !onPage(i)) continue;
    make(i, Page());
    while (!stack.empty()) {
      TLevel& level = stack.back();
      while (level.next < level.inside->size() && placed[(*level.inside)[level.next]]) ++level.next;
      if (level.next == level.inside->size()) {
        stack.pop_back();
        continue;
      }
      const std::size_t child = (*level.inside)[level.next++];
      make(child, level.container);  // may grow the stack: level is not used after this
    }
  }
  // What is left names containers that are never made: each is reported and dropped.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!placed[i]) ReportUnplaced(entries[i].first, entries[i].second);
  entries.clear();
}

void TSkStract::ReportUnplaced(const std::string& name, const std::string& master) {
  const std::string head =
      std::string("Build. Объект "_cp) + name + std::string(" не размещён: "_cp);
  const std::string masterType = core::AnsiLowerCase(FProfile->ReadString(master, "type", ""));
  const TObjectType* type = FindObjectType(masterType);
  if (core::SameText(master, name)) {
    ShowError(head + std::string("он указан своим же контейнером (master="_cp) + master + ")");
  } else if (!FProfile->SectionExists(master)) {
    ShowError(head + std::string("не найден контейнер "_cp) + master);
  } else if (!type || !type->container) {
    ShowError(head + master + std::string(" не контейнер (type="_cp) + masterType + ")");
  } else {
    // Follow the masters up: either they come back round, or one of them was never placed.
    std::vector<std::string> chain{core::AnsiLowerCase(name)};
    std::string current = master;
    const std::size_t sections = FProfile->ReadSectionNames().size();
    while (!current.empty() && chain.size() <= sections) {
      const std::string lower = core::AnsiLowerCase(current);
      if (std::find(chain.begin(), chain.end(), lower) != chain.end()) {
        ShowError(head + std::string("контейнеры указывают друг на друга по кругу ("_cp) + name +
                  " -> " + master + " -> ...)");
        return;
      }
      chain.push_back(lower);
      current = FProfile->ReadString(current, "master", "");
    }
    ShowError(head + std::string("не размещён его контейнер "_cp) + master);
  }
}

void TSkStract::Activate() {
  if (!FWindow) return;
  if (FWindow->Pages() && FPageIndex >= 0) FWindow->Pages()->SetPageIndex(FPageIndex);
  HookWindow();
  FWindow->ScriptName = FScriptName;
  WindowResized();
  ShowButtonLists(FWindow->SkinForm().WindowState() == TSkWindowState::kwsMaximized);
}

void TSkStract::WindowResized() {
  RelayoutControls();
  if (FWindow) FWindow->SkinForm().ResumePainting();
}

bool TSkStract::eventFilter(QObject* watched, QEvent* event) {
  // The page takes its size from the window's layout after the window's own size change, so
  // the page's resize is where proportions and centring are brought up to date.
  if (event->type() == QEvent::Resize && watched == Page()) RelayoutControls();
  return QObject::eventFilter(watched, event);
}

void TSkStract::RelayoutControls() {
  for (QWidget* w : FControls.OfType("panel"))
    if (auto* panel = qobject_cast<TSkPanel*>(w)) panel->Recenter();
  for (QWidget* w : FControls.OfType("parent_panel")) {
    auto* panel = qobject_cast<TParentPanel*>(w);
    if (!panel) continue;
    // Size first, so that a panel whose percentage changed its size is centred at that size.
    panel->ApplyPercents();
    panel->Recenter();
  }
}

void TSkStract::ResizeStarting() {
  if (!FWindow) return;
  FWindow->SkinForm().SuspendPainting();
  for (QWidget* w : FControls.OfType("parent_panel"))
    if (auto* panel = qobject_cast<TParentPanel*>(w)) panel->RecordPercents();
}

void TSkStract::MaximizeToggling(int stateBefore) {
  if (!FWindow || FWindow->RestoreButtons.empty() || FWindow->MaximizeButtons.empty()) return;
  auto state = static_cast<TSkWindowState>(stateBefore);
  if (state == TSkWindowState::kwsMaximized)
    ShowButtonLists(false);
  else if (state == TSkWindowState::kwsNormal)
    ShowButtonLists(true);
}

void TSkStract::ShowButtonLists(bool maximized) {
  if (!FWindow) return;
  ShowButtons(FWindow->RestoreButtons, maximized);
  ShowButtons(FWindow->MaximizeButtons, !maximized);
}

void TSkStract::ShowButtons(const std::string& names, bool show) {
  const bool report = ReportErrors;
  ReportErrors = false;  // a missing name is passed over silently
  std::string rest = names;
  while (!rest.empty()) {
    std::string name = core::SplitOff(rest, ";");
    if (QWidget* button = FControls.Find(name, "sp_button")) button->setVisible(show);
  }
  ReportErrors = report;
}

void TSkStract::ShowError(const std::string& message) {
  if (!ReportErrors) return;
  core::ShowError(FScriptName, FScriptName + "\r\n" + message);
}

void TSkStract::CloseSplash() {
  delete FSplash;
  FSplash = nullptr;
}

void TSkStract::AdvanceSplash() {
  if (!FSplash || !FSplash->Progress()) return;
  QProgressBar* bar = FSplash->Progress();
  int position = bar->value() + FSplashStep;
  bar->setValue(position > 100 ? FSplashStep : position);
  bar->repaint();  // paint now, without letting other events into a half-built script
}

}  // namespace remont::ui
