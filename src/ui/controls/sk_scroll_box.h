#pragma once
// TSkScrollBox, the script type "scroll_box": a skinned container that scrolls. Its objects are
// placed on its content, which is as large as the view or as the objects need, whichever is
// larger, so the scroll bars appear when the objects reach past the view.

#include <QScrollArea>

namespace remont::ui {

class TSkScrollBox : public QScrollArea {
  Q_OBJECT

 public:
  explicit TSkScrollBox(QWidget* parent = nullptr);

  // The widget the objects of the box are made in.
  QWidget* Content() const { return widget(); }
  // Sizes the content to the view or to the objects' extent, whichever is larger.
  void UpdateRange();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool updating_ = false;
};

struct TObjectType;
// The script type "scroll_box": a container, 185 x 41, skin object "default".
extern const TObjectType kScrollBoxType;

}  // namespace remont::ui
