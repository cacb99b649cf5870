/*
 * Plays a sound or video clip of the book through a QMediaPlayer owned by a control that never
 * shows itself. When a display widget is given, a QVideoWidget over it shows the pictures; it is
 * fitted to the display on each resize and raised while the clip has video. A timer copies the
 * player's position to an attached track bar, and pressing and releasing the bar pauses the clip
 * and then seeks to the new point and plays from there. LoadMedia plays a loose book file or a
 * temporary copy taken from the archive, and deletes the previous copy on each load and on
 * destruction.
 */
#include "ui/views/sk_media.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEvent>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/native_file_access.h"
#include "platform/native_path.h"
#include "platform/qt_text.h"
#include "platform/temp_copy.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/script/action_table.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

// The track bar follows the clip every 2.5 seconds, in milliseconds.
constexpr int kPositionInterval = 2500;

// A track bar's range is an int; a clip's milliseconds fit it for 24 days.
int BarValue(qint64 milliseconds) {
  // Negative values give 0; anything beyond int's range gives its maximum (2^31 ms is about 24.8
  // days).
  return static_cast<int>(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TSkMedia::TSkMedia(QWidget* display) : QWidget(display), FDisplay(display) {
  // The control only carries the player; the pictures go to the video widget on the display.
  QWidget::setVisible(false);
  FPlayer = new QMediaPlayer(this);
  FAudio = new QAudioOutput(this);
  FPlayer->setAudioOutput(FAudio);
  FPosTimer = new QTimer(this);
  FPosTimer->setInterval(kPositionInterval);
  connect(FPosTimer, &QTimer::timeout, this, [this] { ShowPosition(); });
  connect(FPlayer, &QMediaPlayer::errorOccurred, this, [this] { PlayerError(); });
  // The length is known once the player has read the file.
  connect(FPlayer, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
    // This is the duration in milliseconds, matching the positions that ShowPosition writes.
    if (TSkTrackBar* bar = TrackBar()) bar->setMaximum(BarValue(duration));
  });
  if (display) {
    auto* screen = new QVideoWidget(display);
    screen->hide();
    FVideo = screen;
    FPlayer->setVideoOutput(screen);
    // The filter lets eventFilter refit the video widget whenever the display changes size.
    display->installEventFilter(this);
    // Pictures over the container while the clip has them; its own controls otherwise.
    connect(FPlayer, &QMediaPlayer::hasVideoChanged, this, [this](bool video) {
      QVideoWidget* screen = VideoWidget();
      if (!screen) return;
      FitVideo();
      screen->setVisible(video);
      if (video) screen->raise();
    });
  }
}

TSkMedia::~TSkMedia() {
  FPlayer->stop();
  // The video widget is a child of the display, not of this control, so it has to be deleted
  // explicitly to leave the display. The player is stopped first, and the temporary copy is
  // deleted after that.
  delete VideoWidget();
  ReleaseTempCopy();
}

// Every request, including true, keeps the control hidden.
void TSkMedia::setVisible(bool) { QWidget::setVisible(false); }

TSkTrackBar* TSkMedia::TrackBar() const { return qobject_cast<TSkTrackBar*>(FTrackBar.data()); }

void TSkMedia::ReleaseTempCopy() {
  if (FTempCopy.empty()) return;
  platform::DeleteBookFile(FTempCopy);
  FTempCopy.clear();
}

void TSkMedia::LoadMedia(const std::string& name) {
  if (name.empty()) return;
  FPlayer->stop();
  // The source is cleared before ReleaseTempCopy, so the old temporary copy is deleted only after
  // the player has let it go.
  FPlayer->setSource(QUrl());
  FPosTimer->stop();
  FFileName.clear();
  ReleaseTempCopy();
  // A loose file of the book; a clip packed into the archive is played from a temporary copy.
  const std::string full = core::ProgramPath(name);
  std::string file = core::LooseBookPath(full);
  std::string native =
      file.empty() ? std::string() : platform::FindNoCase(platform::ToNativePath(file));
  // native stays empty when there is no loose file; then an archive entry, if one exists, is
  // extracted to a temporary file.
  if (native.empty() && core::EntryExists(full)) {
    FTempCopy = platform::ExtractToTempFile(full);
    native = platform::ToNativePath(FTempCopy);
  }
  if (native.empty()) {
    // The message names the file as given; FFileName stays empty after a miss.
    core::ShowMessage(std::string("Не найден файл "_cp) + name);
    return;
  }
  FFileName = full;
  FPlayer->setSource(QUrl::fromLocalFile(QString::fromStdString(native)));
  if (TSkTrackBar* bar = TrackBar()) {
    // The duration may still be 0 here; durationChanged sets the real maximum once it is known.
    bar->setMaximum(BarValue(FPlayer->duration()));
    FPosTimer->start();
  }
  FPlayer->play();
}

void TSkMedia::PlayMedia() {
  // Without a track bar, the timer runs but ShowPosition does nothing.
  FPosTimer->start();
  FPlayer->play();
}

void TSkMedia::PauseMedia() {
  FPlayer->pause();
  FPosTimer->stop();
}

void TSkMedia::StopMedia() {
  FPosTimer->stop();
  FPlayer->stop();
  // The bar moves back to 0 only at the next tick of the timer.
  FPlayer->setPosition(0);
}

void TSkMedia::AttachTrackBar(TSkTrackBar* bar) {
  // The filter moves from the old bar to the new one; a null bar only detaches.
  if (FTrackBar) FTrackBar->removeEventFilter(this);
  FTrackBar = bar;
  if (bar) bar->installEventFilter(this);
}

void TSkMedia::ShowPosition() {
  if (TSkTrackBar* bar = TrackBar()) bar->setValue(BarValue(FPlayer->position()));
}

void TSkMedia::PlayerError() {
  // The signal can arrive after the error has been cleared; without an error there is no message.
  if (FPlayer->error() == QMediaPlayer::NoError) return;
  FPosTimer->stop();
  std::string reason = platform::FromQ(FPlayer->errorString());
  if (reason.empty()) reason = std::string("неизвестная ошибка проигрывателя"_cp);
  // The note is added when the system lists no audio output at all.
  if (QMediaDevices::audioOutputs().isEmpty())
    reason += std::string(" (в системе нет устройства вывода звука)"_cp);
  core::ShowMessage(std::string("Не удаётся воспроизвести файл "_cp) + FFileName + ":\r\n" +
                    reason);
}

void TSkMedia::FitVideo() {
  auto* display = qobject_cast<QWidget*>(FDisplay.data());
  if (QVideoWidget* screen = VideoWidget(); screen && display) screen->setGeometry(display->rect());
}

bool TSkMedia::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FDisplay.data() && event->type() == QEvent::Resize) {
    FitVideo();
  } else if (watched == FTrackBar.data() && event->type() == QEvent::MouseButtonPress) {
    // Stopping the timer keeps it from moving the thumb while it is being dragged.
    FPosTimer->stop();
    FPlayer->stop();
  } else if (watched == FTrackBar.data() && event->type() == QEvent::MouseButtonRelease) {
    // After the bar has taken the release: the position the reader let it go at.
    QTimer::singleShot(0, this, [this] {
      TSkTrackBar* bar = TrackBar();
      if (!bar) return;
      FPlayer->setPosition(bar->value());
      FPosTimer->start();
      FPlayer->play();
    });
  }
  // The event is never consumed; the display and the bar still receive it.
  return QWidget::eventFilter(watched, event);
}

namespace {

QWidget* MakeMedia(TSkStract&, QWidget* parent, const std::string& name) {
  auto* media = new TSkMedia(parent);
  media->setObjectName(platform::ToQ(name));
  return media;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kMediaKeys[] = {
    {"anchor", TValueKind::Anchor}, {"load", TValueKind::File}, {"track_bar", TValueKind::Text}};

void ApplyMediaKey(TSkStract& script, QWidget* control, const std::string& key,
                   const std::string& value) {
  auto* media = qobject_cast<TSkMedia*>(control);
  if (ApplySharedKey(media, kKeyAnchor, key, value)) return;
  if (key == "load") {
    // The program's folder and the value joined as they stand.
    if (!value.empty()) media->LoadMedia(core::ProgramFolder() + value);
  } else if (key == "track_bar") {
    if (TSkTrackBar* bar = script.GetTrackBar(value)) media->AttachTrackBar(bar);
  }
}

const TAction kMediaActions[] = {
    {"media_load",
     OnControl<TSkMedia, [](TSkMedia& m, const std::string& v) { m.LoadMedia(v); }>,
     {TArgument::Control, "media"},
     {TArgument::File}},
    {"media_play",
     OnControl<TSkMedia, [](TSkMedia& m, const std::string&) { m.PlayMedia(); }>,
     {TArgument::Control, "media"}},
    {"media_pause",
     OnControl<TSkMedia, [](TSkMedia& m, const std::string&) { m.PauseMedia(); }>,
     {TArgument::Control, "media"}},
    {"media_stop",
     OnControl<TSkMedia, [](TSkMedia& m, const std::string&) { m.StopMedia(); }>,
     {TArgument::Control, "media"}},
};

}  // namespace

// Media has no click action; a script drives it only through its keys and the four "media_"
// commands.
const TObjectType kMediaType{.keyword = "media",
                             .meta = &TSkMedia::staticMetaObject,
                             .list = "media",
                             .make = MakeMedia,
                             .applyKey = ApplyMediaKey,
                             .actions = kMediaActions,
                             .keys = kMediaKeys};

}  // namespace remont::ui
