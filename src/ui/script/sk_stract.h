#pragma once
// TSkStract: one interface script built into one skinned window. It copies the script out of the
// book, makes the window's page and every object the script declares, owns the controls it made
// (finding them by name), serves the window's events while it is the window's active script,
// and hands the actions it does not carry out itself to the handler the window's owner installs.
//
// Ownership: the script object does not own its window; the window's owner destroys the script
// objects before the window. Destroying a script object destroys every control it made.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/help_action.h"
#include "core/profile_reader.h"
#include "ui/script/control_registry.h"

class QWidget;
class QMouseEvent;
class QProgressBar;

namespace remont::ui {

class TSkForm;
class TSkSkin;
class TSkSplash;
class TSkPanel;
class TParentPanel;

class TSkStract : public QObject {
 public:
  // Prepares to build scriptName into window; nothing is read yet. Suspends the window's frame
  // painting until Build ends and routes the window's actions here.
  TSkStract(TSkForm* window, std::string scriptName);
  ~TSkStract() override;

  // Reads the script and makes everything it declares: the form section first, then popup
  // menus, then the controls (containers filled depth first), then runs the form's start action.
  // A conversion error in a key throws core::TConvertError and ends the build.
  void Build();
  // Shows this script's page and routes the window's actions and size changes here.
  void Activate();

  // Runs an action string (numbers zero).
  void RunAction(const std::string& action);
  // The dispatcher: carries out the commands it knows; hands the first one it does not know,
  // with the rest of the string, to OnUnhandledAction.
  void ExecuteAction(core::RHelpAction& action);

  // Shows message in an error box titled with the script name, prefixed with the script name
  // and a line break; silent while ReportErrors is false.
  void ShowError(const std::string& message);

  // --- Lookups (objects of this script only; misses are reported through ShowError) ---
  QWidget* GetControl(std::string_view name);
  QWidget* GetComponent(std::string_view name, std::string_view type);
  TSkPanel* GetPanel(std::string_view name);
  TParentPanel* GetParentPanel(std::string_view name);
  const TControlRegistry& Controls() const { return FControls; }

  // --- Object factory and keys ---
  // Makes the object of section name with type keyword type in parent; returns it when it is a
  // container, else nullptr. Unknown types are reported and make nothing.
  QWidget* MakeObject(QWidget* parent, const std::string& name, const std::string& type);
  // Registers every value of a "hot_key" section as a hot key of the window.
  void LoadHotKeys(const std::string& section);
  // Applies the keys of section name to object (the window itself for a form section).
  void SetProperty(QObject* object, const std::string& name, const std::string& type);

  // Receives the commands the dispatcher does not know. Empty after construction.
  std::function<void(core::RHelpAction&)> OnUnhandledAction;
  // While false, ShowError shows nothing.
  bool ReportErrors = true;

  TSkForm* Window() const { return FWindow.data(); }
  const std::string& ScriptName() const { return FScriptName; }
  // The page of the window's notebook this script builds on, and its index (-1 before Build).
  QWidget* Page() const;
  int PageIndex() const { return FPageIndex; }
  const std::string& ScriptCopyPath() const { return FScriptCopyPath; }
  TSkSplash* Splash() const { return FSplash; }
  TSkSkin& Skins() const { return *FSkins; }

  // Fields set by form keys.
  bool FSavePosition = false;
  std::string FHelpTopic;
  bool FCloseSplash = true;
  int FSplashStep = 1;
  std::string FRegistryKey;

 private:
  using TEntries = std::vector<std::pair<std::string, std::string>>;  // section, master
  void BuildObjects(TEntries& entries);
  // The last steps of a build, run whether it succeeded or failed: painting resumes and the
  // window's size handlers reach this object.
  void FinishBuild();
  // Points the window's action, size, resize-start and maximise handlers at this object.
  void HookWindow();
  void FormPass(TEntries& entries);
  void ControlPass(TEntries& entries);
  void MakeChildren(TEntries& entries, QWidget* container);
  // Gives the script's page the window's page colour, when one is set.
  void ApplyPageColor();
  void CloseSplash();
  void AdvanceSplash();
  void OpenSplash(const std::string& value);
  void ApplyFormKey(const std::string& key, const std::string& value);
  void ApplyCommonKey(QWidget* control, const std::string& type, const std::string& key,
                      const std::string& value);
  void ApplyControlKey(QWidget* control, const std::string& type, const std::string& key,
                       const std::string& value);
  void ApplyControlSkin(QWidget* control, const std::string& value);
  void HookMoving(QWidget* control);
  // Hands a mouse press on a control to the window's drag handler.
  std::function<void(QWidget*, QMouseEvent*)> DragHandler() const;
  void CheckComponentName(const std::string& name) const;

  // Window handlers.
  void WindowResized();
  // Re-centres the panels and re-applies the parent panels' percentages.
  void RelayoutControls();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ResizeStarting();
  void MaximizeToggling(int stateBefore);
  void ShowButtonLists(bool maximized);
  void ShowButtons(const std::string& names, bool show);

  QPointer<TSkForm> FWindow;
  std::string FScriptName;
  std::string FScriptCopyPath;
  int FPageIndex = -1;
  std::string FFormName;  // lower-cased name of the form section
  std::unique_ptr<core::TProfileReader> FProfile;
  std::unique_ptr<TSkSkin> FSkins;
  TSkSplash* FSplash = nullptr;
  TControlRegistry FControls;
};

}  // namespace remont::ui
