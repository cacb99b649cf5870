// Aligned panels built from small scripts, in a box of 300 x 200: the order in which they stack
// follows their positions, the control that changed last and the order they were made in.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/test_support.h"
#include "ui/controls/sk_panel.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

using namespace remont;

namespace {

struct TPlace {
  const char* name;
  QRect geometry;
};

struct TCase {
  const char* what;
  std::string sections;  // the panels inside "Box"
  std::vector<TPlace> expected;
};

class AlignmentTable : public ::testing::Test {
 protected:
  std::unique_ptr<ui::TSkStract> Build(const std::string& sections) {
    const std::string script =
        "[Main]\ntype=form\nwidth=600\nheight=400\n"
        "[Box]\ntype=panel\nleft=0\ntop=0\nwidth=300\nheight=200\n" +
        sections;
    EXPECT_TRUE(folder_.Pack({{"struct_t.txt", script}}));
    auto stract = std::make_unique<ui::TSkStract>(&form_, "struct_t.txt");
    stract->Build();
    return stract;
  }
  static void Check(ui::TSkStract& stract, const std::vector<TPlace>& expected,
                    const std::string& what) {
    for (const TPlace& p : expected) {
      QWidget* w = stract.GetControl(p.name);
      ASSERT_NE(w, nullptr) << what << ": " << p.name;
      EXPECT_EQ(w->geometry(), p.geometry) << what << ": " << p.name;
    }
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
};

// Three panels of heights (or widths) 20, 30, 40 made in the order A, B, C.
std::string Three(const char* align, const char* sizeKey, const char* extraA = "",
                  const char* extraB = "", const char* extraC = "") {
  auto one = [&](const char* name, int size, const char* extra) {
    return std::string("[") + name + "]\ntype=panel\nmaster=Box\n" + extra + "align=" + align +
           "\n" + sizeKey + "=" + std::to_string(size) + "\n";
  };
  return one("A", 20, extraA) + one("B", 30, extraB) + one("C", 40, extraC);
}

TEST_F(AlignmentTable, PanelsStackByPositionTriggerAndOrderOfMaking) {
  // Keys apply from the last to the first: a "top" written after "align" moves the panel before
  // it is aligned; one written before moves it after, setting off a pass of its own.
  const std::string twoTop =
      "[A]\ntype=panel\nmaster=Box\nalign=top\nheight=20\n"
      "[B]\ntype=panel\nmaster=Box\nalign=top\nheight=30\n";
  const TCase cases[] = {
      {"top, no top key: the last made is topmost",
       Three("top", "height"),
       {{"C", QRect(0, 0, 300, 40)}, {"B", QRect(0, 40, 300, 30)}, {"A", QRect(0, 70, 300, 20)}}},
      {"top with top=0/50/100: in the order of the tops",
       Three("top", "height", "top=0\n", "top=50\n", "top=100\n"),
       {{"A", QRect(0, 0, 300, 20)}, {"B", QRect(0, 20, 300, 30)}, {"C", QRect(0, 50, 300, 40)}}},
      {"top=25 after align",
       twoTop + "[C]\ntype=panel\nmaster=Box\nheight=40\nalign=top\ntop=25\n",
       {{"B", QRect(0, 0, 300, 30)}, {"C", QRect(0, 30, 300, 40)}, {"A", QRect(0, 70, 300, 20)}}},
      {"top=25 before align",
       twoTop + "[C]\ntype=panel\nmaster=Box\nheight=40\ntop=25\nalign=top\n",
       {{"C", QRect(0, 0, 300, 40)}, {"B", QRect(0, 40, 300, 30)}, {"A", QRect(0, 70, 300, 20)}}},
      {"bottom, no top key: the first made is nearest the edge",
       Three("bottom", "height"),
       {{"A", QRect(0, 180, 300, 20)},
        {"B", QRect(0, 150, 300, 30)},
        {"C", QRect(0, 110, 300, 40)}}},
      {"left, no left key: the last made is leftmost",
       Three("left", "width"),
       {{"C", QRect(0, 0, 40, 200)}, {"B", QRect(40, 0, 30, 200)}, {"A", QRect(70, 0, 20, 200)}}},
      {"right, no left key: the first made is nearest the edge",
       Three("right", "width"),
       {{"A", QRect(280, 0, 20, 200)},
        {"B", QRect(250, 0, 30, 200)},
        {"C", QRect(210, 0, 40, 200)}}},
  };
  for (const TCase& c : cases) {
    auto stract = Build(c.sections);
    Check(*stract, c.expected, c.what);
    EXPECT_TRUE(sink_.messages.empty()) << c.what;
  }
}

TEST_F(AlignmentTable, AHiddenPanelShownAgainTakesItsPlaceBack) {
  auto stract = Build(Three("top", "height"));
  QWidget* b = stract->GetControl("B");
  b->hide();
  Check(*stract, {{"C", QRect(0, 0, 300, 40)}, {"A", QRect(0, 40, 300, 20)}}, "B hidden");
  // B kept its top of 40, which A has now: B set the pass off, so it goes first.
  b->show();
  Check(*stract,
        {{"C", QRect(0, 0, 300, 40)}, {"B", QRect(0, 40, 300, 30)}, {"A", QRect(0, 70, 300, 20)}},
        "B shown");
}

TEST_F(AlignmentTable, EdgesFillInOrderAndClientTakesWhatIsLeft) {
  auto stract = Build(
      "[X]\ntype=panel\nmaster=Box\nalign=client\n"
      "[R]\ntype=panel\nmaster=Box\nalign=right\nwidth=50\n"
      "[L]\ntype=panel\nmaster=Box\nalign=left\nwidth=40\n"
      "[Bt]\ntype=panel\nmaster=Box\nalign=bottom\nheight=30\n"
      "[T]\ntype=panel\nmaster=Box\nalign=top\nheight=20\n");
  Check(*stract,
        {{"T", QRect(0, 0, 300, 20)},
         {"Bt", QRect(0, 170, 300, 30)},
         {"L", QRect(0, 20, 40, 150)},
         {"R", QRect(250, 20, 50, 150)},
         {"X", QRect(40, 20, 210, 150)}},
        "all edges");
  // Showing the window changes nothing; a change of size of an aligned panel made by other code
  // (a splitter drag) aligns the others again at once.
  form_.show();
  Check(*stract, {{"X", QRect(40, 20, 210, 150)}}, "shown");
  stract->GetControl("T")->resize(300, 60);
  Check(*stract, {{"L", QRect(0, 60, 40, 110)}, {"X", QRect(40, 60, 210, 110)}}, "T grew");
}

TEST_F(AlignmentTable, MovingAControlToAnotherParentAlignsBoth) {
  auto stract = Build(Three("top", "height") +
                      "[Other]\ntype=panel\nleft=0\ntop=300\nwidth=100\nheight=100\n");
  QWidget* b = stract->GetControl("B");
  b->setParent(stract->GetControl("Other"));
  b->show();
  Check(*stract,
        {{"C", QRect(0, 0, 300, 40)}, {"A", QRect(0, 40, 300, 20)}, {"B", QRect(0, 0, 100, 30)}},
        "B moved");
}

}  // namespace
