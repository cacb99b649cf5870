#pragma once
// The title bar of a skinned window: system-menu icon, caption, and the help, minimise,
// maximise/restore and close buttons. It only reports what the reader does with it; the window
// frame (TSkFrame) decides what happens.
//
// Names a skin selects (docs/skins.md): #TitleBar (property active = "true"/"false"),
// #SysMenuButton, #Caption, #HelpButton, #MinButton, #MaxButton (property windowMaximized =
// "true"/"false"), #CloseButton.

#include <QColor>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace remont::ui {

// True when a style sheet reaches widget (its own, an ancestor's or the application's); without
// one the frame draws its built-in look.
bool StyleSheetInEffect(const QWidget* widget);

// One button of the title bar. It paints its glyph itself, in the skin's text colour ("color"),
// or in hoverGlyphColor while the mouse is over it when the skin sets that.
class TSkCaptionButton : public QToolButton {
  Q_OBJECT
  Q_PROPERTY(QColor glyphColor READ GlyphColor WRITE SetGlyphColor)
  Q_PROPERTY(QColor hoverGlyphColor READ HoverGlyphColor WRITE SetHoverGlyphColor)

 public:
  enum class TGlyph { SystemMenu, Help, Minimize, Maximize, Close };

  TSkCaptionButton(TGlyph glyph, QWidget* parent);

  TGlyph Glyph() const { return glyph_; }
  // The maximise button draws the restore glyph while the window is maximised.
  void SetMaximized(bool maximized);
  // Screen position of the last mouse release on the button (where it was clicked).
  QPoint LastClickPos() const { return lastClickPos_; }

  QColor GlyphColor() const { return glyphColor_; }
  void SetGlyphColor(const QColor& color);
  QColor HoverGlyphColor() const { return hoverGlyphColor_; }
  void SetHoverGlyphColor(const QColor& color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PaintGlyph(QPainter& painter, const QColor& color) const;

  TGlyph glyph_;
  bool maximized_ = false;
  QPoint lastClickPos_;
  QColor glyphColor_;
  QColor hoverGlyphColor_;
};

class TSkTitleBar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int barHeight READ BarHeight WRITE SetBarHeight)
  Q_PROPERTY(int buttonWidth READ ButtonWidth WRITE SetButtonWidth)

 public:
  explicit TSkTitleBar(QWidget* window);

  // Shows the buttons of a set of border icons (TSkFrame::kbi... bits).
  void SetBorderIcons(int icons);
  void SetMaximized(bool maximized);
  void SetActive(bool active);
  void SetCaption(const QString& caption);
  QString Caption() const { return caption_; }
  // Repaints the system-menu button after the window's icon changed.
  void RefreshIcon();

  int BarHeight() const { return barHeight_; }
  void SetBarHeight(int height);
  int ButtonWidth() const { return buttonWidth_; }
  void SetButtonWidth(int width);

  TSkCaptionButton* Button(TSkCaptionButton::TGlyph glyph) const;

  // What the reader does; the frame sets these. Positions are screen coordinates.
  // OnDragStart comes once the mouse has moved a little with the button down (so that a double
  // click stays a double click), with the press position and the present one.
  std::function<void(QPoint press, QPoint now)> OnDragStart;
  std::function<void()> OnDoubleClick;
  std::function<void(QPoint)> OnSystemMenu;
  std::function<void(QPoint)> OnHelp;
  std::function<void()> OnMinimize;
  std::function<void()> OnMaximize;
  std::function<void()> OnClose;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ElideCaption();
  void UpdateBuiltInLook();

  TSkCaptionButton* systemMenu_;
  QLabel* captionLabel_;
  TSkCaptionButton* help_;
  TSkCaptionButton* minimize_;
  TSkCaptionButton* maximize_;
  TSkCaptionButton* close_;
  QString caption_;
  std::optional<QPoint> pressPos_;  // screen position of a left press that may become a drag
  bool active_ = true;
  int barHeight_ = 28;
  int buttonWidth_ = 36;
};

// The colour of the frame's built-in look (title bar and border) while no skin reaches it.
QColor BuiltInFrameColor(bool active);

// Re-applies the style of widget and its descendants after a property that a sheet selects on
// has changed.
void Repolish(QWidget* widget);

}  // namespace remont::ui
