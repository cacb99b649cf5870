// The panel and the parent panel: centring, the visibility toggle, percentages of the parent's
// size, mouse hooks, and the alignment of their own children.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/convert.h"
#include "ui/controls/parent_panel.h"
#include "ui/controls/sk_panel.h"
#include "ui/layout/vcl_layout.h"

using namespace remont;

namespace {

// A shown top-level container of 301 x 200 that re-lays out its children.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = std::make_unique<QWidget>();
    container->setGeometry(100, 100, 301, 200);
    ui::InstallAlignment(container.get());
    container->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(container.get()));
  }

  std::unique_ptr<QWidget> container;
};

TEST_F(PanelTest, CentringRoundsTowardZeroAndFollowsTheFlags) {
  auto* panel = new ui::TSkPanel(container.get());
  panel->setGeometry(3, 4, 100, 51);
  panel->SetCenterHorz(true);
  EXPECT_EQ(panel->pos(), QPoint(100, 4));  // (301 - 100) / 2
  panel->SetCenterVert(false);
  EXPECT_EQ(panel->pos(), QPoint(100, 4));
  panel->SetCenterVert(true);
  EXPECT_EQ(panel->pos(), QPoint(100, 74));  // (200 - 51) / 2

  // Wider than the parent: (301 - 320) / 2 is -9, not -10.
  panel->resize(320, 51);
  panel->Recenter();
  EXPECT_EQ(panel->pos(), QPoint(-9, 74));

  auto* parentPanel = new ui::TParentPanel(container.get());
  EXPECT_EQ(parentPanel->size(), QSize(100, 50));
  parentPanel->CenterVert = true;
  parentPanel->Recenter();
  EXPECT_EQ(parentPanel->pos(), QPoint(0, 75));
  parentPanel->SetCenterHorz(true);
  EXPECT_EQ(parentPanel->pos(), QPoint(100, 75));
}

TEST_F(PanelTest, ToggleTwiceReturnsToWhereThePanelWasHidden) {
  auto* panel = new ui::TSkPanel(container.get());
  panel->setGeometry(30, 40, 100, 50);
  panel->show();
  ui::SetAnchors(panel, ui::akRight | ui::akTop);

  panel->ToggleVisible();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->SavedLeft, 30);
  EXPECT_EQ(panel->SavedTop, 40);
  container->resize(401, 200);  // the layout moves the hidden panel
  EXPECT_EQ(panel->pos(), QPoint(130, 40));

  panel->ToggleVisible();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->pos(), QPoint(30, 40));
  // Back in place, it follows the parent from there.
  container->resize(451, 200);
  EXPECT_EQ(panel->pos(), QPoint(80, 40));
}

TEST(Panel, ToggleWhileTheWindowIsBeingBuiltHidesThePanel) {
  // A panel made inside a window not shown yet counts as visible: it is hidden by the toggle
  // and stays hidden when the window appears.
  QWidget window;
  window.resize(200, 100);
  auto* panel = new ui::TSkPanel(&window);
  panel->move(12, 13);
  panel->ToggleVisible();
  window.show();
  EXPECT_FALSE(panel->isVisible());
  panel->ToggleVisible();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->pos(), QPoint(12, 13));
}

TEST_F(PanelTest, ChildrenAlignInsidePanels) {
  auto* panel = new ui::TSkPanel(container.get());
  auto* parentPanel = new ui::TParentPanel(container.get());
  for (QWidget* p : {static_cast<QWidget*>(panel), static_cast<QWidget*>(parentPanel)}) {
    p->setGeometry(0, 0, 120, 80);
    p->show();
    auto* child = new QWidget(p);
    child->show();
    ui::SetAlign(child, ui::TAlign::Client);
    p->resize(150, 90);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 150, 90)) << p->metaObject()->className();
  }
}

TEST_F(PanelTest, SizeLimitsHold) {
  auto* panel = new ui::TSkPanel(container.get());
  panel->SetMinWidth(60);
  panel->SetMaxWidth(90);
  panel->SetMinHeight(40);
  panel->resize(10, 10);
  EXPECT_EQ(panel->size(), QSize(60, 40));
  panel->resize(200, 50);
  EXPECT_EQ(panel->size(), QSize(90, 50));
}

TEST_F(PanelTest, DoubleClickReachesTheHook) {
  auto* panel = new ui::TSkPanel(container.get());
  panel->setGeometry(10, 10, 100, 100);
  panel->show();
  ui::TSkPanel* doubleClicked = nullptr;
  panel->OnDblClick = [&](ui::TSkPanel* sender) { doubleClicked = sender; };
  QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(5, 5));
  // The double click leaves the button down; let it go, as the reader's hand would.
  QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(doubleClicked, panel);
}

TEST_F(PanelTest, PercentagesTakeTheDivisionFirst) {
  container->resize(750, 399);
  auto* panel = new ui::TParentPanel(container.get());
  panel->move(5, 6);
  panel->SetWidthText("50%");
  panel->SetHeightText("25%");
  EXPECT_EQ(panel->WidthPercent, 50);
  EXPECT_EQ(panel->geometry(), QRect(5, 6, 350, 75));  // 750 div 100 * 50, 399 div 100 * 25

  container->resize(1000, 800);
  panel->ApplyPercents();
  EXPECT_EQ(panel->size(), QSize(500, 200));

  // A fixed size drops the percentage, so the next resize keeps it.
  panel->SetWidthText("120");
  EXPECT_EQ(panel->WidthPercent, 0);
  container->resize(900, 800);
  panel->ApplyPercents();
  EXPECT_EQ(panel->size(), QSize(120, 200));

  for (const char* bad : {"wide", "%", "x%", "50 %", ""}) {
    EXPECT_THROW(panel->SetWidthText(bad), core::TConvertError) << bad;
    EXPECT_EQ(panel->size(), QSize(120, 200)) << bad;
  }
  EXPECT_EQ(panel->WidthPercent, 0);
}

TEST_F(PanelTest, RecordingKeepsTheSizeTheUserGaveAsAPercentage) {
  container->resize(750, 400);
  auto* panel = new ui::TParentPanel(container.get());
  panel->SetWidthText("50%");
  panel->resize(210, 33);  // a splitter made it narrower; the height is fixed
  panel->RecordPercents();
  EXPECT_EQ(panel->WidthPercent, 30);  // 210 div (750 div 100)
  EXPECT_EQ(panel->HeightPercent, 0);
  container->resize(1000, 400);
  panel->ApplyPercents();
  EXPECT_EQ(panel->size(), QSize(300, 33));

  // A parent too small for whole percents, or of no size, keeps what there was.
  container->resize(99, 40);
  panel->RecordPercents();
  EXPECT_EQ(panel->WidthPercent, 30);
  auto* orphan = new ui::TParentPanel(new QWidget(container.get()));
  orphan->parentWidget()->resize(0, 0);
  orphan->WidthPercent = 40;
  orphan->RecordPercents();
  orphan->ApplyPercents();
  EXPECT_EQ(orphan->WidthPercent, 40);
  EXPECT_EQ(orphan->size(), QSize(100, 50));
}

TEST(ParentPanel, ColourFillsTheBackground) {
  ui::TParentPanel panel;
  panel.SetColor(QColor(10, 20, 30));
  EXPECT_TRUE(panel.autoFillBackground());
  EXPECT_EQ(panel.grab().toImage().pixelColor(50, 25), QColor(10, 20, 30));
}

}  // namespace
