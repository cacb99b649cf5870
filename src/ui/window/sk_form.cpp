/*
 * Builds a frameless top-level window around a TSkFrame and its client area. The window watches
 * the client area for resizes and stray presses, and uses an application-wide filter to see every
 * key press aimed at one of its own widgets. Each press becomes a shortcut code, which is matched
 * against the hot key table for the current notebook page; a match goes to OnAction. ShowModal
 * runs a private event loop, which hideEvent and the destructor end. Handlers may destroy the
 * window, so each step that calls out holds a QPointer and stops once it reads null.
 */
#include "ui/window/sk_form.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include "platform/restart.h"
#include "ui/window/font_names.h"
#include "ui/window/key_shortcut.h"
#include "ui/window/sk_frame.h"
#include "ui/window/sk_notebook.h"
#include "ui/window/sk_skin.h"
#include "ui/window/sk_title_bar.h"

namespace remont::ui {
namespace {

// Ctrl+Alt with the virtual code of 'Q' (0x51), in the same form that ShortCutFromKeyEvent
// produces.
constexpr std::uint16_t kRestartShortCut = core::kScCtrl | core::kScAlt | 'Q';

}  // namespace

TSkForm::TSkForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_StyledBackground);
  // The font books were laid out with; controls take it unless a script key gives another.
  setFont(DefaultWindowFont());
  systemMenu_ = new QMenu(this);
  frame_ = new TSkFrame(this);
  frame_->SetSystemMenu(systemMenu_);
  frame_->OnHelp = [this](QPoint pos) { HelpCommand(pos); };
  client_ = frame_->ClientArea();
  client_->installEventFilter(this);
  resize(640, 480);
  CenterOnScreen();
  // Key preview: the window sees every key press of its widgets before they do.
  qApp->installEventFilter(this);
}

TSkForm::~TSkForm() {
  // Set first, so that eventFilter stops calling OnResize and FormKeyDown while the child widgets
  // are torn down.
  destroying_ = true;
  // Ends a running ShowModal, which sees the window gone and returns 0 without touching members.
  if (modalLoop_) modalLoop_->quit();
  qApp->removeEventFilter(this);
  OnAction = nullptr;
  OnResize = nullptr;
  frame_->OnMaximizeToggle = nullptr;
  frame_->OnResizeStart = nullptr;
  frame_->OnHelp = nullptr;
}

QWidget* TSkForm::ClientArea() const { return client_; }

void TSkForm::SetSizeable(bool value) {
  frame_->SetResizable(value);
  if (value)
    frame_->AddBorderIcons(TSkFrame::kbiMaximize);
  else
    frame_->RemoveBorderIcons(TSkFrame::kbiMaximize);
  sizeable_ = value;
}

void TSkForm::SetDialog(bool value) {
  frame_->SetResizable(!value);
  if (value)
    frame_->RemoveBorderIcons(TSkFrame::kbiMaximize | TSkFrame::kbiMinimize);
  else
    frame_->AddBorderIcons(TSkFrame::kbiMaximize | TSkFrame::kbiMinimize);
  dialog_ = value;
  // Dialog style also switches Esc closing, so SetDialog(false) turns it off even if it was set
  // separately.
  EscClose = value;
}

void TSkForm::SetHelpButton(bool value) {
  if (value)
    frame_->AddBorderIcons(TSkFrame::kbiHelp);
  else
    frame_->RemoveBorderIcons(TSkFrame::kbiHelp);
  helpButton_ = value;
}

void TSkForm::HideCaption() { frame_->SetBorderStyle(TSkBorderStyle::None); }

TSkNotebook* TSkForm::CreatePages() {
  // A second call returns the existing notebook instead of adding another one.
  if (pages_) return pages_.data();
  QWidget* client = ClientArea();
  auto* layout = qobject_cast<QVBoxLayout*>(client->layout());
  if (layout == nullptr) {
    layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With no constraint, the notebook's minimum size does not limit how small the window can be
    // made.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
  }
  pages_ = new TSkNotebook(client);
  layout->addWidget(pages_.data());
  return pages_.data();
}

// Returns -1 without a notebook, which AddHotKey and the hot key lookups pass on as the page.
int TSkForm::CurrentPage() const { return pages_ ? pages_->PageIndex() : -1; }

void TSkForm::AddHotKey(const std::string& text) { hotKeys_.Add(text, CurrentPage()); }

void TSkForm::ApplyFormSkin(TSkSkin& skins, const std::string& skinFile,
                            const std::string& objectName) {
  if (skins.AddSkin(skinFile)) frame_->SetThemeLink(skins.FindSkin(skinFile));
  if (!objectName.empty()) frame_->SetSkinObject(objectName);
}

void TSkForm::FormKeyDown(QWidget* /*sender*/, const QKeyEvent& event) {
  const std::uint16_t shortcut = ShortCutFromKeyEvent(event);
  QPointer<TSkForm> alive(this);
  const int entry = hotKeys_.Find(shortcut, CurrentPage());
  if (entry >= 0 && OnAction) {
    core::RHelpAction action{hotKeys_.Action(entry), 0, 0, 0};
    // A copy: the action may activate another script, which replaces OnAction while it runs.
    auto handler = OnAction;
    handler(action);
    // The action may have closed and deleted this window, and then none of its members may be
    // touched.
    if (!alive) return;
  }
  if (event.key() == Qt::Key_Escape && EscClose) {
    close();
    if (!alive) return;
  }
  if (shortcut == kRestartShortCut && QGuiApplication::mouseButtons() == Qt::NoButton)
    RestartProgram();
}

void TSkForm::RestartProgram() { platform::RequestRestart(); }

void TSkForm::FormMouseDown(QWidget* sender, Qt::MouseButton button,
                            Qt::KeyboardModifiers /*shift*/, int x, int y) {
  if (frame_->WindowState() == TSkWindowState::kwsMaximized || !Moving || button != Qt::LeftButton)
    return;
  // Without a sender the coordinates cannot be mapped, so the current cursor position is used
  // instead.
  const QPoint global = sender != nullptr ? sender->mapToGlobal(QPoint(x, y)) : QCursor::pos();
  frame_->StartMove(global);
}

void TSkForm::HelpCommand(QPoint globalPos) {
  if (!helpButton_) return;
  core::RHelpAction action{HelpAction, 0, globalPos.x(), globalPos.y()};
  // Let the button repaint before the action runs (it may open a modal window).
  QPointer<TSkForm> alive(this);
  // User input stays queued during this pass, so a second click cannot start another help action
  // first.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (alive && OnAction) {
    auto handler = OnAction;  // the action may replace OnAction while it runs
    handler(action);
  }
}

int TSkForm::ShowModal() {
  ModalResult = 0;
  setWindowModality(Qt::ApplicationModal);
  QPointer<TSkForm> alive(this);
  QEventLoop loop;
  modalLoop_ = &loop;
  show();
  // If show() left the window hidden, the loop is not run, because nothing would end it.
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  // If the window was destroyed during the loop (the destructor quit it), it returns 0 and leaves
  // its members alone.
  if (!alive) return 0;
  modalLoop_ = nullptr;
  setWindowModality(Qt::NonModal);
  return ModalResult;
}

void TSkForm::CloseWithResult(int result) {
  ModalResult = result;
  close();
}

void TSkForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hiding through close(), hide() or CloseWithResult ends the modal loop, and ModalResult keeps
  // whatever was set.
  if (modalLoop_) modalLoop_->quit();
}

void TSkForm::PlayShowEffect() {
  if (!EffectKind.empty()) frame_->PlayShowEffect(EffectKind);
}

int TSkForm::BorderWidth() const { return frame_->BorderWidth(); }

void TSkForm::SetBorderWidth(int width) { frame_->SetBorderWidth(width); }

void TSkForm::CenterOnScreen() {
  // The owner's screen comes first, so the window opens over its owner. With no screen at all, the
  // window stays where it is.
  QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect g = geometry();
  g.moveCenter(screen->availableGeometry().center());
  move(g.topLeft());
}

bool TSkForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && client_ != nullptr) {
    if (event->type() == QEvent::Resize && OnResize && !destroying_) {
      const QSize size = static_cast<QResizeEvent*>(event)->size();
      OnResize(size.width(), size.height());
    }
    // Presses that the content does not take end here: only hooked controls drag the window.
    if (event->type() == QEvent::MouseButtonPress) return true;
    return false;
  }
  const QEvent::Type type = event->type();
  // The filter sits on qApp, so it sees key events for every object of the program, and the checks
  // below keep only this window's own.
  if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && !destroying_) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the first delivery of a key press (to the focused widget, or the window when nothing
    // has focus): the same press travels on to the parents when it is not taken.
    if (widget == nullptr || widget->window() != this ||
        widget != (focusWidget() != nullptr ? focusWidget() : this))
      return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys without a hot key on the current page are left to Qt's shortcuts.
    if (type == QEvent::ShortcutOverride) {
      // A hot key comes as a key press, not as an application shortcut.
      if (hotKeys_.Find(ShortCutFromKeyEvent(*key), CurrentPage()) < 0) return false;
      key->accept();
      return true;
    }
    QPointer<TSkForm> alive(this);
    QPointer<QWidget> receiver(widget);
    FormKeyDown(widget, *key);
    // The press still goes on to the focused control, unless the handler destroyed the window or
    // that control.
    return !alive || !receiver;
  }
  return QWidget::eventFilter(watched, event);
}

void TSkForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Shows raised by the window system, such as restoring from minimised, do not replay the
  // animation.
  if (!event->spontaneous()) PlayShowEffect();
}

void TSkForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Under a style sheet, the style paints the window so that its background rule applies.
  // Otherwise the built-in frame colour, chosen by whether the window is active, fills it.
  if (StyleSheetInEffect(this)) {
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    return;
  }
  painter.fillRect(rect(), BuiltInFrameColor(isActiveWindow()));
}

}  // namespace remont::ui
