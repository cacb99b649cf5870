#pragma once
// TSkRadioButton, the script type "r_button": one of the radio buttons of its parent.

#include <QRadioButton>
#include <string>

namespace remont::ui {

class TSkRadioButton : public QRadioButton {
  Q_OBJECT

 public:
  explicit TSkRadioButton(QWidget* parent = nullptr);
  // Kept for the script; no event of the radio button runs it.
  std::string Action;
};

struct TObjectType;
// The script type "r_button": 113 x 17, no caption until one is given.
extern const TObjectType kRadioButtonType;

}  // namespace remont::ui
