// The flash control built from small scripts, on movies written by the tests' own writer:
// playing, pausing, stopping, the track bar, the movie's commands through the dispatcher,
// "end_run_flash", a missing file, and the pixels of frames painted offscreen.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <memory>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "swf_writer.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_flash.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace {

// 400 x 300 pixels at 12 frames a second: a red square 100 px wide moving right by 100 px a
// frame over four frames, a gradient bar along the bottom, commands in the first frame.
std::string Movie() {
  // 8000 x 6000 twips at 20 twips a pixel is the 400 x 300 pixels and 12 frames a second described
  // above.
  tools::TSwfWriter w(6, 8000, 6000, 12);
  w.SetBackgroundColor(255, 255, 255);
  // 2000 twips is the 100 px side of the square; the gradient below starts at 5000 twips (250 px)
  // and is 1000 (50 px) high.
  w.DefineRectShape(1, 0, 0, 2000, 2000, 0xFF0000FF);
  w.DefineGradientRectShape(2, 0, 5000, 8000, 1000, 0x0000FFFF, 0x00FF00FF);
  // The gradient is character 2 at depth 1 and the square is character 1 at depth 2, so the square
  // is drawn over it. MovePlace below moves whatever is at depth 2.
  w.PlaceObject(1, 2, 0, 0);
  w.PlaceObject(2, 1, 0, 0);
  // A GetURL to "FSCommand:" followed by a name is the movie's way of sending a command with an
  // argument; beep's argument is empty.
  w.DoAction(tools::Actions({tools::ActGetUrl("FSCommand:open_page", "pages\\a.htm"),
                             tools::ActGetUrl("FSCommand:beep", "")}));
  w.ShowFrame();
  // Frames 1 to 3 put the square at f x 2000 twips, that is 100, 200 and 300 px, giving four
  // frames with the first.
  for (int f = 1; f < 4; ++f) {
    w.MovePlace(2, f * 2000, 0);
    w.ShowFrame();
  }
  const std::vector<std::uint8_t> bytes = w.Finish(true);
  return std::string(bytes.begin(), bytes.end());
}

// F is tied to the track bar Bar, while G has none. The two movies are written beside the book,
// and broken.swf holds text, not a movie.
class Flash : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Pack({{"struct_f.txt",
                               "[Main]\ntype=form\nwidth=600\nheight=500\n"
                               "[Bar]\ntype=track_bar\ntop=320\n"
                               "[F]\ntype=flash\nwidth=400\nheight=300\ntrack_bar=Bar\n"
                               "[G]\ntype=flash\nleft=410\n"}}));
    folder_.Dir().Write("movies/step.swf", Movie());
    folder_.Dir().Write("movies/broken.swf", "GIF89a: a picture named as a movie");
    stract_ = std::make_unique<ui::TSkStract>(&form_, "struct_f.txt");
    stract_->OnUnhandledAction = [this](core::RHelpAction& a) { actions_.push_back(a.Action); };
    stract_->Build();
    flash_ = stract_->GetFlash("F");
    ASSERT_NE(flash_, nullptr);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }
  // The movie is named relative to the book, with a backslash, as scripts name files.
  void Load() { stract_->RunAction("flash_load*F*movies\\step.swf"); }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::unique_ptr<ui::TSkStract> stract_;
  ui::TSkFlash* flash_ = nullptr;
  std::vector<std::string> actions_;
};

TEST_F(Flash, PlaysPausesAndStopsAtTheFirstFrame) {
  Load();
  // Four frames; the bar's maximum of 3 is the last frame's index.
  EXPECT_EQ(flash_->TotalFrames(), 4);
  EXPECT_TRUE(flash_->Playing());
  EXPECT_EQ(flash_->TrackBar()->maximum(), 3);
  // One frame lasts 1000 / 12, about 83.3 ms, so 167.7 ms lies just past two frames and lands on
  // frame 2.
  flash_->AdvanceBy(1000.0 / 12 * 2 + 1);
  EXPECT_EQ(flash_->FrameNum(), 2);
  stract_->RunAction("flash_pause*F");
  EXPECT_FALSE(flash_->Playing());
  flash_->AdvanceBy(1000);
  EXPECT_EQ(flash_->FrameNum(), 2) << "a paused movie stays";
  stract_->RunAction("flash_pause*F");
  EXPECT_TRUE(flash_->Playing()) << "pausing twice resumes";
  // Stop both stops playing and goes back to frame 0.
  stract_->RunAction("flash_stop*F");
  EXPECT_FALSE(flash_->Playing());
  EXPECT_EQ(flash_->FrameNum(), 0);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Flash, TheMoviesCommandsGoToTheDispatcher) {
  // Joined as command, "*" and argument, an empty argument included.
  std::vector<std::string> sent;
  // The original dispatcher is kept and called from the wrapper, so the commands are both recorded
  // here and still dispatched.
  auto dispatch = flash_->OnAction;
  flash_->OnAction = [&](core::RHelpAction& record) {
    sent.push_back(record.Action);
    dispatch(record);
  };
  Load();
  // Right after Load nothing has been sent; the commands arrive later, so the test waits up to 2 s
  // for both.
  EXPECT_TRUE(sent.empty()) << "sent once the movie's actions have finished";
  ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() == 2; }, 2000));
  EXPECT_EQ(sent, (std::vector<std::string>{"open_page*pages\\a.htm", "beep*"}));
  // Commands the script does not know reach the window's owner, as every such command.
  EXPECT_EQ(actions_, (std::vector<std::string>{"open_page*pages\\a.htm", "beep"}));
}

TEST_F(Flash, TheEndOfTheBarSendsEndRunFlashWhileItStaysThere) {
  Load();
  // The last frame, 3, puts the bar at its end.
  flash_->GotoFrame(3);
  flash_->StopPlay();
  actions_.clear();
  QTest::qWait(1100);
  // Over 1.1 s the command is expected two or three times, so it is repeated for as long as the
  // bar stays at its end.
  const long ends = std::count(actions_.begin(), actions_.end(), "end_run_flash");
  EXPECT_GE(ends, 2);
  EXPECT_LE(ends, 3);
  // A movie without a track bar never sends it.
  stract_->RunAction("flash_load*G*movies\\step.swf");
  ui::TSkFlash* other = stract_->GetFlash("G");
  other->GotoFrame(3);
  other->StopPlay();
  flash_->StopPlay();
  flash_->GotoFrame(0);
  actions_.clear();
  QTest::qWait(600);
  EXPECT_EQ(std::count(actions_.begin(), actions_.end(), "end_run_flash"), 0);
}

TEST_F(Flash, DraggingTheBarWhilePausedLeavesItPaused) {
  Load();
  stract_->RunAction("flash_pause*F");
  ui::TSkTrackBar* bar = flash_->TrackBar();
  // Pressing, moving the bar to 2 and releasing lands the movie on frame 2, and it stays paused.
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, bar->height() / 2));
  bar->setValue(2);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, bar->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return flash_->FrameNum() == 2; }, 2000));
  EXPECT_FALSE(flash_->Playing());
  // Playing when grabbed: playing again after.
  stract_->RunAction("flash_play*F");
  // A press on a playing movie pauses it, and the release starts it playing again.
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, bar->height() / 2));
  EXPECT_FALSE(flash_->Playing());
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, bar->height() / 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return flash_->Playing(); }, 2000));
}

TEST_F(Flash, MissingAndDamagedMoviesAreReportedByName) {
  stract_->RunAction("flash_load*F*movies\\none.swf");
  stract_->RunAction("flash_load*F*..\\..\\etc\\passwd");
  stract_->RunAction("flash_load*F*movies\\broken.swf");
  ASSERT_EQ(sink_.messages.size(), 3u);
  EXPECT_EQ(sink_.messages[0], std::string("Не найден файл movies\\none.swf"_cp));
  EXPECT_EQ(sink_.messages[1], std::string("Не найден файл ..\\..\\etc\\passwd"_cp));
  // rfind at position 0 checks only that the message begins with this text; more may follow the
  // name.
  EXPECT_EQ(
      sink_.messages[2].rfind(std::string("Не удаётся показать ролик movies\\broken.swf"_cp), 0),
      0u);
  // None of the three loads left a movie behind, so no frames.
  EXPECT_EQ(flash_->TotalFrames(), 0);
}

TEST_F(Flash, FramesArePaintedWhereTheTimelinePutsThem) {
  Load();
  // Stopped at frame 0, the square covers 0 to 100 px, so (50, 50) is red and (150, 50) shows the
  // white background.
  flash_->StopPlay();
  auto pixel = [&](int x, int y) { return QColor(flash_->grab().toImage().pixel(x, y)); };
  EXPECT_EQ(pixel(50, 50), QColor(255, 0, 0));
  EXPECT_EQ(pixel(150, 50), QColor(255, 255, 255));
  // Frame 1 moves the square 100 px to the right, so the two samples swap colours.
  flash_->GotoFrame(1);
  EXPECT_EQ(pixel(150, 50), QColor(255, 0, 0));
  EXPECT_EQ(pixel(50, 50), QColor(255, 255, 255));
  // The gradient runs from blue at the left to green at the right.
  const QColor left = pixel(2, 275), right = pixel(397, 275);
  EXPECT_GT(left.blue(), 240);
  EXPECT_LT(left.green(), 15);
  EXPECT_GT(right.green(), 240);
  EXPECT_LT(right.blue(), 15);
}

TEST_F(Flash, BitmapsArePaintedPixelForPixel) {
  // A 20 x 10 bitmap, red on the left half and blue on the right, at (100, 100).
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) pixels.push_back(x < 10 ? 0xFFFF0000 : 0xFF0000FF);
  // The shape is 400 x 200 twips, the bitmap's 20 x 10 pixels, placed at 2000 twips, which is
  // (100, 100) px.
  tools::TSwfWriter w(8, 8000, 6000, 12);
  w.SetBackgroundColor(255, 255, 255);
  w.DefineBitmap(1, 20, 10, pixels);
  w.DefineBitmapRectShape(2, 1, 0, 0, 400, 200);
  w.PlaceObject(1, 2, 2000, 2000);
  w.ShowFrame();
  const std::vector<std::uint8_t> bytes = w.Finish();
  folder_.Dir().Write("movies/bitmap.swf", std::string(bytes.begin(), bytes.end()));
  stract_->RunAction("flash_load*F*movies\\bitmap.swf");
  const QImage shot = flash_->grab().toImage();
  // x = 103 falls in the left ten columns and 116 in the right ten; 125 lies past the bitmap's 20
  // px and shows the background.
  EXPECT_EQ(QColor(shot.pixel(103, 104)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(116, 104)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(shot.pixel(125, 104)), QColor(255, 255, 255));
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Flash, StaticTextIsDrawnWithItsEmbeddedGlyphs) {
  // Two glyph boxes 20 px high (400 twips) from x = 50 px on the base line y = 100 px, 30 px apart.
  tools::TSwfWriter w(8, 8000, 6000, 12);
  w.SetBackgroundColor(255, 255, 255);
  w.DefineBoxFont(1, "Boxes", 2);
  // Per the comment above: font 1 with two glyphs, 400 twips high, at (1000, 2000) twips, glyphs 0
  // and 1, and an advance of 600 twips, or 30 px.
  w.DefineStaticText(2, 1, 400, 0x1C3456FF, 1000, 2000, {0, 1}, 600);
  w.PlaceObject(1, 2, 0, 0);
  w.ShowFrame();
  const std::vector<std::uint8_t> bytes = w.Finish();
  folder_.Dir().Write("movies/text.swf", std::string(bytes.begin(), bytes.end()));
  stract_->RunAction("flash_load*F*movies\\text.swf");
  const QImage shot = flash_->grab().toImage();
  const QColor ink(0x1C, 0x34, 0x56), paper(255, 255, 255);
  // The first glyph starts at x = 50 and the second at 80, so 55 and 85 fall inside the glyphs and
  // 70 falls between them.
  EXPECT_EQ(QColor(shot.pixel(55, 95)), ink);    // the first glyph
  EXPECT_EQ(QColor(shot.pixel(55, 80)), paper);  // above it
  EXPECT_EQ(QColor(shot.pixel(70, 95)), paper);  // between the glyphs
  EXPECT_EQ(QColor(shot.pixel(85, 95)), ink);    // the second glyph
  EXPECT_EQ(QColor(shot.pixel(55, 85)), ink);    // the first glyph reaches higher
  EXPECT_EQ(QColor(shot.pixel(85, 84)), paper);  // than the second, notched one
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Flash, MorphShapesAreDrawnAtTheirRatio) {
  tools::TSwfWriter w(8, 8000, 6000, 12);
  w.SetBackgroundColor(255, 255, 255);
  // The start rectangle covers (25, 25) and the end rectangle covers (150, 25), so each ratio can
  // be told apart by which sample is coloured.
  w.DefineMorphRect(1, 0, 0, 1000, 1000, 0xFF0000FF, 2000, 0, 2000, 1000, 0x0000FFFF);
  // Ratio 0 draws the start shape; the next frame's 65535, the top of the 16-bit range, draws the
  // end shape.
  w.PlaceRatio(1, 1, 0);
  w.ShowFrame();
  w.PlaceRatio(1, 0, 65535);
  w.ShowFrame();
  const std::vector<std::uint8_t> bytes = w.Finish();
  folder_.Dir().Write("movies/morph.swf", std::string(bytes.begin(), bytes.end()));
  stract_->RunAction("flash_load*F*movies\\morph.swf");
  flash_->StopPlay();
  QImage shot = flash_->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(150, 25)), QColor(255, 255, 255));
  flash_->GotoFrame(1);
  shot = flash_->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(shot.pixel(150, 25)), QColor(0, 0, 255));
}

TEST_F(Flash, AButtonMadeOfItselfIsPaintedWithoutEnd) {
  tools::TSwfWriter w(8, 8000, 6000, 12);
  // The button's record names character 1, the button itself.
  w.DefineButton(1, 1, tools::Actions({tools::ActStop()}));
  w.PlaceObject(1, 1, 0, 0);
  w.ShowFrame();
  const std::vector<std::uint8_t> bytes = w.Finish();
  folder_.Dir().Write("movies/loop.swf", std::string(bytes.begin(), bytes.end()));
  stract_->RunAction("flash_load*F*movies\\loop.swf");
  // Passing means that the grab and the click both return and nothing is reported.
  flash_->grab();
  QTest::mouseClick(flash_, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
