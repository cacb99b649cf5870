// The demo book's generator window as a reader uses it: the drawing scaled to the free room and
// again when the window's size changes, its popup menu, the spoken instruction and the video clip
// with their buttons and track bars, and the blinking warning lamp.
#include <gtest/gtest.h>

#include <QMediaPlayer>
#include <QMenu>
#include <QMovie>
#include <QVideoWidget>

#include "core/cp1251.h"
#include "core/test_support.h"
#include "demo_windows.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/views/sk_gif.h"
#include "ui/views/sk_image.h"
#include "ui/views/sk_media.h"

using namespace remont;
using core::operator""_cp;

namespace {

class DemoMedia : public test::DemoWindows {
 protected:
  void SetUp() override {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data_.path().string()));
    qunsetenv("XDG_CURRENT_DESKTOP");
    test::DemoWindows::SetUp();
  }
  void TearDown() override {
    test::DemoWindows::TearDown();
    qunsetenv("XDG_DATA_HOME");
  }
  static void Press(QWidget* modal, const char* name) {
    auto* button = modal->findChild<QWidget*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
  }

  test::TempDir data_;
};

TEST_F(DemoMedia, TheGeneratorWindowScalesItsDrawingPlaysItsClipsAndBlinks) {
  WithModalWindow(
      [&] { Click(main_->FMainStract, "but_generator"); },  // form_show*struct_generator.txt
      [&](QWidget* modal) {
        auto* picture = modal->findChild<ui::TSkImage*>("gen_pic");
        ASSERT_NE(picture, nullptr);
        QWidget* room = picture->parentWidget();
        // The 1200 x 900 drawing shrunk to the room left of the media panel, proportions kept.
        const QSize shown = picture->Shown().deviceIndependentSize().toSize();
        EXPECT_EQ(picture->OrigWidth, 1200);
        EXPECT_LE(shown.width(), room->width());
        EXPECT_LE(shown.height(), room->height());
        EXPECT_NEAR(shown.width() * 3.0 / 4, shown.height(), 1.0);
        EXPECT_TRUE(shown.width() == room->width() || shown.height() == room->height());
        // A smaller window (the offscreen screen leaves no room for a larger one): the drawing
        // shrinks with it, scaled again from the stored picture.
        const int resamples = picture->Resamples();
        modal->resize(modal->width() - 150, modal->height() - 80);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return picture->Shown().deviceIndependentSize().width() < shown.width(); },
            5000));
        EXPECT_EQ(picture->Resamples(), resamples + 1);
        EXPECT_EQ(picture->Reads(), 1) << "scaled from the picture kept since it was read";

        // The lamp blinks.
        auto* lamp = modal->findChild<ui::TSkGif*>("lamp");
        ASSERT_NE(lamp, nullptr);
        ASSERT_NE(lamp->Movie(), nullptr);
        const int frame = lamp->Movie()->currentFrameNumber();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return lamp->Movie()->currentFrameNumber() != frame; }, 5000));

        // The clip plays in its screen, and "Стоп" takes it back to the start.
        auto* clip = modal->findChild<ui::TSkMedia*>("clip");
        ASSERT_NE(clip, nullptr);
        Press(modal, "but_clip_play");
        EXPECT_EQ(clip->Player()->playbackState(), QMediaPlayer::PlayingState);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clip->Player()->position() > 300; }, 10000));
        EXPECT_TRUE(clip->VideoWidget()->isVisible());
        EXPECT_EQ(clip->VideoWidget()->parentWidget()->objectName(), "clip_screen");
        ASSERT_NE(clip->TrackBar(), nullptr);
        EXPECT_EQ(clip->TrackBar()->maximum(), clip->Player()->duration());
        DemoWindows::Screenshot(modal, "generator");
        Press(modal, "but_clip_stop");
        EXPECT_EQ(clip->Player()->playbackState(), QMediaPlayer::StoppedState);
        EXPECT_EQ(clip->Player()->position(), 0);

        // The spoken instruction plays where the machine has a way to sound; elsewhere the reader
        // hears why, with the file's name.
        auto* speech = modal->findChild<ui::TSkMedia*>("speech");
        ASSERT_NE(speech, nullptr);
        Press(modal, "but_speech_play");
        QTest::qWait(500);
        if (sink_.messages.empty()) {
          EXPECT_EQ(speech->Player()->playbackState(), QMediaPlayer::PlayingState);
        } else {
          EXPECT_NE(sink_.messages[0].find("instrukciya.wav"), std::string::npos)
              << sink_.messages[0];
          sink_.messages.clear();
        }
        Press(modal, "but_speech_stop");

        // The drawing's menu: wallpaper on a desktop without a way says where the picture went.
        auto* menu = qobject_cast<ui::TSkPopMenu*>(modal->findChild<QMenu*>("gen_menu"));
        ASSERT_NE(menu, nullptr);
        ASSERT_GE(menu->actions().size(), 2);
        menu->actions()[1]->trigger();
        ASSERT_EQ(sink_.messages.size(), 1u);
        EXPECT_NE(sink_.messages[0].find("wallp.bmp"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(data_.path() / "remont" / "wallp.bmp"));
        sink_.messages.clear();
      },
      "but_close");
  EXPECT_TRUE(sink_.messages.empty()) << sink_.messages.front();
}

}  // namespace
