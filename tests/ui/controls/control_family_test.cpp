// The script controls built from small scripts into real windows: what a reader sees and what
// their events send.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_check_box.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_panel.h"
#include "ui/controls/sk_progress_bar.h"
#include "ui/controls/sk_radio_button.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/controls/sk_spin_edit.h"
#include "ui/controls/sk_splitter.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

using namespace remont;
using core::operator""_cp;

namespace {

class ControlFamily : public ::testing::Test {
 protected:
  // Packs the script (after a form section) with the extra files and builds it; the actions
  // the controls send are recorded.
  std::unique_ptr<ui::TSkStract> Build(
      const std::string& sections,
      std::initializer_list<std::pair<std::string, std::string>> files = {}) {
    std::vector<std::pair<std::string, std::string>> all(files);
    all.emplace_back("struct_c.txt", "[Main]\ntype=form\nwidth=500\nheight=400\n" + sections);
    EXPECT_TRUE(Pack(all));
    auto stract = std::make_unique<ui::TSkStract>(&form_, "struct_c.txt");
    stract->OnUnhandledAction = [this](core::RHelpAction& a) { actions_.push_back(a.Action); };
    stract->Build();
    return stract;
  }
  bool Pack(const std::vector<std::pair<std::string, std::string>>& files) {
    switch (files.size()) {
      case 1:
        return folder_.Pack({files[0]});
      case 2:
        return folder_.Pack({files[0], files[1]});
      default:
        return folder_.Pack({files[0], files[1], files[2]});
    }
  }
  void Show() {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::vector<std::string> actions_;
};

TEST_F(ControlFamily, ControlsTakeTheDefaultSizesBooksWereLaidOutAgainst) {
  struct TCase {
    const char* type;
    QSize size;
  };
  const TCase cases[] = {
      {"panel", {185, 41}},    {"scroll_box", {185, 41}},   {"button", {75, 25}},
      {"sp_button", {23, 22}}, {"edit_box", {121, 21}},     {"spin_edit", {121, 22}},
      {"list_box", {121, 97}}, {"combo_box", {145, 21}},    {"check_box", {97, 17}},
      {"r_button", {113, 17}}, {"track_bar", {150, 45}},    {"progress_bar", {150, 16}},
      {"pic", {105, 105}},     {"parent_panel", {100, 50}},
  };
  std::string sections;
  for (const TCase& c : cases) sections += std::string("[c_") + c.type + "]\ntype=" + c.type + "\n";
  sections += "[split]\ntype=split\n[lbl]\ntype=label\ncaption=Двигатель\n";
  auto stract = Build(sections);
  for (const TCase& c : cases)
    EXPECT_EQ(stract->GetControl(std::string("c_") + c.type)->size(), c.size) << c.type;
  EXPECT_EQ(stract->GetControl("split")->width(), 3);
  QWidget* label = stract->GetControl("lbl");
  EXPECT_EQ(label->size(), label->sizeHint());  // a label sizes itself to its caption
  EXPECT_TRUE(sink_.messages.empty());
  // Controls take the window's font: "MS Sans Serif" at 8 points, drawn with a local font.
  const QFont font = stract->GetControl("c_button")->font();
  EXPECT_EQ(font.family(), "MS Sans Serif");
  EXPECT_EQ(font.pointSize(), 8);
  const QString drawnWith = QFontInfo(font).family();
  EXPECT_TRUE(drawnWith == "Liberation Sans" || drawnWith == "Arimo" || drawnWith == "DejaVu Sans")
      << drawnWith.toStdString();
}

TEST_F(ControlFamily, ListFileLinesGiveCaptionsAndHiddenValues) {
  auto stract = Build(
      "[combo]\ntype=combo_box\nload=combo.txt\naction=open_page*page*insert\n"
      "[list]\ntype=list_box\nload=list.txt\naction=open\n",
      {{"combo.txt", "Двигатель;engine.htm\n;hidden.htm\nБез значения\n\nТормоза;brakes.htm\n"},
       {"list.txt", "Схема#;#p.htm\nБез значения\n#;#empty-caption.htm\n"}});
  auto* combo = stract->GetComboBox("combo");
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 3);  // ";" first and empty lines add nothing
  EXPECT_EQ(combo->itemText(1), QString::fromUtf8("Без значения"));
  EXPECT_EQ(combo->currentIndex(), 0);  // "load" chooses the first item
  EXPECT_TRUE(actions_.empty());        // ... without running the action
  auto* list = stract->GetListBox("list");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 3);  // every line is an item, an empty caption too
  EXPECT_EQ(list->ValueOf(0), "p.htm");
  EXPECT_EQ(list->ValueOf(1), "");

  Show();
  // The reader chooses: the value is put in, or nothing when the item has none.
  combo->setCurrentIndex(1);
  combo->activated(1);
  combo->setCurrentIndex(2);
  combo->activated(2);
  // (the owner receives the command rebuilt: the empty value is no argument)
  EXPECT_EQ(actions_, (std::vector<std::string>{"open_page*page", "open_page*page*brakes.htm"}));
  actions_.clear();
  for (int row : {0, 1}) {
    list->setCurrentRow(row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->item(row)).center());
  }
  EXPECT_EQ(actions_, std::vector<std::string>{"open*p.htm"});  // the empty value sends nothing
}

TEST_F(ControlFamily, AHugeListFileLoadsBounded) {
  // A page of 54 MB given as a list file: 150,000 lines, the first a caption of a megabyte.
  std::string lines = std::string(1 << 20, 'W') + ";wide.htm\n";
  for (int i = 1; i < 150000; ++i) lines += "<p>Строка "_cp.data() + std::to_string(i) + ";v\n";
  while (lines.size() < (54u << 20)) lines += std::string(1 << 20, 'x');
  auto stract =
      Build("[combo]\ntype=combo_box\nload=big.htm\n[list]\ntype=list_box\nload=big.htm\n",
            {{"big.htm", lines}});
  auto* combo = stract->GetComboBox("combo");
  auto* list = stract->GetListBox("list");
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(combo->count(), 100000);
  EXPECT_EQ(list->count(), 100000);
  EXPECT_EQ(combo->itemText(0).size(), 4096);
  EXPECT_EQ(list->item(0)->text().size(), 4096);
  EXPECT_EQ(list->ValueOf(0), "");       // a list's value follows "#;#": this line has none
  EXPECT_EQ(sink_.messages.size(), 2u);  // one for each load: the file was cut
}

TEST_F(ControlFamily, TheWheelOverAComboBoxChangesNothing) {
  auto stract =
      Build("[combo]\ntype=combo_box\nload=combo.txt\n", {{"combo.txt", "a;1\nb;2\nc;3\n"}});
  Show();
  auto* combo = stract->GetComboBox("combo");
  QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(combo, &wheel);
  EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(ControlFamily, NumberOnlyEditBoxesTakeDigitsAndKeepTheirRange) {
  auto stract = Build(
      "[b]\ntype=edit_box\nonly_number=1\nleft=0\n"
      "[a]\ntype=edit_box\nonly_number=1\nmin_link=b\ntop=30\naction=go\n"
      "[plain]\ntype=edit_box\ntop=60\n[c]\ntype=edit_box\nonly_number=1\nmin_link=plain\ntop="
      "90\n");
  Show();
  auto* a = stract->GetEditBox("a");
  auto* b = stract->GetEditBox("b");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->MinLink, b);
  EXPECT_EQ(stract->GetEditBox("c")->MinLink, nullptr);  // linked only to number-only boxes

  QTest::keyClicks(a, "x7y");
  EXPECT_EQ(a->text(), "7");  // letters are dropped
  QTest::keyClick(a, Qt::Key_Backspace);
  EXPECT_EQ(a->text(), "7");  // Backspace is no digit either
  EXPECT_EQ(b->text(), "7");  // A's value is B's minimum: B held less
  b->clear();
  QTest::keyClicks(b, "3");
  EXPECT_EQ(b->text(), "7");  // B's key-up raises it back to its minimum
  QTest::keyClick(a, Qt::Key_Return);
  EXPECT_EQ(actions_.back(), "go");
}

TEST_F(ControlFamily, SpinEditAppliesItsMinimumFirstAndItsMaximumLast) {
  auto stract = Build("[s1]\ntype=spin_edit\nmin=5\n[s2]\ntype=spin_edit\nmin=5\nmax=3\n");
  auto* s1 = qobject_cast<ui::TSkSpinEdit*>(stract->GetControl("s1"));
  auto* s2 = qobject_cast<ui::TSkSpinEdit*>(stract->GetControl("s2"));
  EXPECT_EQ(s1->value(), 5);
  for (int v : {0, 4, 10}) {
    s2->setValue(v);
    EXPECT_EQ(s2->value(), 3) << v;
  }
}

TEST_F(ControlFamily, CheckBoxSendsItsMarkAndEnablesItsControls) {
  auto stract = Build(
      "[one]\ntype=button\ntop=200\n[two]\ntype=edit_box\ntop=250\n"
      "[chk]\ntype=check_box\naction=chk\nenable_control=One;TWO\nenable_control=ghost\n"
      "[plain]\ntype=check_box\ntop=100\n[radio]\ntype=r_button\ntop=150\n");
  Show();
  auto* box = qobject_cast<ui::TSkCheckBox*>(stract->GetControl("chk"));
  EXPECT_EQ(stract->GetControl("plain")->property("text").toString(), "plain");  // its name
  EXPECT_EQ(stract->GetRadioButton("radio")->text(), "");
  // Only the first "enable_control" key counts: of two equal keys the first is read.
  EXPECT_EQ(box->EnableControls, (std::vector<std::string>{"one", "two"}));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(stract->GetControl("one")->isEnabled());
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_FALSE(stract->GetControl("one")->isEnabled());
  EXPECT_FALSE(stract->GetControl("two")->isEnabled());
  EXPECT_EQ(actions_, (std::vector<std::string>{"chk*1", "chk*0"}));
  box->AddEnableControls("ghost");
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  ASSERT_FALSE(sink_.messages.empty());
  EXPECT_EQ(
      sink_.messages.back(),
      "struct_c.txt\r\n" + std::string("Проверте параметр enable_control для чекьокса chk"_cp));
  EXPECT_EQ(actions_.back(), "chk*1");  // the action still runs
}

TEST_F(ControlFamily, LabelLinkLookAndFontInEitherOrder) {
  auto stract = Build(
      "[before]\ntype=label\nurl=1\nfont=*12*#FF0000*b\ncaption=x\n"
      "[after]\ntype=label\nfont=*12*#FF0000*b\nurl=1\ncaption=x\n");
  auto* before = stract->GetLabel("before");
  auto* after = stract->GetLabel("after");
  // The font after "url" overrides its colour and style; "url" after the font keeps the size
  // and puts the link look over the rest.
  EXPECT_EQ(before->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_FALSE(before->font().underline());
  EXPECT_TRUE(before->font().bold());
  EXPECT_EQ(after->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_TRUE(after->font().underline());
  EXPECT_EQ(after->font().pointSize(), 12);
  EXPECT_EQ(after->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ControlFamily, MovingWindowsAreDraggedByLabelsPanelsAndPicturesButNotButtons) {
  ASSERT_TRUE(
      folder_.Pack({{"struct_m.txt",
                     "[m]\ntype=form\nmoving=1\n[l]\ntype=label\ncaption=x\n[p]\ntype=panel\n"
                     "[q]\ntype=parent_panel\n[i]\ntype=pic\n[b]\ntype=button\n"}}));
  ui::TSkStract stract(&form_, "struct_m.txt");
  stract.Build();
  for (const char* name : {"l", "p", "q", "i"})
    EXPECT_NE(stract.GetControl(name)->findChild<QObject*>("windowDrag"), nullptr) << name;
  EXPECT_EQ(stract.GetControl("b")->findChild<QObject*>("windowDrag"), nullptr);
}

TEST_F(ControlFamily, DraggingASplitterWithTheMouseResizesTheControlBesideIt) {
  // A splitter placed, as books place it, beside a panel on the same edge; dragging it 40
  // pixels away from that edge makes the panel 40 larger, and the client panel gives up as much.
  struct Case {
    const char* align;
    // The splitter's keys that put it beside the panel: an edge's controls line up from it in
    // the order of their places, the one nearer the edge first.
    const char* place;
    QPoint drag;
    QSize grow;
  };
  for (const Case& c :
       {Case{"left", "left=150\n", {40, 0}, {40, 0}}, Case{"right", "left=0\n", {-40, 0}, {40, 0}},
        Case{"top", "top=150\nheight=3\n", {0, 40}, {0, 40}},
        Case{"bottom", "top=0\nheight=3\n", {0, -40}, {0, 40}}}) {
    SCOPED_TRACE(c.align);
    const std::string align = std::string("align=") + c.align + "\n";
    auto stract = Build("[P]\ntype=panel\nwidth=150\nheight=150\n" + align + "[S]\ntype=split\n" +
                        c.place + align + "[C]\ntype=panel\nalign=client\n");
    Show();
    QWidget* panel = stract->GetControl("P");
    QWidget* splitter = stract->GetControl("S");
    QWidget* client = stract->GetControl("C");
    ASSERT_EQ(qobject_cast<ui::TSkSplitter*>(splitter)->Neighbour(), panel);
    const QSize panelBefore = panel->size(), clientBefore = client->size();
    // The splitter moves while it is dragged: each point is taken from where the press was.
    const QPoint pressed = splitter->mapToGlobal(QPoint(splitter->width(), splitter->height()) / 2);
    auto at = [&](QPoint offset) { return splitter->mapFromGlobal(pressed + offset); };
    QTest::mousePress(splitter, Qt::LeftButton, {}, at({}));
    QTest::mouseMove(splitter, at(c.drag / 2));
    QTest::mouseMove(splitter, at(c.drag));
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, at(c.drag));
    EXPECT_EQ(panel->size(), panelBefore + c.grow);
    EXPECT_EQ(client->size(), clientBefore - c.grow);
    // Moves after the release drag nothing.
    QTest::mouseMove(splitter, at({}));
    EXPECT_EQ(panel->size(), panelBefore + c.grow);
    form_.hide();
  }
}

TEST_F(ControlFamily, APanelWithACaptionShowsNone) {
  auto stract = Build("[p]\ntype=panel\ncaption=Невидимая подпись\nwidth=200\nheight=50\n");
  Show();
  QImage shot = stract->GetControl("p")->grab().toImage();
  const QRgb background = shot.pixel(0, 0);
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) ASSERT_EQ(shot.pixel(x, y), background) << x << "," << y;
}

TEST_F(ControlFamily, LookupsFindByNameInAnyCaseAndOnlyTheirOwnType) {
  auto stract = Build(
      "[Fit]\ntype=sp_button\naction=fit_page*2\n[Fit0]\ntype=sp_button\naction=FIT_PAGE\n"
      "[Zoom]\ntype=combo_box\naction=zoom*insert\n[Go]\ntype=button\n");
  EXPECT_EQ(stract->GetControl("fIT")->objectName(), "Fit");
  EXPECT_EQ(stract->GetButton("go")->objectName(), "Go");
  EXPECT_TRUE(sink_.messages.empty());
  EXPECT_EQ(stract->GetSpeedButton("Go"), nullptr);  // a button is no speed button
  EXPECT_EQ(sink_.messages,
            std::vector<std::string>{"struct_c.txt\r\n" +
                                     std::string("GetComponent. Не найден контрол: Go"_cp)});
  EXPECT_EQ(stract->FindSpeedButtonByAction("fit_page")->objectName(), "Fit");
  EXPECT_EQ(stract->FindSpeedButtonByAction("fit_page", "2")->objectName(), "Fit");
  EXPECT_EQ(stract->FindSpeedButtonByAction("fit_page", "")->objectName(), "Fit0");
  EXPECT_EQ(stract->FindSpeedButtonByAction("fit_page", "3"), nullptr);
  EXPECT_EQ(stract->FindComboBoxByAction("ZOOM")->objectName(), "Zoom");
  EXPECT_EQ(sink_.messages.size(), 1u);  // finding by action reports no miss

  // A second script in the same window finds only its own controls.
  ASSERT_TRUE(folder_.Pack({{"struct_c.txt", "[Main]\ntype=form\n[Fit]\ntype=sp_button\n"},
                            {"struct_d.txt", "[D]\ntype=form\n[Other]\ntype=button\n"}}));
  ui::TSkStract second(&form_, "struct_d.txt");
  second.Build();
  EXPECT_EQ(second.GetControl("Fit"), nullptr);
  EXPECT_NE(stract->GetControl("Fit"), nullptr);
  EXPECT_EQ(stract->GetControl("Other"), nullptr);
}

TEST_F(ControlFamily, TypedLookupsTakeTheirTypeFromTheObjectTypeTable) {
  // Every type that makes controls names their class, and the class leads back to it alone.
  for (const char* keyword :
       {"button",     "sp_button", "edit_box",     "label",     "list_box",
        "combo_box",  "r_button",  "check_box",    "panel",     "parent_panel",
        "scroll_box", "split",     "progress_bar", "track_bar", "spin_edit",
        "pic",        "pop_menu",  "html",         "tree",      "tree_ex"}) {
    const ui::TObjectType* type = ui::FindObjectType(keyword);
    ASSERT_NE(type, nullptr) << keyword;
    ASSERT_NE(type->meta, nullptr) << keyword;
    EXPECT_EQ(ui::TypeKeywordOf(*type->meta), keyword);
  }
  // A type without a lookup of its own is found through the template, in its own list only.
  auto stract = Build("[Agree]\ntype=check_box\n[Go]\ntype=button\n");
  EXPECT_EQ(stract->Get<ui::TSkCheckBox>("agree")->objectName(), "Agree");
  EXPECT_EQ(stract->Get<ui::TSkCheckBox>("Go"), nullptr);
  EXPECT_EQ(stract->Get<ui::TSkButton>("go"), stract->GetButton("Go"));
  EXPECT_EQ(sink_.messages.size(), 1u);
}

TEST_F(ControlFamily, SpeedButtonsOfAGroupStayDownOneAtATime) {
  auto stract = Build(
      "[a]\ntype=sp_button\ngroup=1\ndown=1\n[b]\ntype=sp_button\ngroup=1\nleft=30\n"
      "[c]\ntype=sp_button\ndown=1\nleft=60\naction=click_me\n");
  Show();
  auto* a = stract->GetSpeedButton("a");
  auto* b = stract->GetSpeedButton("b");
  auto* c = stract->GetSpeedButton("c");
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(a->DownState);
  EXPECT_FALSE(c->Down());  // a button without a group never stays down
  EXPECT_FALSE(c->DownState);
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  QTest::mouseClick(c, Qt::LeftButton);
  EXPECT_EQ(actions_, std::vector<std::string>{"click_me"});
}

TEST_F(ControlFamily, AProgressBarKeepsALongLoopResponsive) {
  auto stract = Build("[bar]\ntype=progress_bar\n");
  Show();
  auto* bar = stract->GetProgressBar("bar");
  bool queuedRan = false;
  QTimer::singleShot(0, [&] { queuedRan = true; });
  int stepsBeforeIt = -1;
  for (int i = 0; i <= 100; ++i) {
    bar->setValue(i);
    if (queuedRan && stepsBeforeIt < 0) stepsBeforeIt = i;
  }
  EXPECT_TRUE(queuedRan);
  EXPECT_GE(stepsBeforeIt, 0);
  EXPECT_LT(stepsBeforeIt, 10);
}

}  // namespace

namespace {

TEST_F(ControlFamily, MaximiseAndRestoreButtonListsSwitchRealSpeedButtons) {
  ASSERT_TRUE(folder_.Pack({{"struct_x.txt",
                             "[m]\ntype=form\nbut_max=restore*maxi\n"
                             "[restore]\ntype=sp_button\n[maxi]\ntype=sp_button\nleft=30\n"}}));
  ui::TSkStract stract(&form_, "struct_x.txt");
  stract.Build();
  stract.Activate();
  Show();
  QWidget* restore = stract.GetControl("restore");
  QWidget* maxi = stract.GetControl("maxi");
  EXPECT_FALSE(restore->isVisible());
  EXPECT_TRUE(maxi->isVisible());
  form_.SkinForm().ToggleMaximize();
  EXPECT_TRUE(restore->isVisible());
  EXPECT_FALSE(maxi->isVisible());
  form_.SkinForm().ToggleMaximize();
  EXPECT_FALSE(restore->isVisible());
  EXPECT_TRUE(maxi->isVisible());
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
