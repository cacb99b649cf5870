/*
 * Wraps a TSwfPlayer and a TSwfPainter in a widget and drives them with two timers: FClock turns
 * measured elapsed time into frames while the movie plays, and FPosTimer copies the frame onto an
 * attached track bar. LoadMovie replaces movie, player and painter together, and each change of
 * play state ends in SyncClock, so the clock runs only while the player plays. Movie commands and
 * button release actions reach the script as RHelpAction records through OnAction. The rest
 * registers the script type "flash": its keys, its maker and its flash_* actions.
 */
#include "ui/views/sk_flash.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/archive_reader.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/script/action_table.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/swf_painter.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

// Milliseconds between track bar updates and end checks in PosTick.
constexpr int kPositionInterval = 500;
// A clock that fell far behind (a busy machine, a debugger) catches up by at most this many
// frames a tick; the rest of the debt is dropped.
constexpr int kMaxFramesPerTick = 5;

}  // namespace

TSkFlash::TSkFlash(QWidget* parent) : QWidget(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);  // the player's menu stays off
  setMouseTracking(true);                   // buttons light up under the pointer
  FClock = new QTimer(this);
  // Tick measures real elapsed time, so a late tick only owes more frames; precise timing keeps
  // ticks near the half-frame interval SyncClock asks for.
  FClock->setTimerType(Qt::PreciseTimer);
  connect(FClock, &QTimer::timeout, this, [this] { Tick(); });
  FPosTimer = new QTimer(this);
  FPosTimer->setInterval(kPositionInterval);
  connect(FPosTimer, &QTimer::timeout, this, [this] { PosTick(); });
}

TSkFlash::~TSkFlash() = default;

bool TSkFlash::Playing() const { return FPlayer && FPlayer->Playing(); }

int TSkFlash::FrameNum() const { return FPlayer ? FPlayer->CurrentFrame() : 0; }

void TSkFlash::SetFrameNum(int frame) { GotoFrame(frame); }

int TSkFlash::TotalFrames() const { return FPlayer ? FPlayer->TotalFrames() : 0; }

void TSkFlash::Play() {
  if (!FPlayer) return;
  FPlayer->Play();
  SyncClock();
}

void TSkFlash::StopPlay() {
  if (!FPlayer) return;
  FPlayer->Stop();
  SyncClock();
}

void TSkFlash::GotoFrame(int frame) {
  if (!FPlayer) return;
  FPlayer->GotoFrame(frame);
  update();
}

void TSkFlash::TogglePause() { Playing() ? StopPlay() : Play(); }

// Stopping first turns the clock off, so no tick moves the movie past frame 0.
void TSkFlash::Rewind() {
  StopPlay();
  SetFrameNum(0);
}

void TSkFlash::SyncClock() {
  // A stopped movie costs nothing: the clock runs only while it plays.
  if (Playing()) {
    // The clock restarts only when idle, so the repeated SyncClock calls from AdvanceBy keep a
    // running clock's owed time and measurement.
    if (!FClock->isActive()) {
      FOwed = 0;
      FElapsed.start();
      // Ticks come at twice the frame rate, at least 1 ms apart: at 12 fps, 1000 / 12 / 2 gives 41
      // ms against an 83 ms frame, so a frame falls due every second or third tick.
      FClock->start(std::max(1, static_cast<int>(1000 / FMovie->frameRate / 2)));
    }
  } else {
    FClock->stop();
  }
}

void TSkFlash::AdvanceBy(double milliseconds) {
  if (!FPlayer) return;
  FOwed += milliseconds;
  // At 25 fps the period is 40 ms: 95 ms owed plays two frames and leaves 15 ms for the next call.
  const double period = 1000.0 / FMovie->frameRate;
  int frames = 0;
  // The loop also ends when the player stops itself during Advance, so leftover time is not spent
  // on a stopped movie.
  while (FOwed >= period && frames < kMaxFramesPerTick && FPlayer->Playing()) {
    FOwed -= period;
    FPlayer->Advance();
    ++frames;
  }
  // Debt left after the cap is dropped: with 40 ms frames, 500 ms owed plays 5 frames, and the 300
  // ms still owed is zeroed rather than carried.
  if (FOwed >= period) FOwed = 0;
  if (frames > 0) update();
  // The player may have stopped inside Advance, so the clock is checked again.
  SyncClock();
}

void TSkFlash::Tick() {
  // Nanoseconds to milliseconds; restarting right after reading makes each tick count only the
  // time since the previous one.
  const double elapsed = static_cast<double>(FElapsed.nsecsElapsed()) / 1e6;
  FElapsed.restart();
  AdvanceBy(elapsed);
}

void TSkFlash::LoadMovie(const std::string& name) {
  if (name.empty()) return;
  const std::string full = core::ProgramPath(name);
  if (!core::EntryExists(full)) {
    core::ShowMessage(std::string("Не найден файл "_cp) + name);
    return;
  }
  const core::TPack pack(full);
  std::string error;
  std::unique_ptr<core::TSwfMovie> movie = core::ReadSwf(pack.Bytes(), &error);
  if (!movie) {
    core::ShowMessage(std::string("Не удаётся показать ролик "_cp) + name + ": " + error);
    return;
  }
  // A failed read returned above with the old movie untouched; stopping the clock here makes
  // SyncClock start it afresh, with no time owed at the old movie's frame rate.
  FClock->stop();
  FMovie = std::move(movie);
  FPlayer = std::make_unique<core::TSwfPlayer>(FMovie);
  FPlayer->Loop = Loop;
  FPlayer->OnCommand = [this](const std::string& command, const std::string& argument) {
    Command(command, argument);
  };
  FPainter = std::make_unique<TSwfPainter>(FMovie);
  FPlayer->Start();
  Movie = full;
  // The bar's range is 0 to frames − 1, matching the 0-based FrameNum; a movie without frames
  // gives 0.
  if (TSkTrackBar* bar = TrackBar()) {
    bar->setMaximum(std::max(0, TotalFrames() - 1));
    FPosTimer->start();
  }
  SyncClock();
  update();
}

void TSkFlash::Command(const std::string& command, const std::string& argument) {
  // Sent once the movie's own actions have finished: the command may load another movie into
  // this control or stop this one, which must not happen under the actions still running.
  const std::string action = command + "*" + argument;
  QMetaObject::invokeMethod(
      this,
      [this, action] {
        if (!OnAction) return;
        core::RHelpAction record;
        record.Action = action;
        // The handler is copied before the call, so a handler that reassigns OnAction does not
        // destroy the function it is running.
        auto handler = OnAction;
        handler(record);
      },
      Qt::QueuedConnection);
}

// FTrackBar is a QPointer, so a destroyed bar reads as null and the callers of TrackBar skip it.
TSkTrackBar* TSkFlash::TrackBar() const { return qobject_cast<TSkTrackBar*>(FTrackBar.data()); }

void TSkFlash::AttachTrackBar(TSkTrackBar* bar) {
  // The filter moves from the old bar to the new one, so only the attached bar's presses and
  // releases reach eventFilter.
  if (FTrackBar) FTrackBar->removeEventFilter(this);
  FTrackBar = bar;
  if (bar) bar->installEventFilter(this);
}

void TSkFlash::PosTick() {
  TSkTrackBar* bar = TrackBar();
  if (!bar) return;
  bar->setValue(FrameNum());
  // A movie with one frame or none has maximum 0, so its bar is at its end from the first position
  // tick.
  if (bar->value() == bar->maximum() && OnAction) {
    core::RHelpAction record;
    record.Action = "end_run_flash";
    auto handler = OnAction;
    handler(record);
  }
}

bool TSkFlash::eventFilter(QObject* watched, QEvent* event) {
  // A press freezes playback and the position timer, so PosTick cannot overwrite the reader's
  // drag; WasPlaying remembers whether to resume.
  if (watched == FTrackBar.data() && event->type() == QEvent::MouseButtonPress) {
    WasPlaying = Playing();
    FPosTimer->stop();
    StopPlay();
  } else if (watched == FTrackBar.data() && event->type() == QEvent::MouseButtonRelease) {
    // After the bar has taken the release: the frame the reader let it go at.
    QTimer::singleShot(0, this, [this] {
      TSkTrackBar* bar = TrackBar();
      if (!bar) return;
      GotoFrame(bar->value());
      FPosTimer->start();
      if (WasPlaying) Play();
    });
  }
  // Nothing is consumed: the bar still handles its own press and release.
  return QWidget::eventFilter(watched, event);
}

void TSkFlash::paintEvent(QPaintEvent*) {
  if (!FPlayer) return;
  QPainter painter(this);
  FPainter->Paint(painter, *FPlayer, rect());
}

void TSkFlash::TrackButton(QPointF point, bool pressed) {
  if (!FPlayer) return;
  const TSwfPainter::THit hit = FPainter->ButtonAt(*FPlayer, rect(), point);
  FPainter->SetHotButton(hit.button, pressed);
  if (hit.button)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
  update();
}

void TSkFlash::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) TrackButton(event->position(), true);
}

void TSkFlash::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  // Moves with the left button held keep the pressed look; with mouse tracking on, plain moves
  // give the hover look.
  TrackButton(event->position(), event->buttons() & Qt::LeftButton);
}

void TSkFlash::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (!FPlayer || event->button() != Qt::LeftButton) return;
  TrackButton(event->position(), false);
  const TSwfPainter::THit hit = FPainter->ButtonAt(*FPlayer, rect(), event->position());
  // Only the button under the pointer at release runs its actions, so pressing one button and
  // releasing over another runs the second.
  if (!hit.button || hit.button->releaseActions.empty()) return;
  FPlayer->RunActions(hit.button->releaseActions, *hit.clip);
  // Release actions may start or stop the player, so the clock follows.
  SyncClock();
  update();
}

namespace {

QWidget* MakeFlash(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* flash = NewControl<TSkFlash>(parent, name, QSize(105, 105), false);
  // The callback holds the script by reference, so the script must outlive the control.
  flash->OnAction = [&script](core::RHelpAction& record) { script.ExecuteAction(record); };
  return flash;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kFlashKeys[] = {{"anchor", TValueKind::Anchor},
                                           {"track_bar", TValueKind::Text},
                                           {"loop", TValueKind::Bool},
                                           {"load", TValueKind::File}};

void ApplyFlashKey(TSkStract& script, QWidget* control, const std::string& key,
                   const std::string& value) {
  auto* flash = qobject_cast<TSkFlash*>(control);
  if (ApplySharedKey(flash, kKeyAnchor, key, value)) return;
  if (key == "track_bar") {
    if (TSkTrackBar* bar = script.GetTrackBar(value)) flash->AttachTrackBar(bar);
  } else if (key == "loop") {
    // Loop is kept on the control for players LoadMovie makes later, and copied onto the current
    // player too.
    flash->Loop = core::TextToBool(value, false);
    if (flash->Player()) flash->Player()->Loop = flash->Loop;
  } else if (key == "load") {
    flash->LoadMovie(core::ProgramPath(value));
    // Play does nothing without a player, so a load that fails before any movie leaves the control
    // still.
    flash->Play();
  }
}

// flash_stop maps to Rewind and flash_pause to TogglePause, so a second flash_pause resumes play.
const TAction kFlashActions[] = {
    {"flash_load",
     OnControl<TSkFlash,
               [](TSkFlash& f, const std::string& v) {
                 f.LoadMovie(v);
                 f.Play();
               }>,
     {TArgument::Control, "flash"},
     {TArgument::File}},
    {"flash_play",
     OnControl<TSkFlash, [](TSkFlash& f, const std::string&) { f.Play(); }>,
     {TArgument::Control, "flash"}},
    {"flash_pause",
     OnControl<TSkFlash, [](TSkFlash& f, const std::string&) { f.TogglePause(); }>,
     {TArgument::Control, "flash"}},
    {"flash_stop",
     OnControl<TSkFlash, [](TSkFlash& f, const std::string&) { f.Rewind(); }>,
     {TArgument::Control, "flash"}},
};

}  // namespace

// Ties the keyword "flash" to the maker, key applier, actions and keys above.
const TObjectType kFlashType{.keyword = "flash",
                             .meta = &TSkFlash::staticMetaObject,
                             .list = "flash",
                             .container = true,
                             .make = MakeFlash,
                             .applyKey = ApplyFlashKey,
                             .actions = kFlashActions,
                             .keys = kFlashKeys};

}  // namespace remont::ui
