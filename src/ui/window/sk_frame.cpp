/*
 * Runs the frame of a frameless window. The constructor lays out a title bar above the client
 * area, adds eight resize grips and connects the title bar's callbacks to move, maximise,
 * minimise, close, help and system-menu actions. It then installs itself as the window's event
 * filter. Presses on the title bar or on a grip go to StartMove or StartResize. These hand the
 * gesture to the window system, or else grab the mouse so that eventFilter feeds each move to
 * FollowMouse until the release ends the drag. The filter also keeps the grips, the layout, the
 * title-bar state and the on-screen placement in step with show, move, resize, screen and state
 * changes.
 */
#include "ui/window/sk_frame.h"

#include <QAbstractAnimation>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cstdint>

#include "core/cp1251.h"
#include "platform/qt_text.h"
#include "ui/window/sk_show_effect.h"
#include "ui/window/sk_skin.h"
#include "ui/window/sk_title_bar.h"

namespace remont::ui {

using core::operator""_cp;

// One resize edge or corner of the border: it shows the resize cursor and starts resizing when
// pressed. Corners are L-shaped so that they do not cover the title bar or the client area.
class TSkResizeGrip : public QWidget {
  Q_OBJECT

 public:
  // Picks the cursor from the edge set. The top-left and bottom-right corners get the falling
  // diagonal cursor, the other two corners get the rising one, and single edges get the horizontal
  // or vertical cursor.
  TSkResizeGrip(TSkFrame* frame, Qt::Edges edges, QWidget* window)
      : QWidget(window), frame_(frame), edges_(edges) {
    setObjectName(QStringLiteral("ResizeGrip"));
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
      const bool falling =
          edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
      setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else {
      setCursor(horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    }
  }

  Qt::Edges Edges() const { return edges_; }

  // Places the grip on the window's border of width border; corners reach corner pixels along
  // each edge.
  void Place(int border, int corner) {
    const QWidget* w = parentWidget();
    const int width = w->width();
    const int height = w->height();
    const bool left = edges_ & Qt::LeftEdge;
    const bool right = edges_ & Qt::RightEdge;
    const bool top = edges_ & Qt::TopEdge;
    const bool bottom = edges_ & Qt::BottomEdge;
    // A corner grip covers a corner-by-corner square, masked to two strips of border width along
    // its outer sides. For example, with border 4 and corner 14 at the bottom-right, the grip sits
    // at (width-14, height-14) with a 14x4 strip at y 10 and a 4x14 strip at x 10.
    if ((left || right) && (top || bottom)) {
      const int x = left ? 0 : width - corner;
      const int y = top ? 0 : height - corner;
      setGeometry(x, y, corner, corner);
      QRegion shape(0, top ? 0 : corner - border, corner, border);
      shape += QRegion(left ? 0 : corner - border, 0, border, corner);
      setMask(shape);
    } else if (left || right) {
      // Side grips run between the corner grips, from corner to height-corner. qMax keeps the
      // length at zero when the window is shorter than two corners.
      setGeometry(left ? 0 : width - border, corner, border, qMax(0, height - 2 * corner));
    } else {
      setGeometry(corner, top ? 0 : height - border, qMax(0, width - 2 * corner), border);
    }
    // Lifted above its siblings, the title bar and the client area, so that presses on the border
    // reach the grip.
    raise();
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Only a left press that StartResize accepts is consumed. Any other press, including one while
    // the window may not be resized, goes to QWidget's default handling.
    if (event->button() == Qt::LeftButton &&
        frame_->StartResize(edges_, event->globalPosition().toPoint())) {
      event->accept();
      return;
    }
    QWidget::mousePressEvent(event);
  }

 private:
  TSkFrame* frame_;
  Qt::Edges edges_;
};

namespace {

// Minimum length of a corner grip along each edge. FollowMouse also keeps a resized window at
// least twice this wide.
constexpr int kCornerLength = 14;
// How long the handler's resize locks may stay held after the last resize start or Resize event
// before the timer releases them.
constexpr int kResizeLockMilliseconds = 500;

}  // namespace

TSkFrame::TSkFrame(QWidget* window) : QObject(window), window_(window) {
  window_->setWindowFlag(Qt::FramelessWindowHint);

  layout_ = new QVBoxLayout(window_);
  layout_->setSpacing(0);
  // The script sets the window's size; the content must not hold it up.
  layout_->setSizeConstraint(QLayout::SetNoConstraint);
  titleBar_ = new TSkTitleBar(window_);
  client_ = new QWidget(window_);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->setAttribute(Qt::WA_StyledBackground);
  client_->setAutoFillBackground(true);
  layout_->addWidget(titleBar_);
  layout_->addWidget(client_, 1);

  // Four edges and four corners, all children of the window; PlaceGrips positions and shows them.
  for (Qt::Edges edges :
       {Qt::Edges(Qt::TopEdge), Qt::Edges(Qt::BottomEdge), Qt::Edges(Qt::LeftEdge),
        Qt::Edges(Qt::RightEdge), Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge,
        Qt::BottomEdge | Qt::LeftEdge, Qt::BottomEdge | Qt::RightEdge})
    grips_.push_back(new TSkResizeGrip(this, edges, window_));

  titleBar_->OnDragStart = [this](QPoint press, QPoint now) {
    // The title bar reports the press point and the current point. When StartMove fell back to
    // mouse-following, the window jumps at once by the distance already dragged.
    if (StartMove(press) && Dragging()) FollowMouse(now);
  };
  titleBar_->OnDoubleClick = [this] {
    // Double-clicking the caption toggles maximisation only when the maximise icon is set.
    if (icons_ & kbiMaximize) ToggleMaximize();
  };
  titleBar_->OnSystemMenu = [this](QPoint pos) { PopupSystemMenu(pos); };
  titleBar_->OnHelp = [this](QPoint pos) {
    if (OnHelp) OnHelp(pos);
  };
  titleBar_->OnMinimize = [this] { Minimize(); };
  titleBar_->OnMaximize = [this] { ToggleMaximize(); };
  titleBar_->OnClose = [this] { window_->close(); };
  titleBar_->SetCaption(window_->windowTitle());

  // Single-shot: if no Resize event restarts it within kResizeLockMilliseconds, ReleaseResizeLocks
  // gives back the locks the resize-start handler took.
  resizeLockTimer_.setSingleShot(true);
  resizeLockTimer_.setInterval(kResizeLockMilliseconds);
  connect(&resizeLockTimer_, &QTimer::timeout, this, [this] { ReleaseResizeLocks(); });

  // From here eventFilter sees the window's events. BoundSizeByScreen then caps the size at the
  // available area, and SetBorderIcons pushes the default icon set to the title bar.
  window_->installEventFilter(this);
  BoundSizeByScreen();
  SetBorderIcons(icons_);
  UpdateLayout();
}

void TSkFrame::SetBorderIcons(int icons) {
  // Bits outside the five known icons are dropped; for example, 8|32 keeps only 8 (maximise).
  icons_ = icons & (kbiClose | kbiSystemMenu | kbiMinimize | kbiMaximize | kbiHelp);
  titleBar_->SetBorderIcons(icons_);
}

void TSkFrame::SetResizable(bool resizable) {
  resizable_ = resizable;
  UpdateLayout();
}

void TSkFrame::SetBorderStyle(TSkBorderStyle style) {
  borderStyle_ = style;
  UpdateLayout();
}

void TSkFrame::SetBorderWidth(int width) {
  // Negative widths become 0. A zero width removes the margins and makes PlaceGrips hide the
  // grips.
  borderWidth_ = qMax(0, width);
  UpdateLayout();
}

TSkWindowState TSkFrame::WindowState() const {
  const Qt::WindowStates state = window_->windowState();
  // Minimised is tested first because the maximised flag can be set along with it; full screen
  // reports as maximised.
  if (state & Qt::WindowMinimized) return TSkWindowState::kwsMinimized;
  if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) return TSkWindowState::kwsMaximized;
  return TSkWindowState::kwsNormal;
}

void TSkFrame::SetWindowState(TSkWindowState state) {
  // Tells eventFilter that the coming WindowStateChange is the program's own, so OnMaximizeToggle
  // is not raised again for it.
  changingState_ = true;
  switch (state) {
    case TSkWindowState::kwsNormal:
      window_->setWindowState(Qt::WindowNoState);
      break;
    case TSkWindowState::kwsMaximized:
      window_->setWindowState(Qt::WindowMaximized);
      break;
    case TSkWindowState::kwsMinimized:
      // The minimised flag is OR-ed in, so a maximised window keeps its maximised flag underneath.
      window_->setWindowState(window_->windowState() | Qt::WindowMinimized);
      break;
  }
  changingState_ = false;
  // Margins, title-bar look and grips all depend on the new state.
  UpdateLayout();
}

void TSkFrame::ToggleMaximize() {
  const TSkWindowState before = WindowState();
  // The handler may delete the frame; the guard keeps the state change from running on a destroyed
  // object.
  QPointer<TSkFrame> alive(this);
  if (OnMaximizeToggle) OnMaximizeToggle(before);
  if (!alive) return;
  SetWindowState(before == TSkWindowState::kwsMaximized ? TSkWindowState::kwsNormal
                                                        : TSkWindowState::kwsMaximized);
}

void TSkFrame::Minimize() { SetWindowState(TSkWindowState::kwsMinimized); }

void TSkFrame::SetMinWidth(int width) {
  const QRect area = AvailableArea();
  // Clamped to 0 through the available width. Without a screen the upper bound is QWIDGETSIZE_MAX,
  // so only negative values change.
  window_->setMinimumWidth(qBound(0, width, area.isEmpty() ? QWIDGETSIZE_MAX : area.width()));
}

void TSkFrame::SetMinHeight(int height) {
  const QRect area = AvailableArea();
  window_->setMinimumHeight(qBound(0, height, area.isEmpty() ? QWIDGETSIZE_MAX : area.height()));
}

QRect TSkFrame::AvailableArea() const {
  QScreen* screen = window_->screen();
  // A window not yet placed on a screen falls back to the primary screen; with none at all the
  // result is an empty rect, which callers treat as unbounded.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

void TSkFrame::BoundSizeByScreen() {
  const QRect area = AvailableArea();
  if (area.isEmpty()) return;
  // Minimum first: Qt lets a minimum win over a smaller maximum.
  window_->setMinimumSize(window_->minimumSize().boundedTo(area.size()));
  window_->setMaximumSize(area.size());
}

void TSkFrame::KeepOnScreen() {
  // Guards against re-entry, because the move below raises a Move event that eventFilter routes
  // back here.
  if (keepingOnScreen_) return;
  keepingOnScreen_ = true;
  BoundSizeByScreen();  // shrinks a larger window at once
  const QRect area = AvailableArea();
  if (!area.isEmpty() && WindowState() == TSkWindowState::kwsNormal &&
      !(window_->windowState() & Qt::WindowFullScreen)) {
    const QRect g = window_->geometry();
    // Keeps the right and bottom edges inside the area. For example, with an area from x 0 and
    // 1920 wide, an 800-wide window at x 1500 moves to x 1120.
    const int x = qBound(area.left(), g.x(), area.x() + area.width() - g.width());
    const int y = qBound(area.top(), g.y(), area.y() + area.height() - g.height());
    if (x != g.x() || y != g.y()) window_->move(x, y);
  }
  keepingOnScreen_ = false;
}

bool TSkFrame::StayOnTop() const {
  return window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TSkFrame::SetStayOnTop(bool onTop) {
  // An unchanged flag returns early, so the window is not shown again for nothing.
  if (StayOnTop() == onTop) return;
  const bool visible = window_->isVisible();
  window_->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (visible) window_->show();  // changing window flags hides a window
}

void TSkFrame::SetSkinObject(const std::string& name) {
  skinObject_ = name;
  // Stylesheet rules that select on a dynamic property are not re-evaluated by themselves when it
  // changes, so the window is repolished when a sheet applies.
  window_->setProperty("skin", platform::ToQ(name));
  if (StyleSheetInEffect(window_)) Repolish(window_);
}

void TSkFrame::SetThemeLink(TSkThemeLink* link) {
  themeLink_ = link;
  // A null link clears the window's sheet. The link is held by QPointer, so ThemeLink returns null
  // once the link is deleted.
  window_->setStyleSheet(link != nullptr ? link->StyleSheet() : QString());
}

void TSkFrame::SetSystemMenu(QMenu* menu) { systemMenu_ = menu; }

void TSkFrame::PopupSystemMenu(QPoint globalPos) {
  // A custom menu is used only while it still exists and has actions.
  if (systemMenu_ && !systemMenu_->actions().isEmpty()) {
    systemMenu_->popup(globalPos);
    return;
  }
  // The standard window commands, as far as the border icons allow them.
  auto* menu = new QMenu(window_);
  // A fresh menu is built for each popup and marked to delete itself when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const TSkWindowState state = WindowState();
  // The actions capture a QPointer, not this, so an action triggered after the frame is gone does
  // nothing.
  QPointer<TSkFrame> self(this);
  QAction* restore = menu->addAction(platform::ToQ("Восстановить"_cp), [self] {
    if (self) self->ToggleMaximize();
  });
  // Restore is enabled only for a maximised window that has the maximise icon.
  restore->setEnabled(state == TSkWindowState::kwsMaximized && (icons_ & kbiMaximize));
  if (icons_ & kbiMinimize)
    menu->addAction(platform::ToQ("Свернуть"_cp), [self] {
      if (self) self->Minimize();
    });
  if (icons_ & kbiMaximize) {
    QAction* maximize = menu->addAction(platform::ToQ("Развернуть"_cp), [self] {
      if (self) self->ToggleMaximize();
    });
    // Maximise is enabled only when the window is not maximised and is resizable.
    maximize->setEnabled(state != TSkWindowState::kwsMaximized && resizable_);
  }
  menu->addSeparator();
  QAction* close = menu->addAction(platform::ToQ("Закрыть"_cp), [self] {
    if (self) self->window_->close();
  });
  close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  // The entry always appears, but it only works with the close icon set.
  close->setEnabled(icons_ & kbiClose);
  menu->popup(globalPos);
}

void TSkFrame::SuspendPainting() {
  // Only the first lock turns updates off; nested locks just count.
  if (paintLocks_++ == 0) window_->setUpdatesEnabled(false);
}

void TSkFrame::ResumePainting() {
  // An unmatched resume changes nothing, which keeps the count from going negative.
  if (paintLocks_ == 0) return;
  if (--paintLocks_ == 0) {
    // With no painting lock left, no resize lock can remain either; the whole window is then
    // repainted once.
    resizeLocks_ = 0;
    window_->setUpdatesEnabled(true);
    window_->update();
  }
}

void TSkFrame::PlayShowEffect(std::string_view effect) {
  // Finishing the previous animation first puts the window in its final geometry before
  // StartShowEffect reads it as the target.
  FinishShowEffect();
  // Null for an unknown or empty name, which Dragging, MayKeepOnScreen and ShowEffect treat as no
  // animation.
  effect_ = StartShowEffect(window_, effect, kShowEffectMilliseconds);
}

void TSkFrame::FinishShowEffect() {
  if (!effect_) return;
  QAbstractAnimation* running = effect_.data();
  // Cleared before the jump to the end, so MayKeepOnScreen already sees no animation when the
  // final position moves the window. Stopping then deletes the group, which was started with
  // DeleteWhenStopped.
  effect_.clear();
  running->setCurrentTime(running->totalDuration());
  running->stop();
}

bool TSkFrame::CanResize() const {
  return resizable_ && borderStyle_ == TSkBorderStyle::Standard &&
         WindowState() == TSkWindowState::kwsNormal;
}

bool TSkFrame::StartMove(QPoint globalPos) {
  // Only a maximised window refuses; normal and minimised windows may move.
  if (WindowState() == TSkWindowState::kwsMaximized) return false;
  // Ends any earlier mouse-following gesture and its grab before a new one begins.
  EndDrag();
  QWindow* handle = window_->windowHandle();
  // When the platform runs the move itself, no drag state is kept. Otherwise the press point and
  // geometry are recorded and the mouse is grabbed so that eventFilter receives the moves.
  if (handle != nullptr && handle->startSystemMove()) return true;
  drag_ = TDrag::Move;
  dragStart_ = globalPos;
  dragGeometry_ = window_->geometry();
  window_->grabMouse();
  return true;
}

bool TSkFrame::StartResize(Qt::Edges edges, QPoint globalPos) {
  if (!CanResize() || edges == Qt::Edges()) return false;
  EndDrag();
  // Counts the painting locks that OnResizeStart took. For example, 1 lock before and 3 after adds
  // 2 to resizeLocks_; locks the handler released are not subtracted.
  const int locksBefore = paintLocks_;
  QPointer<TSkFrame> alive(this);
  if (OnResizeStart) OnResizeStart();
  if (!alive) return false;
  // A press on the edge that resizes nothing must not leave the window unpainted.
  resizeLocks_ += qMax(0, paintLocks_ - locksBefore);
  // The timer gives the locks back if no Resize event follows in time.
  if (resizeLocks_ > 0) resizeLockTimer_.start();
  QWindow* handle = window_->windowHandle();
  if (handle != nullptr && handle->startSystemResize(edges)) return true;
  drag_ = TDrag::Resize;
  dragEdges_ = edges;
  dragStart_ = globalPos;
  dragGeometry_ = window_->geometry();
  window_->grabMouse();
  return true;
}

namespace {

// Window coordinates computed in 64 bits come back into a range where Qt's own sums (right edge
// = left + width - 1, and the like) cannot overflow.
int ToCoordinate(std::int64_t v) {
  // Clamps to plus or minus 2^30; for example, 3,000,000,000 becomes 1,073,741,824.
  return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 30), 1 << 30));
}

}  // namespace

void TSkFrame::FollowMouse(QPoint globalPos) {
  // In 64 bits: a pointer far away and a large minimum must not overflow.
  const std::int64_t dx = std::int64_t{globalPos.x()} - dragStart_.x();
  const std::int64_t dy = std::int64_t{globalPos.y()} - dragStart_.y();
  const QRect& g = dragGeometry_;
  if (drag_ == TDrag::Move) {
    window_->move(ToCoordinate(g.x() + dx), ToCoordinate(g.y() + dy));
    return;
  }
  std::int64_t left = g.x(), top = g.y();
  std::int64_t right = left + g.width(), bottom = top + g.height();  // one past the last pixel
  // The width floor is at least two corner lengths (28). The height floor is at least the title
  // bar plus both borders.
  const std::int64_t minWidth = qMax(window_->minimumWidth(), 2 * kCornerLength);
  const std::int64_t minHeight =
      qMax(window_->minimumHeight(), titleBar_->height() + 2 * borderWidth_);
  // A maximum below the minimum is raised to it, so the clamp ranges below always have their lower
  // bound at or below the upper.
  const std::int64_t maxWidth = qMax<std::int64_t>(minWidth, window_->maximumWidth());
  const std::int64_t maxHeight = qMax<std::int64_t>(minHeight, window_->maximumHeight());
  // A dragged edge stops at the edge of the screen's available area, or where it started when
  // the window already reached past it. Without a screen only the size bounds it.
  const QRect area = AvailableArea();
  // Without a screen, the bounds lie a full maximum size beyond the edges, so they do not stop an
  // edge before the size limits do.
  std::int64_t areaLeft = left - maxWidth, areaTop = top - maxHeight;
  std::int64_t areaRight = right + maxWidth, areaBottom = bottom + maxHeight;
  if (!area.isEmpty()) {
    // Taking min or max with the starting edge lets a window already past the area keep its edge;
    // for example, area left 0 and window left -50 give areaLeft -50.
    areaLeft = std::min<std::int64_t>(area.x(), left);
    areaTop = std::min<std::int64_t>(area.y(), top);
    areaRight = std::max(std::int64_t{area.x()} + area.width(), right);
    areaBottom = std::max(std::int64_t{area.y()} + area.height(), bottom);
  }
  if (dragEdges_ & Qt::LeftEdge)
    left = std::clamp(std::max(left + dx, areaLeft), right - maxWidth, right - minWidth);
  if (dragEdges_ & Qt::RightEdge)
    right = std::clamp(std::min(right + dx, areaRight), left + minWidth, left + maxWidth);
  if (dragEdges_ & Qt::TopEdge)
    top = std::clamp(std::max(top + dy, areaTop), bottom - maxHeight, bottom - minHeight);
  if (dragEdges_ & Qt::BottomEdge)
    bottom = std::clamp(std::min(bottom + dy, areaBottom), top + minHeight, top + maxHeight);
  // The 64-bit edges become a position and size in int range for Qt.
  window_->setGeometry(ToCoordinate(left), ToCoordinate(top), ToCoordinate(right - left),
                       ToCoordinate(bottom - top));
}

void TSkFrame::EndDrag() {
  // Returns early with no fallback drag under way, so no mouse grab is released that this frame
  // did not take.
  if (drag_ == TDrag::None) return;
  drag_ = TDrag::None;
  window_->releaseMouse();
  // A resize gesture that ends releases the handler's locks at once instead of waiting for the
  // timer.
  if (resizeLocks_ > 0) ReleaseResizeLocks();
}

void TSkFrame::ReleaseResizeLocks() {
  resizeLockTimer_.stop();
  // Releases no more locks than are still held, since other ResumePainting calls may have dropped
  // some; for example, resizeLocks_ 2 with paintLocks_ 1 resumes once.
  int release = qMin(resizeLocks_, paintLocks_);
  // Zeroed before the loop, because the last ResumePainting also zeroes it.
  resizeLocks_ = 0;
  while (release-- > 0) ResumePainting();
}

bool TSkFrame::MayKeepOnScreen(const QEvent& event) const {
  // Spontaneous changes come from the window system (the reader, the window manager); the
  // program's own come through setGeometry, resize and move. While the window is hidden they
  // wait for the show.
  return !event.spontaneous() && window_->isVisible() && drag_ == TDrag::None && !effect_;
}

void TSkFrame::UpdateLayout() {
  const bool bordered =
      borderStyle_ == TSkBorderStyle::Standard && WindowState() != TSkWindowState::kwsMaximized;
  const int margin = bordered ? borderWidth_ : 0;
  layout_->setContentsMargins(margin, margin, margin, margin);
  titleBar_->setVisible(borderStyle_ == TSkBorderStyle::Standard);
  titleBar_->SetMaximized(WindowState() == TSkWindowState::kwsMaximized);
  // The grips follow CanResize, which depends on the style and state just applied.
  PlaceGrips();
}

void TSkFrame::PlaceGrips() {
  // Grips hide when the window cannot be resized or the border is zero. Corners reach
  // kCornerLength along each edge, or the border width when that is wider.
  const bool show = CanResize() && borderWidth_ > 0;
  for (TSkResizeGrip* grip : grips_) {
    grip->setVisible(show);
    if (show) grip->Place(borderWidth_, qMax(borderWidth_, kCornerLength));
  }
}

bool TSkFrame::eventFilter(QObject* watched, QEvent* event) {
  // Events of any other watched object pass straight to QObject.
  if (watched != window_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Show:
      // Before the window system maps the window (and before the show animation takes its
      // place): a book's place and size were written for other screens.
      KeepOnScreen();
      break;
    case QEvent::ScreenChangeInternal:
      // A new screen may have a different available area, so the size bounds are recomputed.
      BoundSizeByScreen();
      break;
    case QEvent::Move:
      if (MayKeepOnScreen(*event)) KeepOnScreen();
      break;
    case QEvent::Resize:
      // Grips follow the new size. Each resize also restarts the lock timer, so the handler's
      // locks stay held while resizing continues.
      PlaceGrips();
      if (resizeLocks_ > 0) resizeLockTimer_.start();
      if (MayKeepOnScreen(*event)) KeepOnScreen();
      break;
    case QEvent::WindowStateChange: {
      const Qt::WindowStates old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
      const Qt::WindowStates maxStates = Qt::WindowMaximized | Qt::WindowFullScreen;
      // Maximised and full screen count as the same side of the toggle.
      const bool wasMaximized = old & maxStates;
      const bool isMaximized = window_->windowState() & maxStates;
      UpdateLayout();
      // A change that the window system made on its own (a keyboard shortcut, snapping).
      if (!changingState_ && wasMaximized != isMaximized && OnMaximizeToggle)
        OnMaximizeToggle(wasMaximized ? TSkWindowState::kwsMaximized : TSkWindowState::kwsNormal);
      break;
    }
    case QEvent::ActivationChange:
      titleBar_->SetActive(window_->isActiveWindow());
      window_->update();
      break;
    case QEvent::WindowTitleChange:
      titleBar_->SetCaption(window_->windowTitle());
      break;
    case QEvent::WindowIconChange:
      titleBar_->RefreshIcon();
      break;
    case QEvent::Hide:
      // Hiding finishes the animation and ends any fallback drag along with its mouse grab.
      FinishShowEffect();
      EndDrag();
      break;
    case QEvent::MouseMove:
      // During a fallback drag, the grabbed mouse's moves drive FollowMouse and are consumed.
      if (drag_ != TDrag::None) {
        FollowMouse(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (drag_ != TDrag::None) {
        // The release ends the gesture and is consumed, so it reaches no other handler.
        EndDrag();
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace remont::ui

#include "sk_frame.moc"
