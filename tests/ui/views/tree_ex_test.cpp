// The checkable contents tree on a small book built into a real window offscreen: its file
// rules, check boxes and marks, the one-open-branch accordion, moving, opening pages and
// following the page view.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/qt_text.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree_ex.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace {

const char* const kScript =
    "[Main]\ntype=form\nwidth=640\nheight=480\n"
    "[H]\ntype=html\nleft=300\nwidth=300\nheight=300\n"
    "[X]\ntype=tree_ex\nwidth=280\nheight=300\ncheck=1\nload=list.txt\naction=html_load*H\n"
    "link_html=H\ncolor_bg=#FFFFFF\ncolor_track=#FFEEAA\nbordur=0\nskin=whatever\n"
    "[Y]\ntype=tree_ex\ntop=320\nwidth=280\nheight=100\nload=list.txt\ncheck=1\n";

const char* const kList =
    "Ежедневно\n"
    "\tМасло;pages\\oil.htm\n"
    "\tЖидкость;pages\\cool.htm \n"
    "\t\tУровень;pages\\level.htm\n"
    "Еженедельно\n"
    "\tШины;pages\\tyres.htm\n"
    "\tБез ссылки\n"
    "Раз в год;pages\\year.htm;extra\n";

class TreeEx : public ::testing::Test {
 protected:
  void SetUp() override {
    std::initializer_list<std::pair<std::string, std::string>> files = {
        {"struct_x.txt", kScript},
        {"list.txt", kList},
        {"pages\\oil.htm", "<html><body>oil</body></html>"},
        {"pages\\cool.htm ", "<html><body>cool</body></html>"},
        {"pages\\level.htm", "<html><body>level</body></html>"},
        {"pages\\tyres.htm", "<html><body>tyres</body></html>"},
        {"pages\\year.htm;extra", "<html><body>year</body></html>"}};
    ASSERT_TRUE(folder_.Pack(files));
    stract_ = std::make_unique<ui::TSkStract>(&form_, "struct_x.txt");
    stract_->Build();
    tree_ = stract_->GetTreeEx("X");
    view_ = stract_->GetHtml("H");
    ASSERT_NE(tree_, nullptr);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }
  QTreeWidgetItem* Item(const char* utf8Caption) const {
    const QList<QTreeWidgetItem*> found =
        tree_->findItems(QString::fromUtf8(utf8Caption), Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }
  std::string Page() const { return core::ProgramRelativeName(view_->Viewer()->CurrentFile()); }
  int Checked(ui::TSkTreeEx* tree) const {
    int n = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) n += (*it)->checkState(0) == Qt::Checked;
    return n;
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::unique_ptr<ui::TSkStract> stract_;
  ui::TSkTreeEx* tree_ = nullptr;
  ui::TSkHtml* view_ = nullptr;
};

TEST_F(TreeEx, FileRulesAndCheckBoxes) {
  // Records only for lines with a link; the link untrimmed, a second ";" part of it.
  std::vector<std::string> links;
  for (const auto& record : tree_->Records()) links.push_back(record->Link);
  EXPECT_EQ(links,
            (std::vector<std::string>{"pages\\oil.htm", "pages\\cool.htm ", "pages\\level.htm",
                                      "pages\\tyres.htm", "pages\\year.htm;extra"}));
  EXPECT_EQ(tree_->FindItemByLink("pages\\cool.htm"), nullptr);
  EXPECT_EQ(tree_->FindItemByLink("PAGES\\COOL.HTM "), Item("Жидкость"));
  // Boxes at the items with a link only.
  EXPECT_TRUE(ui::TSkTreeEx::HasCheckBox(Item("Масло")));
  EXPECT_FALSE(ui::TSkTreeEx::HasCheckBox(Item("Ежедневно")));
  EXPECT_FALSE(ui::TSkTreeEx::HasCheckBox(Item("Без ссылки")));
  stract_->RunAction("treeex_check_all*X");
  EXPECT_EQ(Checked(tree_), 5);
  stract_->RunAction("treeex_un_check_all*X");
  EXPECT_EQ(Checked(tree_), 0);
  // "check" after "load": no boxes, and checking all changes nothing.
  ui::TSkTreeEx* late = stract_->GetTreeEx("Y");
  EXPECT_EQ(late->Records().size(), 5u);
  EXPECT_FALSE(ui::TSkTreeEx::HasCheckBox(late->topLevelItem(0)->child(0)));
  stract_->RunAction("treeex_check_all*Y");
  EXPECT_EQ(Checked(late), 0);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(TreeEx, SpaceAndDoubleClickInvertTheMarkOnce) {
  stract_->RunAction("treeex_go*X*pages\\oil.htm");
  QTreeWidgetItem* oil = Item("Масло");
  ASSERT_EQ(tree_->currentItem(), oil);
  QTest::keyClick(tree_, Qt::Key_Space);
  EXPECT_EQ(oil->checkState(0), Qt::Checked);
  QTest::keyClick(tree_, Qt::Key_Space);
  EXPECT_EQ(oil->checkState(0), Qt::Unchecked);
  const QPoint at = tree_->visualItemRect(oil).center() + QPoint(30, 0);
  QTest::mouseDClick(tree_->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(oil->checkState(0), Qt::Checked);
  // An item without a box: Space does nothing.
  tree_->setCurrentItem(Item("Ежедневно"));
  QTest::keyClick(tree_, Qt::Key_Space);
  EXPECT_FALSE(ui::TSkTreeEx::HasCheckBox(Item("Ежедневно")));
  tree_->setCurrentItem(oil);
  tree_->SetFocusedMark(false);
  EXPECT_EQ(oil->checkState(0), Qt::Unchecked);
}

TEST_F(TreeEx, OpeningATopLevelBranchClosesAllOthers) {
  QTreeWidgetItem* daily = Item("Ежедневно");
  QTreeWidgetItem* cool = Item("Жидкость");
  QTreeWidgetItem* weekly = Item("Еженедельно");
  daily->setExpanded(true);
  cool->setExpanded(true);  // a deeper item closes nothing
  EXPECT_TRUE(daily->isExpanded());
  weekly->setExpanded(true);
  EXPECT_FALSE(daily->isExpanded());
  EXPECT_FALSE(cool->isExpanded());  // the open sub-branch closed too
  daily->setExpanded(true);
  EXPECT_FALSE(cool->isExpanded());  // and starts collapsed when its branch opens again
  EXPECT_FALSE(weekly->isExpanded());
}

TEST_F(TreeEx, SelectingOpensThePageAndThePageSelectsTheItem) {
  // Selecting a top-level item opens its branch; its link (none) opens nothing.
  tree_->setCurrentItem(Item("Ежедневно"));
  EXPECT_TRUE(Item("Ежедневно")->isExpanded());
  EXPECT_EQ(Page(), "");
  // Next moves over the visible items and opens their pages, without opening branches.
  stract_->RunAction("treeex_next*X");
  EXPECT_EQ(Page(), "pages\\oil.htm");
  stract_->RunAction("treeex_next*X");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\cool.htm ");
  EXPECT_FALSE(Item("Жидкость")->isExpanded());
  stract_->RunAction("treeex_prev*X");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\oil.htm");
  // The last visible item: nothing.
  tree_->setCurrentItem(Item("Раз в год"));
  stract_->RunAction("treeex_next*X");
  EXPECT_EQ(tree_->currentItem(), Item("Раз в год"));
  // The page view's loads select the page's item, its branch opened.
  stract_->RunAction("html_load*H*pages\\tyres.htm");
  EXPECT_EQ(tree_->currentItem(), Item("Шины"));
  EXPECT_TRUE(Item("Еженедельно")->isExpanded());
  EXPECT_FALSE(Item("Ежедневно")->isExpanded());
  EXPECT_EQ(Page(), "pages\\tyres.htm");
  // treeex_go: the item of the link selected and shown; an unknown link selects nothing.
  stract_->RunAction("treeex_go*X*pages\\level.htm");
  EXPECT_EQ(tree_->currentItem(), Item("Уровень"));
  EXPECT_TRUE(Item("Жидкость")->isExpanded());
  EXPECT_EQ(Page(), "pages\\level.htm");
  stract_->RunAction("treeex_go*X*pages\\none.htm");
  EXPECT_EQ(tree_->currentItem(), nullptr);
  stract_->RunAction("treeex_show_or_hide*X");
  EXPECT_TRUE(tree_->isHidden());
  stract_->RunAction("treeex_show_or_hide*X");
  EXPECT_FALSE(tree_->isHidden());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(TreeEx, AHiddenTreeFollowsThePageIntoADeepBranch) {
  // With the tree hidden the view never scrolls it, so the branches must be opened top first
  // for the accordion to leave the deeper one open.
  stract_->RunAction("html_load*H*pages\\tyres.htm");
  stract_->RunAction("treeex_show_or_hide*X");
  ASSERT_TRUE(tree_->isHidden());
  stract_->RunAction("html_load*H*pages\\level.htm");
  EXPECT_EQ(tree_->currentItem(), Item("Уровень"));
  EXPECT_TRUE(Item("Ежедневно")->isExpanded());
  EXPECT_TRUE(Item("Жидкость")->isExpanded());
  EXPECT_FALSE(Item("Еженедельно")->isExpanded());
}

TEST_F(TreeEx, AMillionLineFileLoadsItsFirstHundredThousand) {
  // Each line a top-level item with its check box: loaded in one pass, the rest left out with
  // one message.
  std::string lines;
  lines.reserve(12u << 20);
  for (int i = 0; i < 1000000; ++i) lines += "Item;p" + std::to_string(i) + ".htm\n";
  folder_.Dir().Write("million.txt", lines);
  sink_.messages.clear();
  tree_->LoadContents("million.txt");
  EXPECT_EQ(tree_->topLevelItemCount(), 100000);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find("million.txt"), std::string::npos);
}

}  // namespace
