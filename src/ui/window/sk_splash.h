#pragma once
// The start-up picture a script may show while it builds: a borderless window, always on top,
// centred on the screen, as large as its picture, with an optional progress bar.

#include <QImage>
#include <QWidget>

class QProgressBar;

namespace remont::ui {

class TSkSplash : public QWidget {
 public:
  TSkSplash();
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  // The progress bar, created on first use.
  QProgressBar* Progress() const { return progress_; }
  QProgressBar* CreateProgress();
  // Centres the window, shows it and lets it paint before the build goes on.
  void ShowNow();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  QProgressBar* progress_ = nullptr;
};

}  // namespace remont::ui
