#pragma once
// TSkSplitter, the script type "split": a thin bar aligned to an edge (left by default) that the
// reader drags to resize the control aligned to the same edge just before it.

#include <QWidget>
#include <string>

namespace remont::ui {

class TSkSplitter : public QWidget {
  Q_OBJECT

 public:
  explicit TSkSplitter(QWidget* parent = nullptr);

  // Kept for the script; no event of the splitter runs it.
  std::string Action;
  // Where the splitter stood when ToggleVisible last hid it.
  int SavedLeft = 0;
  int SavedTop = 0;

  // A visible splitter remembers its place and hides; a hidden one shows again at that place.
  void ToggleVisible();
  // The control the splitter resizes: the sibling aligned to the same edge whose side touches
  // the splitter; nullptr when there is none.
  QWidget* Neighbour() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Horizontal() const;  // the splitter moves up and down (top or bottom aligned)
  QWidget* dragged_ = nullptr;
  int pressAt_ = 0;
  int startSize_ = 0;
};

struct TObjectType;
// The script type "split": aligned left, 3 pixels wide, skin object "default".
extern const TObjectType kSplitterType;

}  // namespace remont::ui
