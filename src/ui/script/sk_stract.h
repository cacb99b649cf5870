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
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/help_action.h"
#include "core/profile_reader.h"
#include "ui/script/control_registry.h"
#include "ui/script/object_type.h"
#include "ui/script/script_settings.h"

class QWidget;
class QMouseEvent;
class QProgressBar;

namespace remont::ui {

class TSkForm;
class TSkSkin;
struct TObjectType;
class TSkSplash;
class TSkPanel;
class TParentPanel;
class TSkScrollBox;
class TSkTrackBar;
class TSkButton;
class TSkSpeedButton;
class TSkSplitter;
class TSkEditBox;
class TSkLabel;
class TSkListBox;
class TSkRadioButton;
class TSkProgressBar;
class TSkComboBox;
class TSkHtml;
class TSkTree;
class TSkTreeEx;
class TSkPopMenu;
class TSkItem;
class TSkImage;
class TSkMedia;
class TSkGrid;
class TSkFlash;

class TSkStract : public QObject {
  Q_OBJECT

 public:
  // Prepares to build scriptName into window; nothing is read yet. Suspends the window's frame
  // painting until Build ends and routes the window's actions here.
  TSkStract(TSkForm* window, std::string scriptName);
  ~TSkStract() override;

  // How owners let a script object go: at once when nothing of it runs; while its build or one
  // of its action strings runs (a "form_close" in its start action closes the window that owns
  // it, say), it is only marked, the rest of that build or string does not run, and it is
  // deleted from the event loop once they have returned. nullptr does nothing.
  static void Release(TSkStract* script);
  // Whether the owner has let the object go while it ran.
  bool Released() const { return FReleased; }

  // Reads the script and makes everything it declares: the form section first, then popup
  // menus, then the controls (containers filled depth first), then runs the form's start action.
  // A conversion error in a key throws core::TConvertError and ends the build.
  void Build();
  // Shows this script's page and routes the window's actions and size changes here.
  void Activate();

  // Runs an action string (numbers zero).
  void RunAction(const std::string& action);
  // The dispatcher: runs the commands of the record's action string in order. A string longer
  // than kMaxActionLength bytes is refused whole with std::runtime_error naming it. Each reads its
  // target and value (the first two arguments) and acts on the control the target names; a
  // target the lookup misses is reported and that command does nothing. "nil" does nothing.
  // The first command it does not know goes, rebuilt and followed by "//" and the rest of the
  // string, to OnUnhandledAction with the record's numbers, and nothing more runs here; without
  // a handler it is skipped. A conversion error throws core::TConvertError and ends the string;
  // actions that call each other round (nesting deeper than 32) throw std::runtime_error.
  void ExecuteAction(core::RHelpAction& action);
  static constexpr std::size_t kMaxActionLength = 65536;
  // A click, double click or change of a control (or a menu item's click): runs the action the
  // control's type builds for it (a button's with its height and screen origin; a list's with
  // the chosen item's value put in; a check box's after enabling its controls).
  void ControlClick(QObject* sender);
  // A key pressed in a control: Enter in an edit box runs its action.
  void ControlKeyDown(QWidget* sender, int key);
  // An item of a checkable tree changed its selection: when it is now selected, a click.
  void TreeExItemSelected(QWidget* tree, bool selected);

  // Whether the window's images hold their scaling while the window changes its state
  // ("form_close", "form_maxi"); images answer SuspendScale/ResumeScale.
  void SuspendImages(bool suspend);

  // Shows message in an error box titled with the script name, prefixed with the script name
  // and a line break; silent while ReportErrors is false.
  void ShowError(const std::string& message);

  // --- Lookups (objects of this script only; misses are reported through ShowError) ---
  // The first control of the list of all controls named name (any case); the message
  // "GetControl. Не найден контрол: " + name when there is none.
  QWidget* GetControl(std::string_view name);
  // The same in the list of the type keyword type; "GetComponent. Не найден контрол: " + name.
  QWidget* GetComponent(std::string_view name, std::string_view type);
  // The control named name in the list of the type that makes controls of class T (its keyword
  // from the object-type table), as a T; nullptr, with GetComponent's message, when there is
  // none. A new control type needs no lookup of its own: Get<TNewControl>(name).
  template <typename T>
  T* Get(std::string_view name) {
    return qobject_cast<T*>(GetComponent(name, TypeKeywordOf(T::staticMetaObject)));
  }
  // The typed lookups callers know by name, each Get of its class.
  TSkScrollBox* GetScrollBox(std::string_view name);
  TSkTrackBar* GetTrackBar(std::string_view name);
  TSkButton* GetButton(std::string_view name);
  TSkSpeedButton* GetSpeedButton(std::string_view name);
  TSkSplitter* GetSplitter(std::string_view name);
  TSkEditBox* GetEditBox(std::string_view name);
  TSkLabel* GetLabel(std::string_view name);
  TSkListBox* GetListBox(std::string_view name);
  TSkRadioButton* GetRadioButton(std::string_view name);
  TSkPanel* GetPanel(std::string_view name);
  TSkProgressBar* GetProgressBar(std::string_view name);
  TParentPanel* GetParentPanel(std::string_view name);
  TSkComboBox* GetComboBox(std::string_view name);
  TSkHtml* GetHtml(std::string_view name);
  TSkTree* GetTree(std::string_view name);
  TSkTreeEx* GetTreeEx(std::string_view name);
  TSkPopMenu* GetPopMenu(std::string_view name);
  TSkImage* GetImage(std::string_view name);
  TSkMedia* GetMedia(std::string_view name);
  TSkGrid* GetGrid(std::string_view name);
  TSkFlash* GetFlash(std::string_view name);
  // The first combo box whose action's command (the text before the first "*") is command (any
  // case); nullptr without a message.
  TSkComboBox* FindComboBoxByAction(std::string_view command);
  // The first speed button whose action's command is command and, when arguments is given, whose
  // action after the first "*" equals it (any case); nullptr without a message.
  TSkSpeedButton* FindSpeedButtonByAction(std::string_view command,
                                          std::optional<std::string_view> arguments = std::nullopt);
  const TControlRegistry& Controls() const { return FControls; }

  // --- Object factory and keys ---
  // Makes the object of section name with type keyword type (any case) in parent, by the
  // entry of the object-type table; returns it when it is a container, else nullptr. Unknown
  // types are reported and make nothing. A name that is no identifier, or that a sibling
  // already has, throws std::runtime_error; a conversion error in a key throws
  // core::TConvertError naming the script, the section and the key. Either way the half-made
  // control is destroyed.
  QWidget* MakeObject(QWidget* parent, const std::string& name, const std::string& type);
  // Registers every value of a "hot_key" section as a hot key of the window.
  void LoadHotKeys(const std::string& section);
  // Applies the keys of section name to object (the window itself for the form type): the
  // common keys from the last to the first, then the type's keys from the first to the last,
  // each once.
  void SetProperty(QObject* object, const std::string& name, const TObjectType& type);
  // Opens (or replaces) the splash window for a "splash" value picture*step*left*top*width*height.
  // A picture that cannot be read throws std::runtime_error.
  void OpenSplash(const std::string& value);
  // Hands a mouse press on a control to the window's drag handler.
  std::function<void(QWidget*, QMouseEvent*)> DragHandler() const;
  // Applies one common key (lower case) to target, a control or the window: position and size
  // (clamped to what a widget can have; a type may read "width"/"height" itself), "enabled",
  // "cursor", "visible", "align". A conversion error throws core::TConvertError.
  void ApplyCommonKey(QWidget* target, const TObjectType& type, const std::string& key,
                      const std::string& value);

  // --- Menus ---
  // Builds menu from its section: when the section has keys but neither "glob_action" nor both
  // "caption" and "action", one message and an empty menu. Otherwise the menu's keys in file
  // order, then the main items ("caption", "action", "key" in parallel; an empty action takes
  // the global action; a key is also the window's hot key), then the last items ("last_"), then
  // the tick of "check". A conversion error throws core::TConvertError.
  void LoadMenu(TSkPopMenu* menu, const std::string& section);
  // For a menu with a history flag: clears it and lists the older ("history_back") and newer
  // ("history_prev") pages of the page view it names, or the older, newer and all
  // ("history_full", the selected one ticked) entries of the contents tree it names. A name
  // that is neither leaves the menu empty, without a message.
  void ShowHistoryMenu(TSkPopMenu* menu);
  // A click on item goes to the click handler.
  void HookItem(TSkItem* item);
  // The favorites, single values and the window's place this script keeps in the settings store.
  TScriptSettings& Settings() { return FSettings; }

  // Receives the commands the dispatcher does not know. Empty after construction.
  std::function<void(core::RHelpAction&)> OnUnhandledAction;
  // While false, ShowError shows nothing.
  bool ReportErrors = true;
  // While one lives, the script's lookups pass a missing name over silently; the setting before
  // comes back when it goes, also when a lookup throws.
  class TQuietLookups {
   public:
    explicit TQuietLookups(TSkStract& script) : FScript(script), FReport(script.ReportErrors) {
      script.ReportErrors = false;
    }
    ~TQuietLookups() { FScript.ReportErrors = FReport; }
    TQuietLookups(const TQuietLookups&) = delete;
    TQuietLookups& operator=(const TQuietLookups&) = delete;

   private:
    TSkStract& FScript;
    bool FReport;
  };

  TSkForm* Window() const;
  const std::string& ScriptName() const { return FScriptName; }
  // The page of the window's notebook this script builds on, and its index (-1 before Build).
  QWidget* Page() const;
  int PageIndex() const { return FPageIndex; }
  const std::string& ScriptCopyPath() const { return FScriptCopyPath; }
  TSkSplash* Splash() const { return FSplash; }
  TSkSkin& Skins() const { return *FSkins; }

  // Fields set by form keys.
  std::string FHelpTopic;
  bool FCloseSplash = true;
  int FSplashStep = 1;

 private:
  // Counts the build and the action strings of this object that are running (see Release).
  class TBusy {
   public:
    explicit TBusy(TSkStract& script) : script_(script) { ++script_.FBusy; }
    ~TBusy();
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

   private:
    TSkStract& script_;
  };
  int FBusy = 0;
  bool FReleased = false;

  using TEntries = std::vector<std::pair<std::string, std::string>>;  // section, master
  void BuildObjects(TEntries& entries);
  // The last steps of a build, run whether it succeeded or failed: painting resumes and the
  // window's size handlers reach this object.
  void FinishBuild();
  // Points the window's action, size, resize-start and maximise handlers at this object.
  void HookWindow();
  void FormPass(TEntries& entries);
  void ControlPass(TEntries& entries);
  // Gives the script's page the window's page colour, when one is set.
  void ApplyPageColor();
  void CloseSplash();
  void AdvanceSplash();
  void ApplyFormKey(const std::string& key, const std::string& value);
  // Runs apply; a conversion error it throws comes back naming the script, section and key.
  void ApplyInContext(const std::string& section, const std::string& key,
                      const std::function<void()>& apply) const;
  void HookMoving(QWidget* control);
  // Throws when name is no identifier or a sibling in parent has it already.
  void CheckComponentName(QWidget* parent, const std::string& name);
  // Reports an entry whose container is never made, saying why.
  void ReportUnplaced(const std::string& name, const std::string& master);

  // Window handlers.
  void WindowResized();
  // Re-centres the panels and re-applies the parent panels' percentages.
  void RelayoutControls();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ResizeStarting();
  void MaximizeToggling(int stateBefore);
  void ShowButtonLists(bool maximized);
  void ShowButtons(const std::string& names, bool show);
  // Adds items from the parallel lists; returns how many.
  int AddMenuItems(TSkPopMenu* menu, std::string captions, std::string actions, std::string keys);
  void ApplyMenuKey(TSkPopMenu* menu, const std::string& key, const std::string& value);

  QPointer<TSkForm> FWindow;
  std::string FScriptName;
  std::string FScriptCopyPath;
  int FPageIndex = -1;
  std::string FFormName;  // lower-cased name of the form section
  std::unique_ptr<core::TProfileReader> FProfile;
  std::unique_ptr<TSkSkin> FSkins;
  TSkSplash* FSplash = nullptr;
  TControlRegistry FControls;
  // Names given so far, by parent: "parent address/lower-case name". A name whose control is
  // gone or moved elsewhere may be given again.
  std::unordered_map<std::string, QPointer<QWidget>> FNames;
  TScriptSettings FSettings{*this};
};

// A command on one control: Act on the control of class T the command's target names (a miss
// is reported by the lookup), with the command's value. Control types list their commands as
// {"name", OnControl<TControl, Act>}.
template <class T, void (*Act)(T&, const std::string&)>
void OnControl(TActionCall& call) {
  if (T* control = call.script.Get<T>(call.target)) Act(*control, call.value);
}

}  // namespace remont::ui
