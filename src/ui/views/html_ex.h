#pragma once
// THtmlEx, the page area: an HTML renderer filling the control, whose scroll bars
// (skinnable through the skin files) show only when they are allowed and the page needs them.

#include <QWidget>
#include <string>
#include <vector>

class QAbstractScrollArea;
class QColor;

namespace remont::ui {

class THtmlRenderer;

class THtmlEx : public QWidget {
  Q_OBJECT

 public:
  explicit THtmlEx(QWidget* parent = nullptr);

  // Loads a page of the book (THtmlRenderer::LoadFile: a missing file throws
  // std::runtime_error("Не найден файл: " + name) and the page shown stays).
  void LoadPage(const std::string& name);
  // Shows html (cp1251) with the program folder as its base folder.
  void LoadText(const std::string& html);
  // Shows the lines, joined, without a base folder.
  void LoadLines(const std::vector<std::string>& lines);
  // Shows text in a borderless table filling the view, in a block aligned by alignment ("left",
  // "right", "center"; empty is "center").
  void LoadAligned(const std::string& text, const std::string& alignment);

  void SetHorzAllowed(bool allowed);
  void SetVertAllowed(bool allowed);
  bool HorzAllowed() const { return FHorzAllowed; }
  bool VertAllowed() const { return FVertAllowed; }
  int HorzPosition() const;
  void SetHorzPosition(int position);
  // The vertical position of the page (0 = its top).
  void SetDocPosition(int position);
  int DocPosition() const;
  // Shows each scroll bar when it is allowed and the page is larger than the view that way.
  void SyncScrollBars();

  // The colour under the pages (white unless set), where a page sets none of its own.
  void SetPageColor(const QColor& colour);

  // The renderer showing the pages.
  THtmlRenderer* Viewer() const { return FViewer; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool FHorzAllowed = true;
  bool FVertAllowed = true;
  THtmlRenderer* FViewer = nullptr;
  QAbstractScrollArea* FArea = nullptr;  // the renderer's widget
};

}  // namespace remont::ui
