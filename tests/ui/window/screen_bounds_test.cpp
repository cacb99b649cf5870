// Windows stay on the screen: places and sizes given for the screens of other days (by the
// program or by a book's script) are brought inside the available area. The test program also
// runs these with QT_SCALE_FACTOR=2, where the same screen offers half as many pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <memory>

#include "book_folder.h"
#include "core/test_support.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

using namespace remont;

namespace {

bool Inside(const QRect& inner, const QRect& outer) { return outer.contains(inner); }

TEST(ScreenBounds, WindowsAreMovedAndShrunkIntoTheAvailableArea) {
  ui::TSkForm form;
  const QRect area = form.SkinForm().AvailableArea();
  ASSERT_FALSE(area.isEmpty());
  ASSERT_EQ(area, QGuiApplication::primaryScreen()->availableGeometry());
  // The offscreen screen is 800 x 800 device pixels; with QT_SCALE_FACTOR=2 windows get 400 x 400.
  if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
  }

  // Too large and far away while hidden: the size is bounded at once, the place when shown.
  form.setGeometry(5000, -3000, 1000000, 1000000);
  EXPECT_EQ(form.size(), area.size());
  form.resize(area.width() / 2, area.height() / 2);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(Inside(form.geometry(), area)) << form.geometry().x() << "," << form.geometry().y();
  EXPECT_EQ(form.geometry().right(), area.right());
  EXPECT_EQ(form.geometry().top(), area.top());

  // The program moving or growing a visible window past the edges.
  form.move(area.left() - 500, area.bottom() - 10);
  EXPECT_EQ(form.geometry().topLeft(), QPoint(area.left(), area.bottom() + 1 - form.height()));
  form.resize(area.width() * 3, 40000);
  EXPECT_EQ(form.geometry(), area);

  // Minimums beyond any screen are bounded by the area.
  form.resize(area.width() / 2, area.height() / 2);
  form.SkinForm().SetMinWidth(2147483647);
  form.SkinForm().SetMinHeight(2147483647);
  EXPECT_EQ(form.minimumSize(), area.size());
  EXPECT_EQ(form.geometry(), area);
}

TEST(ScreenBounds, DraggingAnEdgeFarAwayStopsAtTheScreen) {
  ui::TSkForm form;
  const QRect area = form.SkinForm().AvailableArea();
  form.setGeometry(area.x() + 10, area.y() + 10, area.width() / 3, area.height() / 3);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QWidget* corner = nullptr;
  for (QWidget* w : form.findChildren<QWidget*>(QStringLiteral("ResizeGrip")))
    if (w->geometry().contains(form.rect().bottomRight())) corner = w;
  ASSERT_NE(corner, nullptr);
  const QPoint grip = corner->rect().bottomRight() - QPoint(1, 1);
  // The pointer goes about two thousand million pixels away, near the limit of an int: the
  // window grows only to the edges of the area.
  const QPoint far = corner->mapFromGlobal(QPoint(2000000000, 2000000000));
  QTest::mousePress(corner, Qt::LeftButton, {}, grip);
  QTest::mouseMove(corner, far);
  QTest::mouseRelease(corner, Qt::LeftButton, {}, far);
  EXPECT_EQ(form.geometry().topLeft(), area.topLeft() + QPoint(10, 10));
  EXPECT_EQ(form.geometry().bottomRight(), area.bottomRight());
}

TEST(ScreenBounds, AScriptsFormLargerThanTheScreenFitsOnIt) {
  test::BookFolder folder;
  test::RecordingSink sink;
  ASSERT_TRUE(folder.Pack({{"struct_big.txt",
                            "[Main]\ntype=form\nleft=-5000\ntop=100000\nwidth=1000000\n"
                            "height=1000000\nmin_width=2147483647\nmin_height=16777215\n"
                            "[P]\ntype=panel\nalign=client\n"}}));
  ui::TSkForm form;
  auto stract = std::make_unique<ui::TSkStract>(&form, "struct_big.txt");
  stract->Build();
  EXPECT_TRUE(sink.messages.empty());
  const QRect area = form.SkinForm().AvailableArea();
  EXPECT_EQ(form.size(), area.size());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.geometry(), area);
  QWidget* panel = stract->GetControl("P");
  ASSERT_NE(panel, nullptr);
  EXPECT_LE(panel->width(), area.width());
}

}  // namespace
