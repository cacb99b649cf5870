#pragma once
// TfrmMovie, the movie window: a Flash movie a page links to, played in a window of its own
// with a track bar and play, pause and stop buttons; modal like the picture viewer, Escape
// closes it.

#include <functional>
#include <string>

#include "core/help_action.h"
#include "ui/window/sk_form.h"

class QPushButton;

namespace remont::ui {
class TSkFlash;
class TSkTrackBar;
}  // namespace remont::ui

namespace remont::app {

class TfrmMovie : public ui::TSkForm {
  Q_OBJECT

 public:
  explicit TfrmMovie(QWidget* owner = nullptr);

  // Loads the movie (a full book name) and plays it; false when it cannot be shown (the reason
  // has been said).
  bool ShowMovie(const std::string& file);

  ui::TSkFlash* Flash() const { return FFlash; }
  ui::TSkTrackBar* TrackBar() const { return FTrackBar; }
  QPushButton* PlayButton() const { return FPlay; }
  QPushButton* PauseButton() const { return FPause; }
  QPushButton* StopButton() const { return FStop; }

 private:
  ui::TSkFlash* FFlash = nullptr;
  ui::TSkTrackBar* FTrackBar = nullptr;
  QPushButton* FPlay = nullptr;
  QPushButton* FPause = nullptr;
  QPushButton* FStop = nullptr;
};

// Opens the movie window for file (a page's ".swf" link, already resolved), modally, over the
// active window; the movie's commands go to onAction. Nothing when the movie cannot be shown.
void ShowMovieWindow(const std::string& file,
                     const std::function<void(core::RHelpAction&)>& onAction);

}  // namespace remont::app
