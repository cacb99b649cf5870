// Scripts a damaged or careless book may hold: numbers of any size, masters that lead nowhere,
// keys that do not convert, very deep nesting. Each build either ends with a message naming
// what is wrong or gives a result clamped to what a widget can have; none overflows (the
// sanitizer build runs these too).
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>

#include "book_folder.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "ui/controls/parent_panel.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

using namespace remont;
using core::operator""_cp;

namespace {

// Fixture shared by the hostile-script tests: each test packs a script into folder_ and builds it
// into form_, and reads what was reported from sink_.messages.
class HostileScript : public ::testing::Test {
 protected:
  // Builds the form section and sections; a conversion error comes back as its text.
  std::unique_ptr<ui::TSkStract> Build(const std::string& sections, std::string* error = nullptr) {
    // The caller's sections follow a 600 x 400 form section, and the file is always named
    // struct_h.txt, so every expected message starts with that name.
    const std::string script = "[Main]\ntype=form\nwidth=600\nheight=400\n" + sections;
    EXPECT_TRUE(folder_.Pack({{"struct_h.txt", script}}));
    auto stract = std::make_unique<ui::TSkStract>(&form_, "struct_h.txt");
    // With an error pointer the exception text is kept for the test to compare; without one any
    // throw fails the test.
    try {
      stract->Build();
    } catch (const std::exception& e) {
      if (error)
        *error = e.what();
      else
        ADD_FAILURE() << e.what();
    }
    // Returned even after a failed build, so a test can still look at which controls were left.
    return stract;
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
};

TEST_F(HostileScript, HugeNumbersAreClampedToWhatAWidgetCanHave) {
  constexpr int kMax = ui::kMaxCoordinate;
  struct TCase {
    const char* keys;  // of a panel "P" in a parent panel "Box" of 300 x 200 at (0, 0)
    QRect expected;
  };
  // Each case traces one clamp: left=2147483647 lands at kMax and top=-2147483648 at -kMax, while
  // a huge anchor right offset gives width kMax and keeps the parent's height of 200.
  const TCase cases[] = {
      {"type=panel\nleft=2147483647\ntop=-2147483648\nwidth=10\nheight=10\n",
       QRect(kMax, -kMax, 10, 10)},
      {"type=panel\nwidth=2147483647\nheight=2147483647\n", QRect(0, 0, kMax, kMax)},
      {"type=panel\nanchor=0 0 -2147483648 0\n", QRect(0, 0, kMax, 200)},
      {"type=parent_panel\nwidth=2147483647%\nheight=-2147483648%\n", QRect(0, 0, kMax, 0)},
      {"type=parent_panel\nwidth=-2147483648\nheight=2147483647\n", QRect(0, 0, 0, kMax)},
      {"type=panel\nalign=top\nheight=16777215\n", QRect(0, 0, 300, kMax)},
  };
  for (const TCase& c : cases) {
    // Cleared per case, so the no-message check covers only the case just built.
    sink_.messages.clear();
    auto stract = Build(
        std::string("[Box]\ntype=parent_panel\nwidth=300\nheight=200\n[P]\nmaster=Box\n") + c.keys);
    QWidget* p = stract->GetControl("P");
    ASSERT_NE(p, nullptr) << c.keys;
    EXPECT_EQ(p->geometry(), c.expected) << c.keys;
    EXPECT_TRUE(sink_.messages.empty()) << c.keys;
  }
}

TEST_F(HostileScript, ManyTallPanelsStackWithoutOverflow) {
  std::string sections = "[Box]\ntype=panel\nwidth=300\nheight=200\n";
  // 129 panels of height 16777215 would sum to 2164260735, past the int limit of 2147483647, so
  // stacking them must clamp rather than add freely.
  for (int i = 0; i < 129; ++i)
    sections +=
        "[p" + std::to_string(i) + "]\ntype=panel\nmaster=Box\nalign=top\nheight=16777215\n";
  sections += "[last]\ntype=panel\nmaster=Box\nalign=client\n";
  auto stract = Build(sections);
  // The last made is on top; the rest are pushed down to the largest place there is.
  EXPECT_EQ(stract->GetControl("p128")->geometry(), QRect(0, 0, 300, ui::kMaxCoordinate));
  // p0 is pushed lowest; its top is clamped at kMax instead of wrapping negative.
  EXPECT_EQ(stract->GetControl("p0")->y(), ui::kMaxCoordinate);
  // The top panels leave no room, so the client-aligned panel gets zero height.
  EXPECT_EQ(stract->GetControl("last")->height(), 0);
}

TEST_F(HostileScript, ConversionErrorsNameScriptSectionAndKey) {
  // A 500-character value checks that the quoted text is cut to its first 40 characters followed
  // by "...".
  const std::string longValue(500, '7');
  struct TCase {
    std::string sections;
    std::string expected;
  };
  // The anchor case has three numbers, so the missing fourth is reported as the empty value ''.
  const TCase cases[] = {
      {"[Box]\ntype=panel\nwidth=50%\n",
       "struct_h.txt: [Box] width: '50%' is not a valid integer value"},
      {"[Box]\ntype=panel\nmin_width=x" + longValue + "\n",
       "struct_h.txt: [Box] min_width: 'x" + longValue.substr(0, 39) +
           "...' is not a valid integer value"},
      {"[Box]\ntype=panel\nanchor=1 2 3\n",
       "struct_h.txt: [Box] anchor: '' is not a valid integer value"},
  };
  for (const TCase& c : cases) {
    std::string error;
    auto stract = Build(c.sections, &error);
    EXPECT_EQ(error, c.expected);
    EXPECT_EQ(stract->Controls().OfType("").size(), 0u) << "the half-made control is gone";
  }
}

TEST_F(HostileScript, MastersThatLeadNowhereSaySo) {
  // One section per kind of bad master: itself, a two-way cycle, a section of type none, a name
  // with no section, and E, whose master D was never placed.
  auto stract = Build(
      "[Self]\ntype=panel\nmaster=Self\n"
      "[A]\ntype=panel\nmaster=B\n"
      "[B]\ntype=panel\nmaster=A\n"
      "[Lbl]\ntype=none\n"
      "[C]\ntype=panel\nmaster=Lbl\n"
      "[D]\ntype=panel\nmaster=Nowhere\n"
      "[E]\ntype=panel\nmaster=D\n");
  // The message parts go through _cp so they match the bytes the sink records.
  const std::string head = "struct_h.txt\r\n" + std::string("Build. Объект "_cp);
  const std::string lost = std::string(" не размещён: "_cp);
  // Messages are expected in section order, one per control left unplaced.
  EXPECT_EQ(
      sink_.messages,
      (std::vector<std::string>{
          head + "Self" + lost + std::string("он указан своим же контейнером (master=Self)"_cp),
          head + "A" + lost +
              std::string("контейнеры указывают друг на друга по кругу (A -> B -> ...)"_cp),
          head + "B" + lost +
              std::string("контейнеры указывают друг на друга по кругу (B -> A -> ...)"_cp),
          head + "C" + lost + "Lbl" + std::string(" не контейнер (type=none)"_cp),
          head + "D" + lost + std::string("не найден контейнер Nowhere"_cp),
          head + "E" + lost + std::string("не размещён его контейнер D"_cp),
      }));
}

TEST_F(HostileScript, DeepNestingBuildsWithoutRecursion) {
  // Each panel's master is the one before, giving a 2000-level chain.
  constexpr int kDepth = 2000;
  std::string sections;
  for (int i = 0; i < kDepth; ++i)
    sections += "[n" + std::to_string(i) + "]\ntype=panel\nalign=client\n" +
                (i > 0 ? "master=n" + std::to_string(i - 1) + "\n" : std::string());
  auto stract = Build(sections);
  ASSERT_EQ(stract->Controls().OfType("panel").size(), static_cast<std::size_t>(kDepth));
  QWidget* inner = stract->GetControl("n" + std::to_string(kDepth - 1));
  // Every level is client-aligned, so the innermost panel fills the whole page.
  EXPECT_EQ(inner->size(), stract->Page()->size());
}

}  // namespace

namespace {

TEST_F(HostileScript, AScriptCopyThatCannotBeWrittenIsReportedAndTheWindowPaints) {
  ASSERT_TRUE(folder_.Pack({{"struct_h.txt", "[Main]\ntype=form\n"}}));
  // A null value means TMPDIR was unset; that is kept apart from an empty value so it can be
  // removed again, not set empty.
  const QByteArray tmp = qEnvironmentVariableIsSet("TMPDIR") ? qgetenv("TMPDIR") : QByteArray();
  // A temporary "folder" that is a file: nothing can be made in it, not even by root.
  folder_.Dir().Write("not-a-folder", "x");
  qputenv("TMPDIR", QByteArray::fromStdString((folder_.Dir().path() / "not-a-folder").string()));
  auto stract = std::make_unique<ui::TSkStract>(&form_, "struct_h.txt");
  std::string error;
  try {
    stract->Build();
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  // Restored before any check, so the changed TMPDIR never outlives this test.
  if (tmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmp);
  // rfind at position 0 checks only that the message begins with the script name.
  EXPECT_EQ(error.rfind("struct_h.txt\r\n", 0), 0u) << error;
  // After the failure the form must be left usable: no painting lock held, both handlers still
  // set, and no copy path kept.
  EXPECT_EQ(form_.SkinForm().PaintingLocks(), 0);
  EXPECT_TRUE(static_cast<bool>(form_.OnAction));
  EXPECT_TRUE(static_cast<bool>(form_.OnResize));
  EXPECT_TRUE(stract->ScriptCopyPath().empty());
}

}  // namespace
