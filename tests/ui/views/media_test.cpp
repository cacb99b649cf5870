// The media control on Qt Multimedia and the animated GIF, built from small scripts: loading,
// playing, pausing, stopping, the track bar, and what a missing or undecodable clip says. Run
// offscreen, on machines that may have no audio device: the clips here have pictures only.
#include <gtest/gtest.h>

#include <QMediaPlayer>
#include <QMovie>
#include <QTest>
#include <QTimer>
#include <QVideoWidget>
#include <filesystem>
#include <fstream>
#include <memory>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_gif.h"
#include "ui/views/sk_media.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace {

// The demo book's clip of a repair step: 3 seconds of Microsoft Video 1 in AVI, no sound.
std::string DemoClip() {
  std::ifstream in(std::filesystem::path(REMONT_SOURCE_DIR) / "books/demo/media/remen.avi",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DemoGif() {
  std::ifstream in(std::filesystem::path(REMONT_SOURCE_DIR) / "books/demo/pictures/lampa.gif",
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// In the fixture's script the clip sits in the 200 x 150 panel Screen and is tied to the track bar
// Bar. The GIF Lamp loads its picture while the script is built, and each test starts from this
// built, shown form.
class Media : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Pack({{"struct_m.txt",
                               "[Main]\ntype=form\nwidth=400\nheight=300\n"
                               "[Bar]\ntype=track_bar\ntop=200\n"
                               "[Screen]\ntype=panel\nwidth=200\nheight=150\n"
                               "[Clip]\ntype=media\nmaster=Screen\ntrack_bar=Bar\n"
                               "[Lamp]\ntype=gif\nleft=250\nload=pictures\\lampa.gif\n"}}));
    // Clips and pictures keep their own bytes: loose files of the book.
    folder_.Dir().Write("media/remen.avi", DemoClip());
    folder_.Dir().Write("pictures/lampa.gif", DemoGif());
    // This file starts like an AVI but holds text after that, so it is found yet cannot be played.
    folder_.Dir().Write("media/broken.avi", "RIFF\x10\0\0\0AVI LIST garbage, not a clip");
    stract_ = std::make_unique<ui::TSkStract>(&form_, "struct_m.txt");
    stract_->Build();
    media_ = stract_->GetMedia("Clip");
    ASSERT_NE(media_, nullptr);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }
  QMediaPlayer::PlaybackState State() const { return media_->Player()->playbackState(); }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::unique_ptr<ui::TSkStract> stract_;
  ui::TSkMedia* media_ = nullptr;
};

TEST_F(Media, AClipPlaysPausesAndStopsAtTheStart) {
  // Loading starts playback at once. The duration arrives later, so the test waits up to 10 s, and
  // the track bar's maximum then equals the duration in milliseconds.
  stract_->RunAction("media_load*Clip*media\\remen.avi");
  EXPECT_EQ(State(), QMediaPlayer::PlayingState);
  ASSERT_TRUE(QTest::qWaitFor([&] { return media_->Player()->duration() > 0; }, 10000));
  EXPECT_EQ(media_->TrackBar()->maximum(), media_->Player()->duration());
  ASSERT_TRUE(QTest::qWaitFor([&] { return media_->Player()->position() > 200; }, 10000));
  // The position timer runs only while playing: pause stops it, and stop also rewinds to 0.
  EXPECT_TRUE(media_->PosTimer()->isActive());
  stract_->RunAction("media_pause*Clip");
  EXPECT_EQ(State(), QMediaPlayer::PausedState);
  EXPECT_FALSE(media_->PosTimer()->isActive());
  stract_->RunAction("media_play*Clip");
  EXPECT_EQ(State(), QMediaPlayer::PlayingState);
  stract_->RunAction("media_stop*Clip");
  EXPECT_EQ(State(), QMediaPlayer::StoppedState);
  EXPECT_EQ(media_->Player()->position(), 0);
  EXPECT_TRUE(sink_.messages.empty()) << sink_.messages.front();
}

TEST_F(Media, LettingTheTrackBarGoAlwaysPlaysFromThere) {
  stract_->RunAction("media_load*Clip*media\\remen.avi");
  // Waiting until the maximum passes 1000 keeps setValue(1000) within range for the 3-second clip.
  ASSERT_TRUE(QTest::qWaitFor([&] { return media_->TrackBar()->maximum() > 1000; }, 10000));
  stract_->RunAction("media_pause*Clip");
  ui::TSkTrackBar* bar = media_->TrackBar();
  // Pressing the bar stops the player and its timer. Releasing plays from the value reached, here
  // 1000 ms, even though the clip was paused before.
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, bar->height() / 2));
  EXPECT_EQ(State(), QMediaPlayer::StoppedState);
  EXPECT_FALSE(media_->PosTimer()->isActive());
  bar->setValue(1000);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, bar->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return State() == QMediaPlayer::PlayingState; }, 10000));
  EXPECT_GE(media_->Player()->position(), 1000);
  EXPECT_TRUE(media_->PosTimer()->isActive());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Media, MissingOutsideAndUndecodableClipsAreReportedByName) {
  // The three names are a missing file, a name climbing out with "..", and an absolute drive path.
  // Each gives the same "not found" message with the name as written, and the player stays
  // stopped.
  for (const char* name : {"media\\none.avi", "..\\..\\etc\\passwd", "Z:\\etc\\passwd"}) {
    sink_.messages.clear();
    stract_->RunAction(std::string("media_load*Clip*") + name);
    EXPECT_EQ(sink_.messages,
              std::vector<std::string>{"Не найден файл "_cp.data() + std::string(name)})
        << name;
    EXPECT_EQ(State(), QMediaPlayer::StoppedState);
  }
  sink_.messages.clear();
  stract_->RunAction("media_load*Clip*media\\broken.avi");
  // The undecodable clip is reported later, so the test waits for the message; it must begin with
  // the cannot-play text and include the file's name.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sink_.messages.empty(); }, 10000));
  EXPECT_EQ(sink_.messages.front().rfind("Не удаётся воспроизвести файл "_cp.data(), 0), 0u)
      << sink_.messages.front();
  EXPECT_NE(sink_.messages.front().find("broken.avi"), std::string::npos);
  EXPECT_FALSE(media_->PosTimer()->isActive());
}

TEST_F(Media, TheKeyJoinsTheProgramFolderAndTheVideoCoversItsContainer) {
  // This second script loads the clip through its load key while it is built. FileName then joins
  // the program folder with the relative name.
  ASSERT_TRUE(folder_.Pack({{"struct_k.txt",
                             "[Main]\ntype=form\nwidth=400\nheight=300\n"
                             "[Screen]\ntype=panel\nwidth=200\nheight=150\n"
                             "[Clip]\ntype=media\nmaster=Screen\nload=media\\remen.avi\n"}}));
  ui::TSkForm form;
  ui::TSkStract stract(&form, "struct_k.txt");
  stract.Build();
  form.show();
  ui::TSkMedia* media = stract.GetMedia("Clip");
  ASSERT_NE(media, nullptr);
  EXPECT_EQ(media->FileName(), core::ProgramFolder() + "media\\remen.avi");
  EXPECT_EQ(media->Player()->playbackState(), QMediaPlayer::PlayingState);
  ASSERT_TRUE(QTest::qWaitFor([&] { return media->VideoWidget()->isVisible(); }, 10000));
  // The video widget fills the Screen panel while the media control itself stays hidden.
  EXPECT_EQ(media->VideoWidget()->geometry(), stract.GetControl("Screen")->rect());
  EXPECT_FALSE(media->isVisible()) << "the control itself shows nothing";
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Media, AGifAnimatesAndTheSameNameIsReadOnce) {
  auto* lamp = qobject_cast<ui::TSkGif*>(stract_->GetControl("Lamp"));
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(lamp->Movie(), nullptr);
  // The demo lamp has two frames, and the test waits up to 5 s for the frame to change.
  EXPECT_EQ(lamp->Movie()->frameCount(), 2);
  const int first = lamp->Movie()->currentFrameNumber();
  ASSERT_TRUE(QTest::qWaitFor([&] { return lamp->Movie()->currentFrameNumber() != first; }, 5000));
  // The same name is not read again, so Reads stays 1.
  lamp->LoadGif("pictures\\lampa.gif");
  EXPECT_EQ(lamp->Reads(), 1);
  // A name the book lacks: the archive's message, and the lamp goes dark.
  lamp->LoadGif("pictures\\none.gif");
  EXPECT_EQ(lamp->Movie(), nullptr);
  EXPECT_EQ(sink_.messages.size(), 1u);
}

TEST_F(Media, DamagedGifsShowNothingAndNeverCrash) {
  auto* lamp = qobject_cast<ui::TSkGif*>(stract_->GetControl("Lamp"));
  ASSERT_NE(lamp, nullptr);
  const std::string gif = DemoGif();
  std::string huge = gif;  // the screen size declared as 65535 x 65535
  huge[6] = huge[7] = huge[8] = huge[9] = '\xFF';
  // "header.gif" keeps 13 bytes: the 6-byte signature and the 7-byte screen descriptor, with no
  // image data. Each case is written, loaded, given 60 ms and painted. The test passes if none of
  // this crashes.
  const std::pair<const char*, std::string> cases[] = {
      {"garbage.gif", "not a picture at all"},
      {"cut.gif", gif.substr(0, gif.size() / 2)},
      {"header.gif", gif.substr(0, 13)},
      {"huge.gif", huge},
      {"empty.gif", ""},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    folder_.Dir().Write(std::string("pictures/") + name, bytes);
    lamp->LoadGif(std::string("pictures\\") + name);
    QTest::qWait(60);  // a frame or two, if any
    lamp->grab();
  }
}

}  // namespace
