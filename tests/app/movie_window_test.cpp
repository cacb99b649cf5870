// A movie a page links to opens in the movie window: it plays with its track bar and buttons,
// and Escape closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/frm_movie.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "demo_windows.h"
#include "page_links.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/views/html_renderer.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_flash.h"
#include "ui/views/sk_html.h"

using namespace remont;

namespace {

using MovieWindow = test::DemoWindows;

// ShowAction does not return while the movie window is open, since the window is modal. The checks
// therefore run from a single-shot timer that fires inside that window's event loop. seen proves
// the timer found the window before the checks after ShowAction run.
TEST_F(MovieWindow, ASwfLinkOpensThePlayingMovieAndEscapeClosesIt) {
  // The demo book's movie, a loose file beside the program.
  const std::string file = core::ProgramPath("movies\\remen_montazh.swf");
  bool seen = false;
  QTimer::singleShot(50, [&] {
    auto* window = qobject_cast<app::TfrmMovie*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    seen = true;
    EXPECT_TRUE(window->Flash()->Playing());
    // The track bar counts frames from zero, so a movie of N frames gives a bar whose maximum is N
    // - 1.
    EXPECT_EQ(window->TrackBar()->maximum(), window->Flash()->TotalFrames() - 1);
    EXPECT_GT(window->Flash()->TotalFrames(), 40);
    QTest::mouseClick(window->PauseButton(), Qt::LeftButton);
    EXPECT_FALSE(window->Flash()->Playing());
    QTest::mouseClick(window->PlayButton(), Qt::LeftButton);
    EXPECT_TRUE(window->Flash()->Playing());
    // Moving off frame 0 first makes the Stop check meaningful: Stop must rewind the movie, not
    // just leave it where it was.
    window->Flash()->GotoFrame(3);
    QTest::mouseClick(window->StopButton(), Qt::LeftButton);
    EXPECT_EQ(window->Flash()->FrameNum(), 0);
    // The key goes to the focused child, where a reader's keystroke would go, and to the window
    // itself only when nothing has focus.
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_Escape);
    // If Escape failed, the window is closed by hand so that ShowAction can return and the test
    // does not hang in the modal loop.
    if (window->isVisible()) {
      ADD_FAILURE() << "Escape left the movie window open";
      window->close();
    }
  });
  core::RHelpAction record;
  // The action is the "swf*" kind followed by the movie's full path.
  record.Action = "swf*" + file;
  main_->ShowAction(record);
  EXPECT_TRUE(seen);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(MovieWindow, APageLinkClickedOpensTheMovieWindow) {
  // The main menu's button opens the page view, which holds "html_see"; the generator page is
  // loaded into it before the link is clicked.
  Click(main_->FMainStract, "but_engine");
  ui::TSkHtml* view = main_->FShowStract->GetHtml("html_see");
  ASSERT_NE(view, nullptr);
  main_->FShowStract->RunAction("html_load*html_see*pages\\elektro\\generator.htm");
  bool seen = false;
  QTimer::singleShot(50, [&] {
    auto* window = qobject_cast<app::TfrmMovie*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    seen = true;
    EXPECT_TRUE(window->Flash()->Playing());
    // Closing here lets ClickLink return, because the movie window blocks it in its modal loop.
    window->close();
  });
  // The link is written the Windows way ("..\..\Movies\..."), in another letter case.
  ASSERT_TRUE(test::ClickLink(ui::THtmlViewer::Of(view->Viewer()),
                              QString::fromUtf8("ролик об установке")));
  EXPECT_TRUE(seen);
  // front() is streamed only when the expectation fails, that is when the list is not empty.
  EXPECT_TRUE(sink_.messages.empty()) << sink_.messages.front();
}

TEST_F(MovieWindow, TheDemoMoviesButtonOpensThePageBesideIt) {
  // WithModalWindow takes the opening step, the checks on the modal window, and the name of the
  // button that closes it.
  WithModalWindow(
      [&] { Click(main_->FMainStract, "but_movie"); },  // form_show*struct_movie.txt
      [&](QWidget* modal) {
        auto* movie = modal->findChild<ui::TSkFlash*>("movie");
        auto* page = modal->findChild<ui::TSkHtml*>("movie_page");
        ASSERT_NE(movie, nullptr);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(movie->Playing());
        ASSERT_EQ(movie->TotalFrames(), 48);
        // Frame 47 is the last of 48, counting from zero. StopPlay holds the display list still
        // while it is inspected.
        movie->GotoFrame(47);
        movie->StopPlay();
        // At the end the belt has morphed tight, beside the generator's bitmap nameplate.
        const auto& shown = movie->Player()->Root().DisplayList();
        ASSERT_EQ(shown.count(4), 1u);
        // 65535 is the top of a morph's ratio range, so the morph shows its end shape.
        EXPECT_EQ(shown.at(4).ratio, 65535);
        EXPECT_TRUE(movie->Player()->Movie().characters.at(shown.at(4).characterId).morph);
        ASSERT_EQ(shown.count(5), 1u);
        const auto& plate = movie->Player()->Movie().characters.at(shown.at(5).characterId);
        ASSERT_TRUE(plate.shape);
        EXPECT_EQ(plate.shape->fills.at(0).kind, core::TSwfFill::Kind::Bitmap);
        DemoWindows::Screenshot(modal, "movie");
        // The button lies at 260..390 x 250..280 of the 400 x 300 stage, scaled into
        // the control.
        const double scale = std::min(movie->width() / 400.0, movie->height() / 300.0);
        const QPointF origin((movie->width() - 400 * scale) / 2,
                             (movie->height() - 300 * scale) / 2);
        const QPoint button = (origin + QPointF(325, 265) * scale).toPoint();
        QTest::mouseMove(movie, button);
        EXPECT_EQ(movie->cursor().shape(), Qt::PointingHandCursor) << "a button under the pointer";
        QTest::mouseClick(movie, Qt::LeftButton, {}, button);
        // The movie's command arrives once its actions have finished.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              // qWaitFor keeps processing events while it polls, for at most 2000 ms.
              return core::ProgramRelativeName(page->Viewer()->CurrentFile()) ==
                     "pages\\elektro\\generator.htm";
            },
            2000));
      },
      "but_close");
  EXPECT_TRUE(sink_.messages.empty()) << sink_.messages.front();
}

}  // namespace
