#pragma once
// TSkSpinEdit, the script type "spin_edit": a number with up and down arrows, kept between its
// minimum and maximum (the minimum applied first, the maximum last).

#include <QSpinBox>

namespace remont::ui {

class TSkSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  explicit TSkSpinEdit(QWidget* parent = nullptr);

  double MinValue = -1.0;
  double MaxValue = 1000000.0;

  // "min": MinValue := n; a value below it becomes n.
  void SetMinValue(int n);
  // "max": MaxValue := n; a value above it becomes n.
  void SetMaxValue(int n);

 private:
  // After every change: below MinValue becomes MinValue, then above MaxValue becomes MaxValue.
  void KeepInRange();
};

struct TObjectType;
// The script type "spin_edit": 121 x 22.
extern const TObjectType kSpinEditType;

}  // namespace remont::ui
