#pragma once
// TSkFlash, the script type "flash": a Flash movie of the book played by our own player, scaled
// into the control with its proportions kept. A track bar may show and set the frame; the
// movie's commands become action strings (command + "*" + argument); "end_run_flash" is sent
// every half second while the bar stays at its end.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/help_action.h"
#include "core/swf_player.h"

namespace remont::ui {

class TSkTrackBar;
class TSwfPainter;

class TSkFlash : public QWidget {
  Q_OBJECT

 public:
  explicit TSkFlash(QWidget* parent = nullptr);
  ~TSkFlash() override;

  // The movie's file (full book name); empty before one is loaded.
  std::string Movie;
  bool Loop = false;
  // Whether the player's context menu may show (never: Menu stays off).
  bool Menu = false;
  bool WasPlaying = false;
  // Where the movie's commands and "end_run_flash" go; a command arrives from the event loop,
  // after the movie's actions that sent it have finished.
  std::function<void(core::RHelpAction&)> OnAction;

  bool Playing() const;
  int FrameNum() const;  // 0-based
  void SetFrameNum(int frame);
  int TotalFrames() const;
  void Play();
  // Stops at the frame shown.
  void StopPlay();
  void GotoFrame(int frame);
  // Stops at the frame shown when playing, plays on when stopped.
  void TogglePause();
  // Stops and goes back to the first frame.
  void Rewind();
  int CurrentFrame() const { return FrameNum(); }

  // Loads the movie (relative names against the program's folder; a movie inside the book
  // only). A name the book lacks: "Не найден файл " + name. A file that is no movie this player
  // reads: a message naming it and why. With a track bar, the bar's end becomes the frame
  // count and the position clock starts.
  void LoadMovie(const std::string& name);
  void AttachTrackBar(TSkTrackBar* bar);
  TSkTrackBar* TrackBar() const;
  QTimer* PosTimer() const { return FPosTimer; }
  core::TSwfPlayer* Player() const { return FPlayer.get(); }
  // Runs the frame clock by hand (tests): as many frames as the time given holds.
  void AdvanceBy(double milliseconds);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tick();
  void PosTick();
  void Command(const std::string& command, const std::string& argument);
  void SyncClock();
  // The button under point gets its "over" (or, pressed, "down") look and the hand cursor.
  void TrackButton(QPointF point, bool pressed);

  std::shared_ptr<const core::TSwfMovie> FMovie;
  std::unique_ptr<core::TSwfPlayer> FPlayer;
  std::unique_ptr<TSwfPainter> FPainter;
  QTimer* FClock = nullptr;
  QTimer* FPosTimer = nullptr;
  QElapsedTimer FElapsed;
  double FOwed = 0;  // milliseconds of the clock not yet turned into frames
  QPointer<QObject> FTrackBar;
};

struct TObjectType;
// The script type "flash": a container; "flash_*" commands.
extern const TObjectType kFlashType;

}  // namespace remont::ui
