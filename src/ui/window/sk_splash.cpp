/*
 * A borderless, always-on-top splash window that paints its picture at its top-left corner and
 * takes the picture's size. SetPicture should come before ShowNow, because centring uses the
 * window's size at that moment. CreateProgress adds at most one child progress bar, with a range
 * of 0 to 100, and returns the same bar on later calls.
 */
#include "ui/window/sk_splash.h"

#include <QApplication>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace remont::ui {

TSkSplash::TSkSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("splash");
  setAttribute(Qt::WA_QuitOnClose, false);  // the splash never keeps the program running
}

void TSkSplash::SetPicture(const QImage& picture) {
  picture_ = picture;
  if (!picture_.isNull()) setFixedSize(picture_.size());
}

QProgressBar* TSkSplash::CreateProgress() {
  if (!progress_) {
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setProperty("skin", "splash");
  }
  return progress_;
}

void TSkSplash::ShowNow() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  // Handles pending show and paint events at once, but no user input, so the picture is on screen
  // before the caller's build continues and no click can reach other widgets meanwhile.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSkSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

}  // namespace remont::ui
