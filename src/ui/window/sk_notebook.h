#pragma once
// The notebook of a skinned window: a stack of pages, one per interface script built into the
// window, of which one is shown. Pages are plain widgets named by their objectName; the skin
// selects the notebook as #Pages.

#include <QStackedWidget>
#include <functional>
#include <string>

class QColor;

namespace remont::ui {

class TSkNotebook : public QStackedWidget {
  Q_OBJECT

 public:
  // A new notebook starts with one page, named "p0".
  explicit TSkNotebook(QWidget* parent);

  // Appends a page named name and makes it the current one. The notebook owns the page.
  QWidget* AddPage(const std::string& name);

  int PageCount() const { return count(); }
  QWidget* Page(int index) const { return widget(index); }
  // Index of the current page (-1 only when there are no pages).
  int PageIndex() const { return currentIndex(); }
  // Shows page index; an index outside the notebook changes nothing.
  void SetPageIndex(int index);

  // Gives page index a background colour of its own, which wins over the skin's page colour.
  void SetPageColor(int index, const QColor& color);

  // Mouse presses on the notebook or on a page that does not take them itself; the window hooks
  // its drag handler here. sender is the notebook.
  std::function<void(QWidget* sender, QMouseEvent* event)> OnMouseDown;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace remont::ui
