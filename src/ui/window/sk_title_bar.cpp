/*
 * Draws the title bar of a skinned window and its five caption buttons, and passes on what the
 * mouse does there. Each paint first asks StyleSheetInEffect. When a sheet reaches the widget, the
 * style draws the background and the skin's colours choose the glyph colour. When none does, fixed
 * built-in colours and a gradient are used. State that sheets select on (active, windowMaximized)
 * is copied into dynamic properties and followed by Repolish. Presses, drags, double clicks and
 * button clicks leave the bar only through the On... callbacks, and each one is called only when
 * it is set.
 */
#include "ui/window/sk_title_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "ui/window/sk_frame.h"

namespace remont::ui {
namespace {

// The built-in look, used while no skin reaches the window.
const QColor kBuiltInActive(0x2b, 0x57, 0x86);
const QColor kBuiltInInactive(0x7d, 0x8f, 0xa3);
const QColor kBuiltInGlyph(Qt::white);
const QColor kBuiltInHover(255, 255, 255, 45);
const QColor kBuiltInPressed(255, 255, 255, 90);
const QColor kBuiltInCloseHover(0xc4, 0x2b, 0x1c);
const QColor kBuiltInClosePressed(0x9c, 0x22, 0x16);

}  // namespace

QColor BuiltInFrameColor(bool active) { return active ? kBuiltInActive : kBuiltInInactive; }

// Climbs from widget through every ancestor and stops at the first non-empty sheet, then falls
// back to the application's sheet. A null widget skips the loop, so only the application sheet
// counts.
bool StyleSheetInEffect(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (!w->styleSheet().isEmpty()) return true;
  return qApp != nullptr && !qApp->styleSheet().isEmpty();
}

// Unpolishing and then polishing makes the style re-evaluate property selectors such as
// [active="false"], which a dynamic property change alone does not trigger. findChildren returns
// every descendant, not only direct children, so rules like #TitleBar[active="false"] #Caption are
// refreshed too.
void Repolish(QWidget* widget) {
  QStyle* style = widget->style();
  style->unpolish(widget);
  style->polish(widget);
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    child->style()->unpolish(child);
    child->style()->polish(child);
  }
  widget->update();
}

// --- TSkCaptionButton ---

TSkCaptionButton::TSkCaptionButton(TGlyph glyph, QWidget* parent)
    : QToolButton(parent), glyph_(glyph) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  // Indexed by the enum's value, so this order must match TGlyph's declaration order. These object
  // names are what a skin selects with #MinButton and the like.
  static const char* const names[] = {"SysMenuButton", "HelpButton", "MinButton", "MaxButton",
                                      "CloseButton"};
  setObjectName(QLatin1String(names[static_cast<int>(glyph)]));
  // Set at construction so that a [windowMaximized="false"] rule matches before SetMaximized is
  // ever called.
  if (glyph == TGlyph::Maximize) setProperty("windowMaximized", QStringLiteral("false"));
}

void TSkCaptionButton::SetMaximized(bool maximized) {
  // An unchanged state returns early, which skips a needless repolish.
  if (maximized_ == maximized) return;
  maximized_ = maximized;
  setProperty("windowMaximized", maximized ? QStringLiteral("true") : QStringLiteral("false"));
  Repolish(this);
}

void TSkCaptionButton::SetGlyphColor(const QColor& color) {
  glyphColor_ = color;
  update();
}

void TSkCaptionButton::SetHoverGlyphColor(const QColor& color) {
  hoverGlyphColor_ = color;
  update();
}

QSize TSkCaptionButton::sizeHint() const { return QSize(36, 28); }

void TSkCaptionButton::mouseReleaseEvent(QMouseEvent* event) {
  // Stored before the base class runs, because the base emits clicked from inside this handler and
  // the help callback reads LastClickPos at that moment.
  lastClickPos_ = event->globalPosition().toPoint();
  QToolButton::mouseReleaseEvent(event);
}

void TSkCaptionButton::paintEvent(QPaintEvent* event) {
  const bool hover = underMouse() && isEnabled();
  QColor glyph;
  // With a sheet, the base class paints the skinned background. The glyph colour is glyphColor
  // when the sheet sets it (qproperty-glyphColor), else the palette's button text, and
  // hoverGlyphColor replaces it only while hovered. Without a sheet, Close gets its own pressed
  // and hover fills and the other buttons a translucent white overlay.
  if (StyleSheetInEffect(this)) {
    QToolButton::paintEvent(event);
    glyph = glyphColor_.isValid() ? glyphColor_ : palette().color(QPalette::ButtonText);
    if (hover && hoverGlyphColor_.isValid()) glyph = hoverGlyphColor_;
  } else {
    QPainter background(this);
    const bool closing = glyph_ == TGlyph::Close;
    if (isDown())
      background.fillRect(rect(), closing ? kBuiltInClosePressed : kBuiltInPressed);
    else if (hover)
      background.fillRect(rect(), closing ? kBuiltInCloseHover : kBuiltInHover);
    glyph = kBuiltInGlyph;
  }
  QPainter painter(this);
  PaintGlyph(painter, glyph);
}

void TSkCaptionButton::PaintGlyph(QPainter& p, const QColor& color) const {
  // For the default 36×28 button: side = round(28 × 0.34) = round(9.52) = 10 px, centred in the
  // button, and pen = max(1, 10 / 9) ≈ 1.11 px.
  const qreal side = qRound(qMin(width(), height()) * 0.34);
  QRectF box(0, 0, side, side);
  box.moveCenter(QRectF(rect()).center());
  const qreal pen = qMax<qreal>(1.0, side / 9.0);
  p.setPen(QPen(color, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(Qt::NoBrush);
  switch (glyph_) {
    case TGlyph::Close:
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(color, pen * 1.2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(box.topLeft(), box.bottomRight());
      p.drawLine(box.topRight(), box.bottomLeft());
      break;
    case TGlyph::Minimize:
      p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
      break;
    case TGlyph::Maximize:
      if (!maximized_) {
        p.drawRect(box);
        // A second line one pen width below the top edge doubles it into a thicker bar.
        p.drawLine(QPointF(box.left(), box.top() + pen), QPointF(box.right(), box.top() + pen));
      } else {
        // Restore glyph: with side 10, shift = qRound(2.5) = 3. The front square is 7×7, moved 3
        // px down. The two lines draw only the top and right edges of a second square offset up
        // and right, so that it shows behind the front one.
        const qreal shift = qRound(side * 0.25);
        const QRectF front(box.left(), box.top() + shift, side - shift, side - shift);
        p.drawRect(front);
        p.drawLine(QPointF(box.left() + shift, box.top()), QPointF(box.right(), box.top()));
        p.drawLine(QPointF(box.right(), box.top()), QPointF(box.right(), box.bottom() - shift));
      }
      break;
    case TGlyph::Help: {
      p.setRenderHint(QPainter::TextAntialiasing);
      QFont font = this->font();
      font.setBold(true);
      // With side 10 the question mark is 15 px high. The floor of 8 px keeps it readable on very
      // small buttons.
      font.setPixelSize(qMax(8, qRound(side * 1.5)));
      p.setFont(font);
      p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case TGlyph::SystemMenu: {
      const QIcon windowIcon = window()->windowIcon();
      // At the default height of 28 this gives min(16, 22) = 16 px.
      const int iconSide = qMin(16, height() - 6);
      // An icon that lists no available sizes is handled like a null one and falls through to the
      // drawn book.
      if (!windowIcon.isNull() && !windowIcon.availableSizes().isEmpty()) {
        QRect iconRect(0, 0, iconSide, iconSide);
        iconRect.moveCenter(rect().center());
        windowIcon.paint(&p, iconRect);
        break;
      }
      // The program's own mark: an open book.
      p.setRenderHint(QPainter::Antialiasing);
      // At the default size the book is 16×12 px. The two pages meet at the spine, whose top sits
      // 1 px below the book's top and whose bottom reaches 1 px lower than the outer corners.
      QRectF book(0, 0, iconSide, iconSide * 0.75);
      book.moveCenter(QRectF(rect()).center());
      const QPointF spineTop(book.center().x(), book.top() + 1);
      const QPointF spineBottom(book.center().x(), book.bottom());
      QColor fill = color;
      fill.setAlpha(60);
      p.setBrush(fill);
      p.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      QPolygonF left{spineTop, QPointF(book.left(), book.top()),
                     QPointF(book.left(), book.bottom() - 1), spineBottom};
      QPolygonF right{spineTop, QPointF(book.right(), book.top()),
                      QPointF(book.right(), book.bottom() - 1), spineBottom};
      p.drawPolygon(left);
      p.drawPolygon(right);
      break;
    }
  }
}

// --- TSkTitleBar ---

TSkTitleBar::TSkTitleBar(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("TitleBar"));
  setAttribute(Qt::WA_StyledBackground);
  // Starts in step with active_ = true, so sheet rules on [active] match before the first
  // SetActive call.
  setProperty("active", QStringLiteral("true"));
  using G = TSkCaptionButton::TGlyph;
  systemMenu_ = new TSkCaptionButton(G::SystemMenu, this);
  captionLabel_ = new QLabel(this);
  captionLabel_->setObjectName(QStringLiteral("Caption"));
  // Mouse events pass through the label to the bar, so dragging, double-clicking and
  // right-clicking on the caption text act on the bar.
  captionLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  captionLabel_->setMinimumWidth(0);
  // Ignored width lets the label shrink below its text. ElideCaption fits the text into whatever
  // width the layout gives, so a long caption cannot widen the window.
  captionLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Resize events of the label come to eventFilter, which re-elides the caption for the new width.
  captionLabel_->installEventFilter(this);
  help_ = new TSkCaptionButton(G::Help, this);
  minimize_ = new TSkCaptionButton(G::Minimize, this);
  maximize_ = new TSkCaptionButton(G::Maximize, this);
  close_ = new TSkCaptionButton(G::Close, this);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(systemMenu_);
  layout->addSpacing(2);
  layout->addWidget(captionLabel_, 1);
  // Left to right: system menu, a 2 px gap, the caption taking all spare width (stretch 1), then
  // help, minimise, maximise and close.
  for (auto* button : {help_, minimize_, maximize_, close_}) layout->addWidget(button);

  connect(systemMenu_, &QToolButton::clicked, this, [this] {
    // From the button, the menu opens at its bottom-left corner in screen coordinates. A right
    // click on the bar passes the cursor position instead.
    if (OnSystemMenu) OnSystemMenu(systemMenu_->mapToGlobal(systemMenu_->rect().bottomLeft()));
  });
  connect(help_, &QToolButton::clicked, this, [this] {
    if (OnHelp) OnHelp(help_->LastClickPos());
  });
  connect(minimize_, &QToolButton::clicked, this, [this] {
    if (OnMinimize) OnMinimize();
  });
  connect(maximize_, &QToolButton::clicked, this, [this] {
    if (OnMaximize) OnMaximize();
  });
  connect(close_, &QToolButton::clicked, this, [this] {
    if (OnClose) OnClose();
  });

  // Applies the default sizes at once. SetBarHeight also calls SetButtonWidth, so every button
  // gets its fixed size here.
  SetBarHeight(barHeight_);
  // Chooses the caption's font and colour by whether a sheet already reaches the bar while it is
  // being built.
  UpdateBuiltInLook();
}

TSkCaptionButton* TSkTitleBar::Button(TSkCaptionButton::TGlyph glyph) const {
  using G = TSkCaptionButton::TGlyph;
  switch (glyph) {
    case G::SystemMenu:
      return systemMenu_;
    case G::Help:
      return help_;
    case G::Minimize:
      return minimize_;
    case G::Maximize:
      return maximize_;
    case G::Close:
      return close_;
  }
  // Reached only by a value outside the enum, for example an int cast to TGlyph.
  return nullptr;
}

void TSkTitleBar::SetBorderIcons(int icons) {
  // Each button shows exactly when its bit is set in icons. The masked int turns into a bool.
  systemMenu_->setVisible(icons & TSkFrame::kbiSystemMenu);
  help_->setVisible(icons & TSkFrame::kbiHelp);
  minimize_->setVisible(icons & TSkFrame::kbiMinimize);
  maximize_->setVisible(icons & TSkFrame::kbiMaximize);
  close_->setVisible(icons & TSkFrame::kbiClose);
}

void TSkTitleBar::SetMaximized(bool maximized) { maximize_->SetMaximized(maximized); }

void TSkTitleBar::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  setProperty("active", active ? QStringLiteral("true") : QStringLiteral("false"));
  // Only a sheet selects on the property. The built-in look reads active_ directly, so update() is
  // enough for it.
  if (StyleSheetInEffect(this)) Repolish(this);
  update();
}

void TSkTitleBar::SetCaption(const QString& caption) {
  caption_ = caption;
  ElideCaption();
}

void TSkTitleBar::RefreshIcon() { systemMenu_->update(); }

void TSkTitleBar::SetBarHeight(int height) {
  // Heights below 8 px are raised to 8. The button sizes are then redone because every button
  // takes the bar's height.
  barHeight_ = qMax(8, height);
  setFixedHeight(barHeight_);
  SetButtonWidth(buttonWidth_);
}

void TSkTitleBar::SetButtonWidth(int width) {
  buttonWidth_ = qMax(8, width);
  // The system-menu button stays square and the others take the button width: 28×28 and 36×28 with
  // the defaults.
  systemMenu_->setFixedSize(barHeight_, barHeight_);
  for (auto* button : {help_, minimize_, maximize_, close_})
    button->setFixedSize(buttonWidth_, barHeight_);
}

void TSkTitleBar::ElideCaption() {
  // Before the first layout the contents width may be 0 or less, so it is clamped to 0. The
  // caption then elides to nothing until the resize arrives.
  const int room = qMax(0, captionLabel_->contentsRect().width());
  captionLabel_->setText(captionLabel_->fontMetrics().elidedText(caption_, Qt::ElideRight, room));
  // The full caption appears as a tooltip only when eliding cut it short.
  captionLabel_->setToolTip(captionLabel_->text() == caption_ ? QString() : caption_);
}

void TSkTitleBar::UpdateBuiltInLook() {
  if (StyleSheetInEffect(this)) {
    // With a sheet, the label's own palette and font are replaced by defaults so that the sheet's
    // color and font rules are not overridden by the built-in white bold.
    captionLabel_->setPalette(QPalette());
    captionLabel_->setFont(QFont());
  } else {
    QPalette palette = captionLabel_->palette();
    palette.setColor(QPalette::WindowText, kBuiltInGlyph);
    captionLabel_->setPalette(palette);
    QFont bold = captionLabel_->font();
    bold.setBold(true);
    captionLabel_->setFont(bold);
  }
  // A change of font changes text widths, so the caption is elided again.
  ElideCaption();
}

void TSkTitleBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // A left press only records where it happened. The drag begins in mouseMoveEvent, so a click
    // or double click stays one.
    pressPos_ = event->globalPosition().toPoint();
    event->accept();
  } else if (event->button() == Qt::RightButton) {
    if (OnSystemMenu) OnSystemMenu(event->globalPosition().toPoint());
    event->accept();
  } else {
    QWidget::mousePressEvent(event);
  }
}

void TSkTitleBar::mouseMoveEvent(QMouseEvent* event) {
  const QPoint now = event->globalPosition().toPoint();
  // Uses the Manhattan length. If startDragDistance is 10, a move of (6, 5) measures 11 and starts
  // the drag, while (4, 5) measures 9 and does not.
  if (pressPos_ && (event->buttons() & Qt::LeftButton) &&
      (now - *pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
    const QPoint press = *pressPos_;
    // Cleared before the callback, so OnDragStart comes once per press even if more moves follow.
    pressPos_.reset();
    if (OnDragStart) OnDragStart(press, now);
    event->accept();
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void TSkTitleBar::mouseReleaseEvent(QMouseEvent* event) {
  // Without this, a later move with the left button down but no fresh press could still start a
  // drag.
  pressPos_.reset();
  QWidget::mouseReleaseEvent(event);
}

void TSkTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && OnDoubleClick) {
    // Drops any pending press so that moves after the double click cannot start a drag. When
    // OnDoubleClick is unset, the base class handles the event, which delivers it as a press.
    pressPos_.reset();
    OnDoubleClick();
    event->accept();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void TSkTitleBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (StyleSheetInEffect(this)) {
    QStyleOption option;
    option.initFrom(this);
    // A plain QWidget subclass does not paint a sheet's background by itself; PE_Widget draws the
    // #TitleBar rules, including [active] variants.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
    return;
  }
  const QColor base = BuiltInFrameColor(active_);
  // A vertical gradient from a colour 18% lighter at the top down to the base colour at the
  // bottom.
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, base.lighter(118));
  gradient.setColorAt(1, base);
  p.fillRect(rect(), gradient);
}

bool TSkTitleBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == captionLabel_ && event->type() == QEvent::Resize) ElideCaption();
  // The filter only listens. Every event still goes on to the label.
  return QWidget::eventFilter(watched, event);
}

void TSkTitleBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A style change can add or remove a sheet above the bar, so the built-in or skinned caption
  // look is chosen again.
  if (event->type() == QEvent::StyleChange) UpdateBuiltInLook();
  if (event->type() == QEvent::FontChange) ElideCaption();
}

}  // namespace remont::ui
