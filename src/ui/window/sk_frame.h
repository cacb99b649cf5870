#pragma once
// The skinned frame of a window: the window has no system frame (frameless), and this object
// draws and runs the frame in its place: the title bar with its border icons, the border with
// its resize edges, moving and resizing through the window system (startSystemMove /
// startSystemResize, with a plain mouse-following fall-back where the platform has none), the
// window state, minimum sizes, a borderless style, the system menu, the skin (theme link and skin
// object name), a painting lock and the show animation. It also keeps the window on the screen
// (KeepOnScreen).
//
// The frame lays the window out as title bar above client area; everything a window shows goes
// into ClientArea(). It belongs to its window (QObject child) and lives as long as it.

#include <QAbstractAnimation>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/window/sk_skin.h"

class QVBoxLayout;
class QWidget;

namespace remont::ui {

class TSkTitleBar;
class TSkResizeGrip;

enum class TSkWindowState { kwsNormal, kwsMaximized, kwsMinimized };
enum class TSkBorderStyle { Standard, None };

class TSkFrame : public QObject {
  Q_OBJECT

 public:
  // The border icons, bits of the set given to SetBorderIcons.
  enum TBorderIcon : int {
    kbiClose = 1,
    kbiSystemMenu = 2,
    kbiMinimize = 4,
    kbiMaximize = 8,
    kbiHelp = 16,
  };
  static constexpr int kShowEffectMilliseconds = 500;

  // Makes window frameless and lays it out as title bar and client area. Starts with the icons
  // close, system menu, minimise and maximise, resizable, with the standard border.
  explicit TSkFrame(QWidget* window);

  QWidget* Window() const { return window_; }
  TSkTitleBar* TitleBar() const { return titleBar_; }
  // The area below the title bar, inside the border: the parent of the window's content.
  QWidget* ClientArea() const { return client_; }

  int BorderIcons() const { return icons_; }
  void SetBorderIcons(int icons);
  void AddBorderIcons(int icons) { SetBorderIcons(icons_ | icons); }
  void RemoveBorderIcons(int icons) { SetBorderIcons(icons_ & ~icons); }

  // Whether the reader may resize the window by its edges.
  bool Resizable() const { return resizable_; }
  void SetResizable(bool resizable);

  // None hides the title bar and the border (the window keeps its size and position).
  TSkBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TSkBorderStyle style);

  // Width of the border that carries the resize edges, in pixels (a skin may set it with
  // qproperty-borderWidth on the window).
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);

  TSkWindowState WindowState() const;
  // Puts the window in a state without raising OnMaximizeToggle.
  void SetWindowState(TSkWindowState state);
  // Maximises a window that is not maximised and restores a maximised one. OnMaximizeToggle runs
  // first, with the state before the change.
  void ToggleMaximize();
  void Minimize();

  // Minimum size constraints; the window grows at once when it is smaller. A minimum larger than
  // the screen's available area is bounded by it.
  void SetMinWidth(int width);
  void SetMinHeight(int height);

  // The available area (without panels and docks) of the screen the window is on, else of the
  // primary screen; empty when there is no screen at all.
  QRect AvailableArea() const;
  // Keeps the window on the screen: a window in its normal state that reaches past the available
  // area is moved inside it, shrunk to fit when it is larger, and its minimum size is bounded by
  // the area. The window's maximum size is the area's size, so a size given through setGeometry or
  // resize never exceeds it. Runs by itself when the window is shown, when the program moves or
  // resizes a visible window and when the window changes screens; not while the reader drags it
  // or while a show animation runs.
  void KeepOnScreen();

  bool StayOnTop() const;
  void SetStayOnTop(bool onTop);

  // The skin object name of the window (its property "skin"); the sheet is re-applied so that
  // rules selecting on it take effect.
  const std::string& SkinObject() const { return skinObject_; }
  void SetSkinObject(const std::string& name);
  // The skin file the window is drawn with; its sheet goes onto the window (nullptr: none).
  // The link is not owned.
  TSkThemeLink* ThemeLink() const { return themeLink_.data(); }
  void SetThemeLink(TSkThemeLink* link);

  // The menu shown by the system-menu icon (not owned). nullptr, or a menu without items, shows
  // the standard window commands instead.
  QMenu* SystemMenu() const { return systemMenu_.data(); }
  void SetSystemMenu(QMenu* menu);
  // Shows the system menu at a screen position.
  void PopupSystemMenu(QPoint globalPos);

  // Painting lock: while held, the window does not repaint. Locks count; ResumePainting without
  // a lock does nothing.
  void SuspendPainting();
  void ResumePainting();
  int PaintingLocks() const { return paintLocks_; }

  // Plays the show animation named effect (see docs/skins.md) for kShowEffectMilliseconds.
  // Unknown or empty names play nothing. A running animation is finished first.
  void PlayShowEffect(std::string_view effect);
  // Ends a running show animation with the window in its final place and fully opaque.
  void FinishShowEffect();
  // The running show animation, nullptr when none runs.
  QAbstractAnimation* ShowEffect() const { return effect_.data(); }

  // Moves the window with the mouse from a press at globalPos (the button is down). False when
  // the window is maximised.
  bool StartMove(QPoint globalPos);
  // Resizes the window by edges with the mouse from a press at globalPos. Raises OnResizeStart
  // first. False when the window may not be resized now.
  bool StartResize(Qt::Edges edges, QPoint globalPos);
  // Whether the reader may resize the window by its edges now (resizable, bordered, normal).
  bool CanResize() const;
  // True while a mouse-following move or resize (the fall-back) is under way.
  bool Dragging() const { return drag_ != TDrag::None; }

  // Raised before the window toggles between maximised and normal, with the state before the
  // change. A change that the window system makes by itself is reported as it happens.
  std::function<void(TSkWindowState)> OnMaximizeToggle;
  // Raised when the reader starts resizing the window by an edge.
  std::function<void()> OnResizeStart;
  // Raised when the help icon is clicked, with the screen position of the click.
  std::function<void(QPoint)> OnHelp;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class TDrag { None, Move, Resize };

  void UpdateLayout();
  void PlaceGrips();
  void FollowMouse(QPoint globalPos);
  void EndDrag();
  void ReleaseResizeLocks();
  void BoundSizeByScreen();
  bool MayKeepOnScreen(const QEvent& event) const;

  QWidget* window_;
  QVBoxLayout* layout_;
  TSkTitleBar* titleBar_;
  QWidget* client_;
  std::vector<TSkResizeGrip*> grips_;
  int icons_ = kbiClose | kbiSystemMenu | kbiMinimize | kbiMaximize;
  bool resizable_ = true;
  TSkBorderStyle borderStyle_ = TSkBorderStyle::Standard;
  int borderWidth_ = 4;
  std::string skinObject_;
  QPointer<TSkThemeLink> themeLink_;
  QPointer<QMenu> systemMenu_;
  int paintLocks_ = 0;
  bool changingState_ = false;
  bool keepingOnScreen_ = false;
  QPointer<QAbstractAnimation> effect_;
  QRect effectTarget_;

  TDrag drag_ = TDrag::None;
  Qt::Edges dragEdges_;
  QPoint dragStart_;
  QRect dragGeometry_;

  // Locks that the resize-start handler took; released when the gesture ends without resizing.
  int resizeLocks_ = 0;
  QTimer resizeLockTimer_;
};

}  // namespace remont::ui
