#pragma once
// TSkProgressBar, the script type "progress_bar". Whenever its drawn position changes it lets
// the pending window events run, so that a long loop that sets it stays responsive (the window
// repaints, a Stop button answers).

#include <QProgressBar>

namespace remont::ui {

class TSkProgressBar : public QProgressBar {
  Q_OBJECT

 public:
  explicit TSkProgressBar(QWidget* parent = nullptr);

 private:
  // The filled length in pixels for the current value; the events run only when it changes.
  int DrawnLength() const;
  void PositionChanged();
  int drawn_ = -1;
  bool pumping_ = false;
};

struct TObjectType;
// The script type "progress_bar": 150 x 16.
extern const TObjectType kProgressBarType;

}  // namespace remont::ui
