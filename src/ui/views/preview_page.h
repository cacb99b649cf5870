#pragma once
// TPreviewPage, one page of the print preview: a paint box that draws a recorded page scaled
// from the paper to its own size (the page's printable area placed where it lies on the
// paper), blank without a page. Mouse presses, moves and releases go to its owner.

#include <QWidget>
#include <functional>

class QPicture;

namespace remont::ui {

class TMetaFilePrinter;

class TPreviewPage : public QWidget {
  Q_OBJECT

 public:
  explicit TPreviewPage(QWidget* parent = nullptr);

  // Shows page index of pages (not owned; nullptr or a page that does not exist leave the box
  // blank) and repaints.
  void SetPage(const TMetaFilePrinter* pages, int index);
  int PageIndex() const { return index_; }
  // Whether a page is drawn.
  bool HasPage() const;

  std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const TMetaFilePrinter* pages_ = nullptr;
  int index_ = -1;
};

}  // namespace remont::ui
