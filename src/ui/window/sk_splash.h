#pragma once
// The start-up picture a script may show while it builds: a borderless window, always on top,
// centred on the screen, as large as its picture, with an optional progress bar.
//
// Ownership: the script object that opens the splash (form key "splash") creates it with new,
// without a parent, and deletes it: at the end of its build, when a build fails, or, when the
// script keeps it open, in its own destructor. Nothing else may delete it or keep a pointer to it
// past that. The splash keeps its own copy of the picture (QImage is a shared value: the
// caller's image may go at once) and owns its progress bar as a child widget. It never keeps the
// program running (closing it does not end the event loop).

#include <QImage>
#include <QWidget>

class QProgressBar;

namespace remont::ui {

class TSkSplash : public QWidget {
  Q_OBJECT

 public:
  TSkSplash();
  // Shows picture (copied) and takes its size; a null picture leaves the size alone.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  // The progress bar, created on first use and owned by the splash; nullptr before.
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
