#pragma once
// TSkButton, the script type "button": a push button that runs its action when clicked. Its
// caption may be aligned and may wrap; "transparent" is a property the skins select on.

#include <QPushButton>
#include <string>

namespace remont::ui {

class TSkButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TSkButton(QWidget* parent = nullptr);

  // Action string run on a click.
  std::string Action;

  // Caption alignment (left, right or centre, vertically centred) and word wrap.
  void SetTextAlignment(Qt::Alignment alignment);
  void SetWordWrap(bool on);
  Qt::Alignment TextAlignment() const { return alignment_; }
  bool WordWrap() const { return wordWrap_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::Alignment alignment_ = Qt::AlignCenter;
  bool wordWrap_ = false;
};

struct TObjectType;
// The script type "button": 75 x 25, skin object "default", a click runs its action.
extern const TObjectType kButtonType;

}  // namespace remont::ui
