// The picture viewer's size decision on a small book: a picture that fits the screen's work
// area gets a window around it, no smaller than the picture; one that does not opens full
// screen, on top, with the "restore" look and hint, and the toggle brings the normal window
// back.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "app/frm_view_pic.h"
#include "book_folder.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "platform/qt_text.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"
#include "ui/window/sk_frame.h"

using namespace remont;
using core::operator""_cp;

namespace {

class PictureViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Pictures lie beside the archive (the packer takes texts); the reader finds them there.
    ASSERT_TRUE(folder_.Pack({{"pictures\\small.cap", "Рис. 2. Стартер\nвторая строка\n"}}));
    folder_.Dir().Write("pictures/small.png", test::PictureBytes(300, 200));
    folder_.Dir().Write("pictures/big.png",
                        test::PictureBytes(area.width() + 200, area.height() + 200));
  }
  test::BookFolder folder_;
  test::RecordingSink sink_;
};

TEST_F(PictureViewer, APictureThatFitsGetsAWindowAroundIt) {
  app::TfrmViewPic viewer;
  viewer.ShowPicture("", "pictures\\small.png");
  EXPECT_FALSE(viewer.FullScreen());
  EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8("Рис. 2. Стартер"));  // first line only
  // The window asks for the whole picture and more for its own parts; it may not be made
  // smaller than that.
  EXPECT_GE(viewer.width(), 300);
  EXPECT_GE(viewer.height(), 200 + 25);
  EXPECT_EQ(viewer.minimumWidth(), viewer.width());
  EXPECT_EQ(viewer.minimumHeight(), viewer.height());
  // The page area is the laid-out picture and one pixel more: no scroll bar, no wide margin.
  auto* page = viewer.findChild<ui::TSkHtml*>("HtmlView");
  ASSERT_NE(page, nullptr);
  const QSize laidOut = page->Viewer()->NaturalSize();
  viewer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
  EXPECT_EQ(page->size(), laidOut + QSize(1, 1));
  EXPECT_FALSE(page->Viewer()->Widget()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(page->Viewer()->Widget()->verticalScrollBar()->isVisible());
  // It lies on the system's window colour.
  EXPECT_EQ(page->Viewer()->Widget()->palette().color(QPalette::Base),
            QApplication::palette().color(QPalette::Base));
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(PictureViewer, APictureLargerThanTheScreenOpensFullScreenAndTogglesBack) {
  app::TfrmViewPic viewer;
  viewer.ShowPicture("", "pictures\\big.png");
  EXPECT_TRUE(viewer.FullScreen());
  EXPECT_TRUE(viewer.SkinForm().StayOnTop());
  EXPECT_EQ(viewer.windowTitle(), platform::ToQ("Увеличенное изображение"_cp));  // no .cap
  EXPECT_EQ(viewer.FullScreenButton()->toolTip(), QString::fromUtf8("Свернуть в окно"));
  EXPECT_EQ(viewer.FullScreenButton()->property("skin").toString(), "ButtonRes");

  viewer.FullScreenButton()->click();
  EXPECT_FALSE(viewer.FullScreen());
  EXPECT_FALSE(viewer.SkinForm().StayOnTop());
  EXPECT_EQ(viewer.FullScreenButton()->toolTip(), QString::fromUtf8("Развернуть на весь экран"));
  EXPECT_EQ(viewer.FullScreenButton()->property("skin").toString(), "ButtonMax");
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
