// Alignment, anchors and the shared value syntaxes (alignment names, fonts, anchors, colours),
// checked on real widgets in a shown container so that resizes arrive as they do on screen.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/convert.h"
#include "ui/controls/sk_panel.h"
#include "ui/layout/sk_value_syntax.h"
#include "ui/layout/vcl_layout.h"

using namespace remont;
using remont::ui::akBottom;
using remont::ui::akLeft;
using remont::ui::akRight;
using remont::ui::akTop;
using remont::ui::TAlign;

namespace {

// A shown top-level container of 300 x 200 that re-lays out its children.
class LayoutTest : public ::testing::Test {
 protected:
  // Alignment is installed before the container is shown, and the test waits for the window to be
  // exposed, so that every later resize reaches the children as a real event.
  void SetUp() override {
    container = std::make_unique<QWidget>();
    container->setGeometry(100, 100, 300, 200);
    ui::InstallAlignment(container.get());
    container->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(container.get()));
  }

  // The child is shown before SetAlign, because hidden children get no room. Its starting
  // rectangle matters only for the edge it keeps, such as a top's height or a left's width, and
  // for its place in the stacking order.
  QWidget* Child(TAlign align, const QRect& r) {
    auto* w = new QWidget(container.get());
    w->setGeometry(r);
    w->show();
    ui::SetAlign(w, align);
    return w;
  }

  std::unique_ptr<QWidget> container;
};

// Worked layout in 300 x 200. The tops take 20 and then 10, and top2's y of 80 puts it below top1.
// The bottom takes 30 at y 170. Left and right get the middle band from y 30, of height 200 - 30 -
// 30 = 140. Client gets x 40 and width 300 - 40 - 50 = 210. Custom keeps its own rectangle.
TEST_F(LayoutTest, AlignedChildrenStackInOrderAndSkipHiddenOnes) {
  QWidget* top1 = Child(TAlign::Top, QRect(0, 0, 10, 20));
  QWidget* bottom = Child(TAlign::Bottom, QRect(0, 0, 10, 30));
  QWidget* left = Child(TAlign::Left, QRect(0, 0, 40, 10));
  QWidget* client = Child(TAlign::Client, QRect(0, 0, 10, 10));
  QWidget* top2 = Child(TAlign::Top, QRect(0, 80, 10, 10));
  QWidget* right = Child(TAlign::Right, QRect(0, 0, 50, 10));
  QWidget* custom = Child(TAlign::Custom, QRect(7, 8, 9, 10));

  EXPECT_EQ(top1->geometry(), QRect(0, 0, 300, 20));
  EXPECT_EQ(top2->geometry(), QRect(0, 20, 300, 10));
  EXPECT_EQ(bottom->geometry(), QRect(0, 170, 300, 30));
  EXPECT_EQ(left->geometry(), QRect(0, 30, 40, 140));
  EXPECT_EQ(right->geometry(), QRect(250, 30, 50, 140));
  EXPECT_EQ(client->geometry(), QRect(40, 30, 210, 140));
  EXPECT_EQ(custom->geometry(), QRect(7, 8, 9, 10));

  // A hidden child gives its room to the others and takes it back when shown.
  top1->hide();
  // Without top1, top2 moves to y 0 and client starts at y 10, with height 200 - 10 - 30 = 160.
  EXPECT_EQ(top2->geometry(), QRect(0, 0, 300, 10));
  EXPECT_EQ(client->geometry(), QRect(40, 10, 210, 160));
  top1->show();
  EXPECT_EQ(top2->geometry(), QRect(0, 20, 300, 10));
  EXPECT_EQ(client->geometry(), QRect(40, 30, 210, 140));

  // The container's size and an aligned child's own size (a splitter drag) re-lay out.
  container->resize(400, 300);
  // At 400 x 300 the bottom goes to y 270. The middle height is 300 - 30 - 30 = 240, right is at x
  // 350, and client's width is 400 - 40 - 50 = 310.
  EXPECT_EQ(bottom->geometry(), QRect(0, 270, 400, 30));
  EXPECT_EQ(right->geometry(), QRect(350, 30, 50, 240));
  EXPECT_EQ(client->geometry(), QRect(40, 30, 310, 240));
  // Widening left to 100 re-aligns at once: client starts at x 100 with width 400 - 100 - 50 =
  // 250.
  left->resize(100, left->height());
  EXPECT_EQ(client->geometry(), QRect(100, 30, 250, 240));

  // A child that goes away gives its room back too.
  delete right;
  // With right deleted, client's width becomes 400 - 100 = 300.
  EXPECT_EQ(client->geometry(), QRect(100, 30, 300, 240));
}

// The Client panel fills 300 x 200, so inner, bottom-aligned with height 25, sits at y 200 - 25 =
// 175. After the outer resize to 500 x 100 it is at y 75 and 500 wide. The new size passes through
// two levels of alignment.
TEST_F(LayoutTest, AlignmentReachesIntoNestedContainers) {
  auto* panel = new ui::TSkPanel(container.get());
  panel->show();
  ui::SetAlign(panel, TAlign::Client);
  auto* inner = new QWidget(panel);
  inner->show();
  ui::SetAlign(inner, TAlign::Bottom);
  inner->resize(inner->width(), 25);
  EXPECT_EQ(inner->geometry(), QRect(0, 175, 300, 25));
  container->resize(500, 100);
  EXPECT_EQ(inner->geometry(), QRect(0, 75, 500, 25));
}

// The container grows from 300 x 200 to 400 x 250. An anchored right edge keeps its distance of
// 220, and a bottom edge keeps its distance of 130. With both sides anchored the size grows (60 to
// 160, 40 to 90). With only the far side anchored the child moves (20 to 120, 30 to 80). No
// anchors behaves like left and top.
TEST_F(LayoutTest, AnchoredChildrenFollowTheEdgesTheyAreAnchoredTo) {
  struct Case {
    int anchors;
    QRect after;  // once the container grew by 100 x 50
  };
  const QRect start(20, 30, 60, 40);
  const Case cases[] = {
      {akLeft | akTop, start},
      {akLeft | akRight | akTop, QRect(20, 30, 160, 40)},
      {akRight | akBottom, QRect(120, 80, 60, 40)},
      {akLeft | akTop | akRight | akBottom, QRect(20, 30, 160, 90)},
      {0, start},
  };
  std::vector<QWidget*> children;
  for (const auto& c : cases) {
    auto* w = new QWidget(container.get());
    w->setGeometry(start);
    w->show();
    ui::SetAnchors(w, c.anchors);
    children.push_back(w);
  }
  container->resize(400, 250);
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i]->geometry(), cases[i].after) << "anchors " << cases[i].anchors;

  // Shrinking goes back exactly; the distances are kept from the first base, not accumulated.
  container->resize(150, 120);
  container->resize(300, 200);
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i]->geometry(), start) << "anchors " << cases[i].anchors;
}

// Both children end at x 250 after the 50-pixel growth, so each new place at x 200 became the base
// for its right-edge distance.
TEST_F(LayoutTest, MovingAnAnchoredChildMakesItsNewPlaceTheBase) {
  auto* shown = new QWidget(container.get());
  shown->show();
  ui::SetAnchors(shown, akRight | akTop);
  auto* hidden = new QWidget(container.get());
  hidden->hide();
  ui::SetAnchors(hidden, akRight | akTop);

  // A hidden control reports no move, so only SetBounds records its new place.
  ui::SetBounds(hidden, QRect(200, 10, 50, 20));
  shown->setGeometry(200, 10, 50, 20);
  container->resize(350, 200);
  EXPECT_EQ(hidden->geometry(), QRect(250, 10, 50, 20));
  EXPECT_EQ(shown->geometry(), QRect(250, 10, 50, 20));
}

// The fields are left, top, right and bottom, and "*" leaves a side unset. Left and right of 10
// give width 300 - 10 - 10 = 280, and y 20 is kept. The centre flag of an axis is true only when
// both of its fields are "*", so only the vertical one is set. After the resize to 400, the
// anchors stretch the width to 380.
TEST_F(LayoutTest, AnchorValueStretchesOnTheAxisWithBothDistances) {
  auto* button = new QPushButton(container.get());
  button->setGeometry(5, 20, 80, 50);
  ui::SetAnchors(button, 0);  // as the keys of a section start
  ui::TAnchorResult r = ui::ApplyAnchor(button, "10 * 10 *");
  EXPECT_EQ(button->geometry(), QRect(10, 20, 280, 50));
  EXPECT_EQ(ui::AnchorsOf(button), akLeft | akRight);
  EXPECT_FALSE(r.centerHorz);
  EXPECT_TRUE(r.centerVert);  // only panels act on it

  button->show();
  container->resize(400, 300);
  EXPECT_EQ(button->geometry(), QRect(10, 20, 380, 50));
}

// Worked rows: "* * 30 40" gives x 300 - 30 - 80 = 190 and y 200 - 40 - 50 = 110. "7 * * 0" gives
// y 200 - 0 - 50 = 150. In "200 * 200 *" the width 300 - 400 would be negative, so it becomes 0.
TEST_F(LayoutTest, AnchorValueTable) {
  struct Case {
    const char* value;
    QRect after;
    int anchors;
    bool centerHorz, centerVert;
  };
  // Parent 300 x 200, control at (5, 20) sized 80 x 50.
  const Case cases[] = {
      {"10 20 30 40", QRect(10, 20, 260, 140), akLeft | akTop | akRight | akBottom, false, false},
      {"* * 30 40", QRect(190, 110, 80, 50), akRight | akBottom, false, false},
      {"7 * * 0", QRect(7, 150, 80, 50), akLeft | akBottom, false, false},
      {"* -5 * *", QRect(5, -5, 80, 50), akTop, true, false},
      {"* * * *", QRect(5, 20, 80, 50), 0, true, true},
      {"200 * 200 *", QRect(200, 20, 0, 50), akLeft | akRight, false, true},
      // Fields after the fourth are ignored.
      {"10 20 30 40 50 x", QRect(10, 20, 260, 140), akLeft | akTop | akRight | akBottom, false,
       false},
      {"* * * * ", QRect(5, 20, 80, 50), 0, true, true},
      // Numbers of any size are clamped to what a widget can have, without overflow.
      {"0 -2147483648 0 2147483647", QRect(0, -ui::kMaxCoordinate, 300, 201),
       akLeft | akTop | akRight | akBottom, false, false},
      {"2147483647 * * *", QRect(ui::kMaxCoordinate, 20, 80, 50), akLeft, false, true},
  };
  for (const auto& c : cases) {
    auto* panel = new ui::TSkPanel(container.get());
    panel->setGeometry(5, 20, 80, 50);
    ui::SetAnchors(panel, 0);
    ui::TAnchorResult r = ui::ApplyAnchor(panel, c.value);
    EXPECT_EQ(panel->geometry(), c.after) << c.value;
    EXPECT_EQ(ui::AnchorsOf(panel), c.anchors) << c.value;
    EXPECT_EQ(r.centerHorz, c.centerHorz) << c.value;
    EXPECT_EQ(r.centerVert, c.centerVert) << c.value;
  }
}

// Rejected forms include a doubled or a leading space, fewer than four fields, an empty value and
// a non-number. Geometry and anchors stay as they were, so the whole value is checked before
// anything is applied. A single trailing space after the fourth field is accepted, as the table
// above shows.
TEST_F(LayoutTest, MalformedAnchorValuesThrowAndChangeNothing) {
  auto* w = new QWidget(container.get());
  w->setGeometry(5, 20, 80, 50);
  ui::SetAnchors(w, akLeft);
  for (const char* value : {"10  * 10 *", "10 * 10", "", "a * * *", " 1 2 3 4", "1 2 3 *4"}) {
    EXPECT_THROW(ui::ApplyAnchor(w, value), core::TConvertError) << '"' << value << '"';
    EXPECT_EQ(w->geometry(), QRect(5, 20, 80, 50)) << value;
    EXPECT_EQ(ui::AnchorsOf(w), akLeft) << value;
  }
}

// Names match without regard to case. Unknown names, the empty string and a name with a trailing
// space all give None.
TEST(ValueSyntax, AlignmentAndTextAlignmentNames) {
  const std::pair<const char*, TAlign> aligns[] = {
      {"Client", TAlign::Client}, {"CLIENT", TAlign::Client}, {"top", TAlign::Top},
      {"Bottom", TAlign::Bottom}, {"left", TAlign::Left},     {"RIGHT", TAlign::Right},
      {"custom", TAlign::Custom}, {"none", TAlign::None},     {"fill", TAlign::None},
      {"", TAlign::None},         {"client ", TAlign::None}};
  for (const auto& [name, align] : aligns) EXPECT_EQ(ui::AlignByName(name), align) << name;

  // Only the horizontal bits are compared, because these names may carry vertical bits too. An
  // unknown name such as "justify" gives the same result as "Center".
  EXPECT_EQ(ui::TextAlignmentByName("LEFT") & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_EQ(ui::TextAlignmentByName("right") & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(ui::TextAlignmentByName("Center"), Qt::AlignCenter);
  EXPECT_EQ(ui::TextAlignmentByName("justify"), Qt::AlignCenter);
}

// The low byte is red, so 0x123456 gives red 0x56, green 0x34 and blue 0x12. A value with the high
// bit set selects the palette's WindowText colour instead.
TEST(ValueSyntax, WindowsColoursAreBlueGreenRed) {
  EXPECT_EQ(ui::ColorFromWindows(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(ui::ColorFromWindows(0x123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(ui::ColorFromWindows(0x80000008), QApplication::palette().color(QPalette::WindowText));
}

// Fields are family, size, colour and style, separated by "*", and an empty field keeps what was
// there. A given style field replaces italic, bold and underline together, so "b" clears the other
// two and "x" clears all three. A size of 0 keeps the old size. "#" colours read as RGB and "$"
// colours as BGR. On a bad field, neither the font nor the colour changes.
TEST(ValueSyntax, FontFieldsChangeOnlyWhatTheyGive) {
  QFont start("Serif");
  start.setPointSize(9);
  start.setItalic(true);
  start.setUnderline(true);
  const QColor startColour(1, 2, 3);

  struct Case {
    const char* value;
    QString family;
    int points;
    QColor colour;
    bool italic, bold, underline;
  };
  const Case cases[] = {
      {"*12**b", "Serif", 12, startColour, false, true, false},
      {"Monospace", "Monospace", 9, startColour, true, false, true},
      {"Monospace***", "Monospace", 9, startColour, true, false, true},
      {"**#FF8000*", "Serif", 9, QColor(255, 128, 0), true, false, true},
      {"**$0000FF*", "Serif", 9, QColor(255, 0, 0), true, false, true},
      {"***BUI", "Serif", 9, startColour, true, true, true},
      {"***x", "Serif", 9, startColour, false, false, false},
      {"*0**", "Serif", 9, startColour, true, false, true},
  };
  for (const auto& c : cases) {
    QFont font = start;
    QColor colour = startColour;
    ui::ApplyFontTo(font, &colour, c.value);
    EXPECT_EQ(font.family(), c.family) << c.value;
    EXPECT_EQ(font.pointSize(), c.points) << c.value;
    EXPECT_EQ(colour, c.colour) << c.value;
    EXPECT_EQ(font.italic(), c.italic) << c.value;
    EXPECT_EQ(font.bold(), c.bold) << c.value;
    EXPECT_EQ(font.underline(), c.underline) << c.value;
  }

  for (const char* bad : {"Monospace*big**b", "Monospace*12*red*b", "Monospace*12*#GG0000*b"}) {
    QFont font = start;
    QColor colour = startColour;
    EXPECT_THROW(ui::ApplyFontTo(font, &colour, bad), core::TConvertError) << bad;
    EXPECT_EQ(font, start) << bad;
    EXPECT_EQ(colour, startColour) << bad;
  }
}

// An empty family field keeps the button's own family. The colour goes to all three text roles,
// and a failed value leaves the palette as it was.
TEST(ValueSyntax, FontOnAWidgetColoursItsTexts) {
  QPushButton button;
  const QString family = button.font().family();
  ui::ApplyFont(&button, "*14*#00FF00*b");
  EXPECT_EQ(button.font().family(), family);
  EXPECT_EQ(button.font().pointSize(), 14);
  EXPECT_TRUE(button.font().bold());
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    EXPECT_EQ(button.palette().color(role), QColor(0, 255, 0)) << role;

  EXPECT_THROW(ui::ApplyFont(&button, "**nocolour*"), core::TConvertError);
  EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(0, 255, 0));
}

}  // namespace
