/*
 * Builds the movie window: a Flash view above a track bar and a row of Play, Pause and Stop
 * buttons wired to the view's play, pause toggle and rewind. ShowMovieWindow creates it on the
 * stack over the active window and routes the view's actions to the caller's handler. It shows the
 * window modally only when the movie loads with at least one frame.
 */
#include "app/frm_movie.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/views/sk_flash.h"
#include "ui/window/sk_frame.h"

namespace remont::app {

using core::operator""_cp;

namespace {

// Gives the button a name scripts or styles can find, the "Button" skin, and a caption converted
// from cp1251.
QPushButton* Button(QWidget* parent, const char* name, std::string_view caption) {
  auto* button = new QPushButton(platform::ToQ(std::string(caption)), parent);
  button->setObjectName(name);
  button->setProperty("skin", "Button");
  return button;
}

}  // namespace

TfrmMovie::TfrmMovie(QWidget* owner) : ui::TSkForm(owner) {
  setObjectName("TfrmMovie");
  setWindowTitle(platform::ToQ("Ролик"_cp));
  SkinForm().SetBorderIcons(ui::TSkFrame::kbiClose | ui::TSkFrame::kbiMaximize);
  EscClose = true;
  resize(560, 460);

  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  FFlash = new ui::TSkFlash(ClientArea());
  FFlash->setObjectName("movie");
  layout->addWidget(FFlash, 1);
  FTrackBar = new ui::TSkTrackBar(ClientArea());
  FTrackBar->setObjectName("movie_bar");
  layout->addWidget(FTrackBar);
  auto* buttons = new QHBoxLayout();
  FPlay = Button(ClientArea(), "but_play", "Пуск"_cp);
  FPause = Button(ClientArea(), "but_pause", "Пауза"_cp);
  FStop = Button(ClientArea(), "but_stop", "Стоп"_cp);
  buttons->addWidget(FPlay);
  buttons->addWidget(FPause);
  buttons->addWidget(FStop);
  buttons->addStretch();
  layout->addLayout(buttons);
  // Attaching the bar lets the view move it as playback advances.
  FFlash->AttachTrackBar(FTrackBar);
  connect(FPlay, &QPushButton::clicked, this, [this] { FFlash->Play(); });
  connect(FPause, &QPushButton::clicked, this, [this] { FFlash->TogglePause(); });
  connect(FStop, &QPushButton::clicked, this, [this] { FFlash->Rewind(); });
}

bool TfrmMovie::ShowMovie(const std::string& file) {
  FFlash->LoadMovie(file);
  // Zero frames counts as a failed load: the title is left as it was, nothing plays, and the
  // caller shows nothing.
  if (FFlash->TotalFrames() == 0) return false;
  setWindowTitle(platform::ToQ(std::string("Ролик: "_cp) + core::ExtractFileName(file)));
  FFlash->Play();
  return true;
}

void ShowMovieWindow(const std::string& file,
                     const std::function<void(core::RHelpAction&)>& onAction) {
  TfrmMovie window(QApplication::activeWindow());
  // The handler is set before ShowMovie starts playback, so actions from the first frames already
  // reach it.
  window.Flash()->OnAction = onAction;
  if (window.ShowMovie(file)) window.ShowModal();
}

}  // namespace remont::app
