// Mouse events go through the window system layer, as real ones do, so that mouse grabs and
// window-level routing are part of what is tested (QTEST_QPA_MOUSE_HANDLING is set for the
// whole test program).
#include "ui/window/sk_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <vector>

#include "ui/window/frm_form.h"
#include "ui/window/sk_frame.h"
#include "ui/window/sk_notebook.h"
#include "ui/window/sk_title_bar.h"

using namespace remont;
using remont::ui::TSkCaptionButton;
using remont::ui::TSkFrame;
using remont::ui::TSkWindowState;

namespace {

// A window whose restart key is recorded instead of restarting the test program.
class TestForm : public ui::TSkForm {
 public:
  // Every raised action is copied into actions instead of being run. The fixed geometry gives
  // later tests known sizes: a corner drag of (-40, -30) turns 500 x 360 into 460 x 330.
  TestForm() {
    OnAction = [this](core::RHelpAction& action) { actions.push_back(action); };
    setGeometry(100, 100, 500, 360);
  }
  // Tests that send keys or clicks call this first, because activateWindow gives the form the
  // keyboard. A failed ASSERT here marks the test failed but returns only from this helper, so the
  // calling test goes on.
  void ShowAndWait() {
    show();
    activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(this));
  }
  TSkCaptionButton* Button(TSkCaptionButton::TGlyph glyph) {
    return SkinForm().TitleBar()->Button(glyph);
  }
  // isVisibleTo(this) tells whether the button would show once the form is shown, so the caption
  // switches can be checked before ShowAndWait.
  bool IconShown(TSkCaptionButton::TGlyph glyph) { return Button(glyph)->isVisibleTo(this); }

  std::vector<core::RHelpAction> actions;
  // Counts calls to RestartProgram; only the Ctrl+Alt+Q test reads it.
  int restarts = 0;

 protected:
  // Replaces the real restart, so the restart key can be tested without ending the test program.
  void RestartProgram() override { ++restarts; }
};

// Keeps only each action's text, in the order the actions were raised, for comparison with a Texts
// list.
std::vector<std::string> ActionTexts(const TestForm& form) {
  std::vector<std::string> texts;
  for (const auto& a : form.actions) texts.push_back(a.Action);
  return texts;
}

using Texts = std::vector<std::string>;
using G = TSkCaptionButton::TGlyph;

// Hot keys are entries of the form key*action. When a key matches several entries, only the first
// one bound to the current page or to every page runs.
TEST(SkForm, HotKeysRunTheFirstEntryOfTheCurrentPage) {
  TestForm form;
  // Registered before the window has a notebook: for every page.
  form.HotKeys().Add("F5*on_page_1", 1);
  form.AddHotKey("F5*anywhere");
  form.AddHotKey("F5*never");
  form.AddHotKey("^F*find");
  // A modifier with no key, so pressing Ctrl alone must not run it.
  form.AddHotKey("Ctrl+*no_key");
  ui::TSkNotebook* pages = form.CreatePages();
  // A second call returns the same notebook instead of creating another.
  ASSERT_EQ(form.CreatePages(), pages);
  pages->AddPage("p1");
  // AddPage makes the new page current, so the next AddHotKey binds F6 to page 1.
  ASSERT_EQ(pages->PageIndex(), 1);
  form.AddHotKey("F6*six");
  // Page -1 means every page: entry 1 was added before the notebook existed, and entry 5 was added
  // after it, while page 1 was current.
  EXPECT_EQ(form.HotKeys().Page(0), 1);
  EXPECT_EQ(form.HotKeys().Page(1), -1);
  EXPECT_EQ(form.HotKeys().Page(5), 1);

  auto* edit = new QLineEdit(pages->Page(1));
  form.ShowAndWait();
  edit->setFocus();

  // Page 1 is current, so F5 matches on_page_1 first, and anywhere and never do not run.
  QTest::keyClick(edit, Qt::Key_F5);
  pages->SetPageIndex(0);
  form.setFocus();
  // On page 0 the page-1 entry is skipped and anywhere becomes the first F5 entry; never is not
  // reached by either press.
  QTest::keyClick(&form, Qt::Key_F5);
  QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
  QTest::keyClick(&form, Qt::Key_F6);  // bound to the other page
  QTest::keyClick(&form, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(ActionTexts(form), (Texts{"on_page_1", "anywhere", "find"}));
  // Hot keys carry no position: X, Y and Height add up to zero.
  for (const auto& a : form.actions) EXPECT_EQ(a.Height + a.X + a.Y, 0);

  // The focused control still gets the key after the window has seen it.
  form.actions.clear();
  pages->SetPageIndex(1);
  edit->setFocus();
  form.AddHotKey("A*letter");
  // The letter runs its hot key and still reaches the edit as typed text.
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(ActionTexts(form), (Texts{"letter"}));
  EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

// Esc first runs any Esc hot key. Only with EscClose on does it then hide the window, and the
// action still sees the window visible.
TEST(SkForm, EscClosesAfterTheHotKeyRan) {
  TestForm form;
  form.AddHotKey("Esc*esc_action");
  bool visibleDuringAction = false;
  form.OnAction = [&](core::RHelpAction& action) {
    form.actions.push_back(action);
    visibleDuringAction = form.isVisible();
  };
  form.ShowAndWait();
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(ActionTexts(form), (Texts{"esc_action"}));
  EXPECT_TRUE(form.isVisible()) << "EscClose is off";

  form.EscClose = true;
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(form.actions.size(), 2u);
  // The action ran before the close, while the form was still shown.
  EXPECT_TRUE(visibleDuringAction);
  EXPECT_FALSE(form.isVisible());
}

TEST(SkForm, CtrlAltQRestartsOnlyWithExactlyCtrlAlt) {
  TestForm form;
  form.ShowAndWait();
  // Extra Shift, or Ctrl alone or Alt alone, must not restart.
  QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(&form, Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(form.restarts, 0);
  QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(form.restarts, 1);
  // The restart key raises no action of its own.
  EXPECT_TRUE(form.actions.empty());
}

// Body dragging goes through FormMouseDown, fed here from the notebook's mouse-down handler with
// page coordinates. It moves the window only when Moving is set and the window is in the normal
// state.
TEST(SkForm, DraggingTheBodyNeedsMovingAndANormalWindow) {
  TestForm form;
  ui::TSkNotebook* pages = form.CreatePages();
  pages->OnMouseDown = [&form](QWidget* sender, QMouseEvent* e) {
    form.FormMouseDown(sender, e->button(), e->modifiers(), e->position().toPoint().x(),
                       e->position().toPoint().y());
  };
  form.ShowAndWait();
  QWidget* page = pages->Page(0);

  // Presses at (40, 40), moves to (70, 60) and returns how far the form moved: (30, 20) when
  // dragging works, zero otherwise.
  auto drag = [&] {
    const QPoint before = form.pos();
    const QPoint target = page->mapToGlobal(QPoint(70, 60));
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(page, QPoint(70, 60));
    // The mouse stays where it is while the window moves under it.
    QTest::mouseRelease(page, Qt::LeftButton, {}, page->mapFromGlobal(target));
    return form.pos() - before;
  };

  EXPECT_EQ(drag(), QPoint(0, 0)) << "Moving is off";

  // The title bar drags the window whatever Moving says.
  const QPoint before = form.pos();
  auto* title = form.SkinForm().TitleBar();
  const QPoint target = title->mapToGlobal(QPoint(50, 25));
  // Pressed at (60, 10) and moved to (50, 25), so the window should follow by (-10, 15).
  QTest::mousePress(title, Qt::LeftButton, {}, QPoint(60, 10));
  QTest::mouseMove(title, QPoint(50, 25));
  // The window follows the mouse while it moves (checked before the release: the offscreen
  // platform reports the release at a position computed before the window moved).
  EXPECT_EQ(form.pos() - before, QPoint(-10, 15));
  QTest::mouseRelease(title, Qt::LeftButton, {}, title->mapFromGlobal(target));

  form.Moving = true;
  EXPECT_EQ(drag(), QPoint(30, 20));

  // While maximized, a press on the body starts no drag and the window stays maximized.
  form.SkinForm().SetWindowState(TSkWindowState::kwsMaximized);
  QTest::mousePress(page, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_FALSE(form.SkinForm().Dragging());
  QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_TRUE(form.isMaximized());
}

// OnMaximizeToggle reports the state being left while the window is still in it. The calls give
// Normal then Maximized, with isMaximized false then true at each call.
TEST(SkForm, MaximizeToggleIsRaisedBeforeTheStateChanges) {
  TestForm form;
  std::vector<TSkWindowState> reported;
  std::vector<bool> maximizedAtCall;
  form.SkinForm().OnMaximizeToggle = [&](TSkWindowState state) {
    reported.push_back(state);
    maximizedAtCall.push_back(form.isMaximized());
  };
  form.ShowAndWait();

  QTest::mouseClick(form.Button(G::Maximize), Qt::LeftButton);
  EXPECT_TRUE(form.isMaximized());
  // The maximize button carries windowMaximized as the text true once the window is maximized.
  EXPECT_EQ(form.Button(G::Maximize)->property("windowMaximized").toString(),
            QStringLiteral("true"));
  // A double click on the title bar toggles back and raises the second report.
  QTest::mouseDClick(form.SkinForm().TitleBar(), Qt::LeftButton, {}, QPoint(80, 10));
  EXPECT_FALSE(form.isMaximized());
  EXPECT_EQ(reported, (std::vector{TSkWindowState::kwsNormal, TSkWindowState::kwsMaximized}));
  EXPECT_EQ(maximizedAtCall, (std::vector{false, true}));

  // Setting a state on purpose raises nothing; a change the window system makes by itself is
  // reported as it happens, so that the script's buttons stay in step.
  form.SkinForm().SetWindowState(TSkWindowState::kwsMaximized);
  form.SkinForm().SetWindowState(TSkWindowState::kwsNormal);
  EXPECT_EQ(reported.size(), 2u);
  // A maximize made directly through Qt is reported with the state it left, Normal.
  form.setWindowState(Qt::WindowMaximized);
  EXPECT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported.back(), TSkWindowState::kwsNormal);
}

// The help button is hidden until SetHelpButton(true). A click raises HelpAction with the click
// point in global coordinates and Height zero.
TEST(SkForm, HelpButtonRaisesItsActionWithTheClickPosition) {
  TestForm form;
  EXPECT_FALSE(form.IconShown(G::Help));
  form.SetHelpButton(true);
  form.HelpAction = "help*engine";
  form.ShowAndWait();
  ASSERT_TRUE(form.IconShown(G::Help));

  TSkCaptionButton* help = form.Button(G::Help);
  QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(5, 7));
  ASSERT_EQ(form.actions.size(), 1u);
  const QPoint expected = help->mapToGlobal(QPoint(5, 7));
  EXPECT_EQ(form.actions[0].Action, "help*engine");
  EXPECT_EQ(form.actions[0].X, expected.x());
  EXPECT_EQ(form.actions[0].Y, expected.y());
  EXPECT_EQ(form.actions[0].Height, 0);

  form.SetHelpButton(false);
  EXPECT_FALSE(form.IconShown(G::Help));
  // With the button hidden, HelpCommand raises nothing, even when it is called directly.
  form.HelpCommand(QPoint(1, 1));
  EXPECT_EQ(form.actions.size(), 1u);
}

// SetSizeable and SetDialog each override the other's effect on the frame, so whichever is called
// last decides. Sizeable starts false although the frame itself starts resizable.
TEST(SkForm, SizeAndDialogSwitchesFollowTheirOrder) {
  TestForm form;
  EXPECT_TRUE(form.SkinForm().Resizable()) << "the frame starts resizable";
  EXPECT_FALSE(form.Sizeable());

  form.SetSizeable(true);
  // Dialog after sizeable: not resizable, only Close shown, and EscClose turned on.
  form.SetDialog(true);
  EXPECT_FALSE(form.SkinForm().Resizable());
  EXPECT_FALSE(form.IconShown(G::Maximize));
  EXPECT_FALSE(form.IconShown(G::Minimize));
  EXPECT_TRUE(form.IconShown(G::Close));
  EXPECT_TRUE(form.Dialog());
  EXPECT_TRUE(form.EscClose);

  // Leaving dialog mode brings back resizing and both buttons, and turns EscClose off.
  form.SetDialog(false);
  EXPECT_TRUE(form.SkinForm().Resizable());
  EXPECT_TRUE(form.IconShown(G::Maximize));
  EXPECT_TRUE(form.IconShown(G::Minimize));
  EXPECT_FALSE(form.EscClose);

  form.SetDialog(true);
  // Sizeable after dialog: resizable with Maximize back, while Minimize stays hidden.
  form.SetSizeable(true);
  EXPECT_TRUE(form.SkinForm().Resizable());
  EXPECT_TRUE(form.IconShown(G::Maximize));
  EXPECT_FALSE(form.IconShown(G::Minimize));
  EXPECT_TRUE(form.Sizeable());
  form.SetSizeable(false);
  EXPECT_FALSE(form.IconShown(G::Maximize));
}

// OnResizeStart is raised on every press on an edge grip, and here it takes a painting lock. The
// frame has to release that lock when the press ends, whether or not the size changed.
TEST(SkForm, ResizingByAnEdgeKeepsTheMinimumAndReleasesThePaintingLock) {
  TestForm form;
  form.SkinForm().SetMinWidth(300);
  form.SkinForm().SetMinHeight(200);
  int resizeStarts = 0;
  form.SkinForm().OnResizeStart = [&] {
    ++resizeStarts;
    form.SkinForm().SuspendPainting();
  };
  std::vector<QSize> resizes;
  // OnResize reports the client area's size, not the form's size.
  form.OnResize = [&](int w, int h) { resizes.emplace_back(w, h); };
  form.ShowAndWait();

  QWidget* corner = nullptr;
  // Finds the grip whose rectangle holds the form's bottom-right corner; grip is then one pixel
  // inside that grip's own corner.
  for (QWidget* w : form.findChildren<QWidget*>(QStringLiteral("ResizeGrip")))
    if (w->geometry().contains(form.rect().bottomRight())) corner = w;
  ASSERT_NE(corner, nullptr);
  const QPoint grip = corner->rect().bottomRight() - QPoint(1, 1);
  // Drags the corner by delta; the mouse is released where it went.
  auto dragCorner = [&](QPoint delta) {
    const QPoint target = corner->mapToGlobal(grip + delta);
    QTest::mousePress(corner, Qt::LeftButton, {}, grip);
    QTest::mouseMove(corner, grip + delta);
    QTest::mouseRelease(corner, Qt::LeftButton, {}, corner->mapFromGlobal(target));
  };

  dragCorner(QPoint(-40, -30));
  EXPECT_EQ(form.size(), QSize(460, 330));
  ASSERT_FALSE(resizes.empty());
  EXPECT_EQ(resizes.back(), form.ClientArea()->size());

  // Pulled far past the minimum, the window stops at it.
  dragCorner(QPoint(-300, -300));
  // From 460 x 330, a pull of (-300, -300) would give 160 x 30, so the minimums hold the form at
  // 300 x 200.
  EXPECT_EQ(form.size(), QSize(300, 200));
  EXPECT_EQ(resizeStarts, 2);

  // A press that resizes nothing leaves the window painting.
  QTest::mouseClick(corner, Qt::LeftButton, {}, grip);
  // A plain click still counts as a resize start, making three presses in all.
  EXPECT_EQ(resizeStarts, 3);
  EXPECT_EQ(form.SkinForm().PaintingLocks(), 0);
  EXPECT_TRUE(form.updatesEnabled());

  // Painting locks count.
  form.SkinForm().SuspendPainting();
  form.SkinForm().SuspendPainting();
  form.SkinForm().ResumePainting();
  // Two locks taken and one released, so painting stays off.
  EXPECT_FALSE(form.updatesEnabled());
  form.SkinForm().ResumePainting();
  // A third resume, one more than the locks taken, leaves the count at zero instead of below it.
  form.SkinForm().ResumePainting();
  EXPECT_TRUE(form.updatesEnabled());
  EXPECT_EQ(form.SkinForm().PaintingLocks(), 0);

  // No resizing by edges while maximised, nor without a border.
  form.SkinForm().SetWindowState(TSkWindowState::kwsMaximized);
  // Grips hide while the window is maximized and come back in the normal state; HideCaption
  // removes the border and hides them again.
  EXPECT_FALSE(corner->isVisible());
  form.SkinForm().SetWindowState(TSkWindowState::kwsNormal);
  EXPECT_TRUE(corner->isVisible());
  form.HideCaption();
  EXPECT_FALSE(corner->isVisible());
}

// HideCaption hides the title bar and sets the border style to None, so the client area covers the
// whole form. processEvents lets the new layout apply before it is measured.
TEST(SkForm, HideCaptionLeavesOnlyTheClientArea) {
  TestForm form;
  form.ShowAndWait();
  // With the caption shown, the title bar takes part of the form's height.
  EXPECT_LT(form.ClientArea()->height(), form.height());
  form.HideCaption();
  QApplication::processEvents();
  EXPECT_FALSE(form.SkinForm().TitleBar()->isVisible());
  EXPECT_EQ(form.ClientArea()->geometry(), form.rect());
  EXPECT_EQ(form.SkinForm().BorderStyle(), ui::TSkBorderStyle::None);
}

// EffectKind names the animation run on show. Fade runs for 500 ms, and hiding drops the effect
// and restores full opacity. An unknown name runs no effect and the window is simply shown.
TEST(SkForm, ShowEffectsByName) {
  TestForm form;
  form.EffectKind = "Fade";
  form.ShowAndWait();
  QAbstractAnimation* effect = form.SkinForm().ShowEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->totalDuration(), 500);
  form.hide();
  EXPECT_EQ(form.SkinForm().ShowEffect(), nullptr);
  EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);

  form.EffectKind = "zoom";
  const QRect place = form.geometry();
  form.show();
  ASSERT_NE(form.SkinForm().ShowEffect(), nullptr);
  // Finishing the zoom at once leaves the window where it was before show.
  form.SkinForm().FinishShowEffect();
  EXPECT_EQ(form.geometry(), place);
  form.hide();

  form.EffectKind = "spin_around";
  form.show();
  EXPECT_EQ(form.SkinForm().ShowEffect(), nullptr);
  EXPECT_TRUE(form.isVisible());
}

// TfrmFORM starts at 783 x 540, frameless, resizable and without a notebook.
TEST(SkForm, GenericWindowStartsWithItsStoredSize) {
  ui::TfrmFORM form;
  EXPECT_EQ(form.size(), QSize(783, 540));
  EXPECT_EQ(form.Pages(), nullptr);
  EXPECT_TRUE(form.SkinForm().Resizable());
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
}

}  // namespace
