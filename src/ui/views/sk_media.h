#pragma once
// TSkMedia, the script type "media": a sound or video clip, a loose file of the book, played with
// Qt Multimedia. It shows nothing itself: video appears over the whole of the container the
// script places the object in, while a clip with pictures plays. An attached track bar shows the
// position (milliseconds) every 2.5 seconds and sets it when the reader lets it go.

#include <QPointer>
#include <QWidget>
#include <string>

class QMediaPlayer;
class QAudioOutput;
#include <QVideoWidget>
class QTimer;

namespace remont::ui {

class TSkTrackBar;

class TSkMedia : public QWidget {
  Q_OBJECT

 public:
  // display: the container video is shown in (the object's parent in the script).
  explicit TSkMedia(QWidget* display);
  ~TSkMedia() override;

  // Loads the clip (a book name, relative to the program's folder) and plays it; an empty name
  // does nothing. A name outside the book or a file the book lacks: "Не найден файл " + name,
  // and nothing plays. A clip the player cannot play is reported with the player's reason when
  // the player finds out.
  void LoadMedia(const std::string& name);
  void PlayMedia();
  void PauseMedia();
  // Stops and goes back to the start.
  void StopMedia();
  // The bar shows the position; pressing it stops the clip, letting it go plays from there.
  void AttachTrackBar(TSkTrackBar* bar);

  QMediaPlayer* Player() const { return FPlayer; }
  QTimer* PosTimer() const { return FPosTimer; }
  // The attached bar; nullptr when none, or once it is going.
  TSkTrackBar* TrackBar() const;
  QVideoWidget* VideoWidget() const { return qobject_cast<QVideoWidget*>(FVideo.data()); }
  // The full name of the clip loaded; empty when none.
  const std::string& FileName() const { return FFileName; }
  // The control itself is never shown: it has nothing to show.
  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPosition();
  void PlayerError();
  void FitVideo();
  void ReleaseTempCopy();

  QMediaPlayer* FPlayer = nullptr;
  QAudioOutput* FAudio = nullptr;
  // Plain objects for the same reason: either may be going while an event arrives.
  QPointer<QObject> FVideo;
  QPointer<QObject> FDisplay;
  QTimer* FPosTimer = nullptr;
  // Kept as a plain object: the bar is compared with while it is destroyed, when it is no
  // track bar any more.
  QPointer<QObject> FTrackBar;
  std::string FFileName;
  std::string FTempCopy;
};

struct TObjectType;
// The script type "media": no size of its own; "media_*" commands.
extern const TObjectType kMediaType;

}  // namespace remont::ui
