#pragma once
// TSkForm, the base of every top-level window: a frameless window with its skinned frame
// (TSkFrame: title bar, border, resize edges, skin), a notebook of pages that interface scripts
// build on, a hot key table consulted on every key press, and the switches and events through
// which the script object drives it.
//
// Ownership: the window owns its frame, notebook, hot key table and system menu. The script
// object sets the events (OnAction, OnResize, the frame's OnMaximizeToggle / OnResizeStart) and
// clears nothing; the window calls no event after its destruction has begun.

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "core/help_action.h"
#include "core/hot_keys.h"
#include "ui/window/sk_notebook.h"

class QKeyEvent;
class QMenu;

namespace remont::ui {

class TSkFrame;
class TSkSkin;

class TSkForm : public QWidget {
  Q_OBJECT
  // The width of the border with the resize edges; a skin may set it (qproperty-borderWidth).
  Q_PROPERTY(int borderWidth READ BorderWidth WRITE SetBorderWidth)

 public:
  // A top-level window; owner (may be null) owns it and keeps it above itself. The window is
  // centred on the screen, with the border icons close, system menu, minimise and maximise.
  explicit TSkForm(QWidget* owner = nullptr);
  ~TSkForm() override;

  // --- Fields the script object reads and writes ---

  // Name of the show animation played each time the window is shown (docs/skins.md); empty or
  // unknown names show the window at once.
  std::string EffectKind;
  // Esc closes the window.
  bool EscClose = false;
  // A left-button press handed to FormMouseDown drags the window.
  bool Moving = false;
  // The interface script that built the window (prefix of the script's error messages).
  std::string ScriptName;
  // Action string the script object runs once the window's script is built.
  std::string StartAction;
  // Action string of the title-bar help button.
  std::string HelpAction;
  // Speed-button names, each followed by ";": shown while maximised / while not.
  std::string RestoreButtons;
  std::string MaximizeButtons;
  // Background of the notebook pages as a Windows colour (0x00BBGGRR); 0 leaves pages alone.
  std::uint32_t PageColor = 0;

  // Receives the actions the window raises: hot keys (numbers zero) and the help button (the
  // mouse position in X and Y). Called only when set.
  std::function<void(core::RHelpAction&)> OnAction;
  // Called after every size change of the client area with its new width and height.
  std::function<void(int width, int height)> OnResize;

  // --- Switches ---

  // The reader may resize the window exactly when value; the maximise icon follows.
  void SetSizeable(bool value);
  bool Sizeable() const { return sizeable_; }
  // Dialog style: not resizable, no minimise and maximise icons, Esc closes; false undoes all
  // three (resizable, both icons, EscClose off).
  void SetDialog(bool value);
  bool Dialog() const { return dialog_; }
  // The help icon of the title bar, which raises HelpAction.
  void SetHelpButton(bool value);
  bool HelpButton() const { return helpButton_; }
  // Removes the title bar and the border (form key "hide_caption").
  void HideCaption();

  // --- Parts ---

  TSkFrame& SkinForm() const { return *frame_; }
  // Where the window's content goes (below the title bar, inside the border).
  QWidget* ClientArea() const;
  // The notebook; nullptr until CreatePages().
  TSkNotebook* Pages() const { return pages_.data(); }
  // Creates the notebook (with its first page, "p0") filling the client area, or returns the one
  // that exists.
  TSkNotebook* CreatePages();
  core::TSkHotKey& HotKeys() { return hotKeys_; }
  const core::TSkHotKey& HotKeys() const { return hotKeys_; }
  // The window's own system menu, linked to the frame until a script menu replaces it.
  QMenu* SystemMenu() const { return systemMenu_; }
  // Font for message labels of dialogs opened from this window; changed in place.
  QFont& MessageFont() { return messageFont_; }
  // Colour of those labels; invalid (unset) leaves the dialog's own colour.
  QColor MessageFontColor;
  // The script object whose handlers the window's events reach now (set by it when it hooks
  // them), so that a script object unhooks only its own handlers.
  const void* HandlerOwner = nullptr;

  // Registers a hot key ("key text*action") for the current notebook page, or for every page
  // while there is no notebook.
  void AddHotKey(const std::string& text);

  // Skins the window with a skin file (full book-form path) and object name. The file is offered
  // to the script's skin cache; when the cache takes it as new, the window is drawn with that
  // file's sheet. Then a non-empty object name becomes the window's skin object.
  void ApplyFormSkin(TSkSkin& skins, const std::string& skinFile, const std::string& objectName);

  // --- Handlers ---

  // The window's key handler, run for every key press in the window before the focused control
  // sees it: the first hot key of the current page raises its action; Esc closes the window
  // when EscClose is on; Ctrl+Alt+Q restarts the program.
  void FormKeyDown(QWidget* sender, const QKeyEvent& event);
  // The drag handler: a left-button press at (x, y) of sender drags the window while Moving is
  // on and the window is not maximised. The script object hands it to controls too.
  virtual void FormMouseDown(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                             int x, int y);
  // The help command: raises HelpAction with the screen position globalPos, when the help
  // button is on.
  void HelpCommand(QPoint globalPos);
  // Plays the show animation EffectKind (run by each show of the window).
  void PlayShowEffect();

  int BorderWidth() const;
  void SetBorderWidth(int width);

  // The number the window was closed with ("form_close" with a number); 0 until then.
  int ModalResult = 0;
  // Shows the window modally (the program's other windows take no input meanwhile) and returns
  // once it is hidden, closed or destroyed, with ModalResult.
  int ShowModal();
  // Sets ModalResult and closes the window.
  void CloseWithResult(int result);

 protected:
  // The restart key: this copy ends through the event loop, every window closing as when the
  // program ends (scripts write their positions and favorites and delete their temporary copies),
  // and the program's main starts the new copy once this one has let go of everything. A program
  // file that cannot be started leaves this copy running. Tests replace it.
  virtual void RestartProgram();
  void CenterOnScreen();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QEventLoop> modalLoop_;
  int CurrentPage() const;

  TSkFrame* frame_ = nullptr;
  QWidget* client_ = nullptr;
  QPointer<TSkNotebook> pages_;
  core::TSkHotKey hotKeys_;
  QMenu* systemMenu_ = nullptr;
  QFont messageFont_;
  bool sizeable_ = false;
  bool dialog_ = false;
  bool helpButton_ = false;
  bool destroying_ = false;
};

}  // namespace remont::ui
