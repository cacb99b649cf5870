// The contents tree on small books built into real windows offscreen: the contents file format,
// pictures, lookups, the history, Next/Previous with their buttons, the tree actions, the page
// view keeping the tree on the page shown, and hostile contents files.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace {

std::string PageText(const std::string& title) {
  return "<html><head><title>" + title + "</title></head><body><p>" + title +
         "</p><a href=\"b.htm\">to b</a> <a href=\"../other/d.htm#x\">to d</a></body></html>";
}

// The page script: the view first, the buttons, then the tree that names them; a second tree
// names nothing and is named by a button after it.
const char* const kScript =
    "[Main]\ntype=form\nwidth=640\nheight=480\n"
    "[H]\ntype=html\nleft=200\nwidth=400\nheight=300\n"
    "[Next]\ntype=sp_button\ntop=400\naction=tree_next*T\n"
    "[Prev]\ntype=sp_button\ntop=400\nleft=30\naction=tree_prev*T\n"
    "[T]\ntype=tree\nwidth=190\nheight=380\naction=html_load*H*insert\nload=book.txt\n"
    "link_html=H\nbut_next=Next\nbut_prev=Prev\n"
    "[T2]\ntype=tree\ntop=400\nleft=200\nwidth=100\nheight=60\naction=go*insert\n"
    "open_block=1\nload=small.txt\n"
    "[Next2]\ntype=sp_button\ntop=400\nleft=60\nbut_next_tree=T2\naction=tree_next*T2\n";

// A book of chapters with pictures on the chapter nodes and pages at two depths.
const char* const kBook =
    "Двигатель;pages\\a.htm;pics\\engine.bmp\n"
    "\tСнятие;pages\\b.htm\n"
    "\tУстановка;pages\\c.htm\n"
    "\t\tМоменты затяжки;pages\\c.htm#m\n"
    "Электрооборудование;other\\d.htm;PICS\\Engine.bmp \n"
    "\tСтартер;other\\e.htm\n"
    "Без страницы\n";

class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Pack({{"struct_t.txt", kScript},
                              {"book.txt", kBook},
                              {"small.txt", "A;x1\n\tB;x2\n\t\tC;x3\nD;x4\n"},
                              {"pages\\a.htm", PageText("A")},
                              {"pages\\b.htm", PageText("B")},
                              {"pages\\c.htm", PageText("C")},
                              {"other\\d.htm", PageText("D")},
                              {"other\\e.htm", PageText("E")}}));
    folder_.Dir().Write("pics/engine.bmp", test::PictureBytes(16, 16, "BMP", Qt::red));
    folder_.Dir().Write("pics/blue.bmp", test::PictureBytes(16, 16, "BMP", Qt::blue));
    stract_ = std::make_unique<ui::TSkStract>(&form_, "struct_t.txt");
    stract_->OnUnhandledAction = [this](core::RHelpAction& a) { owner_.push_back(a.Action); };
    stract_->Build();
    tree_ = stract_->GetTree("T");
    view_ = stract_->GetHtml("H");
    ASSERT_NE(tree_, nullptr);
    ASSERT_NE(view_, nullptr);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  // The nodes in display order: depth dots, caption, "=" and the node's link, "+pic" with a
  // picture.
  static std::string Dump(const ui::TSkTree* tree) {
    std::string out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* node, int depth) {
      out += std::string(static_cast<std::size_t>(depth), '.') +
             core::ToUtf8(platform::FromQ(node->text(0)));
      // The node's data is the last record that refers to it.
      const ui::TSkTree::TData* data = nullptr;
      for (const auto& record : tree->Records())
        if (record->Node == node) data = record.get();
      if (data) out += "=" + data->Link;
      if (tree->ImageIndex(node) >= 0) out += "+pic";
      out += "|";
      for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
    return out;
  }
  std::string Page() const { return core::ProgramRelativeName(view_->Viewer()->CurrentFile()); }
  QTreeWidgetItem* Node(const char* link) const { return tree_->FindNodeByLink(link); }
  void ClickNode(ui::TSkTree* tree, QTreeWidgetItem* node) {
    tree->scrollToItem(node);
    const QRect rect = tree->visualItemRect(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
  }
  std::string Caption() const { return core::ToUtf8(tree_->SelectedCaption()); }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::unique_ptr<ui::TSkStract> stract_;
  ui::TSkTree* tree_ = nullptr;
  ui::TSkHtml* view_ = nullptr;
  std::vector<std::string> owner_;
};

TEST_F(Tree, ContentsFileFormat) {
  // Each case is loaded into the same tree: loading replaces the nodes.
  struct Case {
    const char* file;
    const char* text;
    const char* nodes;
  };
  const Case cases[] = {
      // Indented first line: top level; the next at the same indentation hands its link and
      // picture to it and makes no node.
      {"f1.txt", "  First;one.htm\n  Second;two.htm;pics\\blue.bmp\n Third;three.htm\n",
       "First=two.htm+pic|.Third=three.htm|"},
      // One character of indentation makes a child.
      {"f2.txt", "A;a\n B;b\n", "A=a|.B=b|"},
      // A blank line in the middle is a top-level node without caption or link.
      {"f3.txt", "A;a\n\n\tB;b\n", "A=a|=|.B=b|"},
      // The picture of the parent only; the child has none. Trimmed link, untrimmed caption.
      {"f4.txt", "P ;  p.htm ;pics\\engine.bmp\n\tC;c.htm\n", "P =p.htm+pic|.C=c.htm|"},
      // Walking up several levels.
      {"f5.txt", "A\n\tB\n\t\tC\n\t\t\tD\n\tE\nF", "A=|.B=|..C=|...D=|.E=|F=|"},
      // An empty file: no nodes.
      {"f6.txt", "", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(folder_.Pack({{c.file, c.text}}));
    tree_->LoadContents(c.file);
    EXPECT_EQ(Dump(tree_), c.nodes) << c.file;
  }
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, PicturesLoadOncePerTreeAndMissingOnesReportOnce) {
  // engine.bmp is named twice (other case, trailing blank): one picture.
  EXPECT_EQ(Dump(tree_).find("Двигатель=pages\\a.htm+pic|"), 0u) << Dump(tree_);
  EXPECT_EQ(tree_->ImageCount(), 1);
  EXPECT_GE(tree_->ImageIndex(Node("other\\d.htm")), 0);
  EXPECT_EQ(tree_->ImageIndex(Node("other\\d.htm")), tree_->ImageIndex(Node("pages\\a.htm")));
  EXPECT_EQ(tree_->ImageIndex(Node("pages\\b.htm")), -1);
  // A missing picture named by three nodes: one message, nodes without a picture.
  ASSERT_TRUE(folder_.Pack({{"m.txt", "A;a;none.bmp\nB;b;NONE.BMP\nC;c;none.bmp\n"}}));
  tree_->LoadContents("m.txt");
  EXPECT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(tree_->ImageIndex(tree_->topLevelItem(2)), -1);
  // A missing contents file: the archive's message, an empty tree.
  tree_->LoadContents("nothing.txt");
  EXPECT_EQ(tree_->topLevelItemCount(), 0);
  ASSERT_EQ(sink_.messages.size(), 2u);
  EXPECT_EQ(sink_.messages[1], std::string("Не найден файл \r\n"_cp) + "nothing.txt");
  EXPECT_EQ(tree_->FindNodeByLink("a"), nullptr);
}

TEST_F(Tree, LookupsFirstLineWinsLatinFoldedOnly) {
  ASSERT_TRUE(
      folder_.Pack({{"d.txt", "One;Pages\\X.htm\nTwo;pages\\x.HTM\nТри;Стр.htm\nЧетыре;a.htm\n"}}));
  tree_->LoadContents("d.txt");
  tree_->ActionTemplate = "html_load*H*insert";
  EXPECT_EQ(tree_->FindNodeByLink("PAGES\\x.htm"), tree_->topLevelItem(0));
  EXPECT_EQ(tree_->FindNodeByLink(core::FromUtf8("Стр.htm")), tree_->topLevelItem(2));
  EXPECT_EQ(tree_->FindNodeByLink(core::FromUtf8("стр.htm")), nullptr);  // Cyrillic not folded
  EXPECT_EQ(tree_->FindNodeByTarget("HTML_LOAD*h*pages\\x.htm"), tree_->topLevelItem(0));
  EXPECT_EQ(tree_->FindNodeByTarget("html_load*H*a.htm"), tree_->topLevelItem(3));
  EXPECT_EQ(tree_->FindNodeByTarget("html_load*H*b.htm"), nullptr);
  // Selection, link, target and caption.
  tree_->setCurrentItem(tree_->topLevelItem(1));
  EXPECT_EQ(tree_->SelectedLink(), "pages\\x.HTM");
  EXPECT_EQ(tree_->SelectedTarget(), "html_load*H*pages\\x.HTM");
  EXPECT_EQ(tree_->SelectedCaption(), "Two");
  tree_->ActionTemplate = "go_page";  // no "insert": the target is the template itself
  EXPECT_EQ(tree_->SelectedTarget(), "go_page");
}

TEST_F(Tree, ClickingANodeOpensItsPageAndKeysOpenThePageReached) {
  ClickNode(tree_, Node("pages\\b.htm"));
  EXPECT_EQ(Page(), "pages\\b.htm");
  // A node without a link runs nothing.
  ClickNode(tree_, tree_->topLevelItem(2));
  EXPECT_EQ(Page(), "pages\\b.htm");
  // Down arrow: the selection moves on press, the page opens on release.
  tree_->setCurrentItem(Node("pages\\b.htm"));
  tree_->setFocus();
  QTest::keyClick(tree_, Qt::Key_Down);
  EXPECT_EQ(Page(), "pages\\c.htm");
  // A modifier coming up alone (after a hot key) opens nothing; another key's release does.
  view_->LoadPage("other\\e.htm");
  QTest::keyRelease(tree_, Qt::Key_Alt);
  QTest::keyRelease(tree_, Qt::Key_Control);
  EXPECT_EQ(Page(), "other\\e.htm");
  QTest::keyClick(tree_, Qt::Key_F2);
  EXPECT_EQ(Page(), "pages\\c.htm");
  // A node whose link has an anchor stays selected while its page loads, and Next goes on
  // from it.
  ClickNode(tree_, Node("pages\\c.htm#m"));
  EXPECT_EQ(tree_->SelectedLink(), "pages\\c.htm#m");
  stract_->RunAction("tree_next*T");
  EXPECT_EQ(tree_->SelectedLink(), "other\\d.htm");
  // The page view's own link selects the node of the page it leads to (a relative link from
  // another folder, with an anchor).
  emit ui::THtmlViewer::Of(view_->Viewer())->anchorClicked(QUrl("../other/d.htm#x"));
  EXPECT_EQ(Page(), "other\\d.htm");
  EXPECT_EQ(tree_->SelectedLink(), "other\\d.htm");
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, BackAndForwardWalkTheHistoryWithoutRecording) {
  ClickNode(tree_, Node("pages\\a.htm"));
  ClickNode(tree_, Node("pages\\b.htm"));
  ClickNode(tree_, Node("pages\\c.htm"));
  EXPECT_EQ(tree_->HistoryPos(), 0);
  EXPECT_EQ(tree_->HistoryCaptions(),
            (std::vector<std::string>{core::FromUtf8("Установка"), core::FromUtf8("Снятие"),
                                      core::FromUtf8("Двигатель")}));
  EXPECT_EQ(tree_->HistoryTarget(0), "html_load*H*pages\\c.htm");
  EXPECT_EQ(tree_->HistoryTarget(2), "html_load*H*pages\\a.htm");
  EXPECT_EQ(tree_->HistoryTarget(3), "");
  stract_->RunAction("tree_back*T");
  EXPECT_EQ(tree_->HistoryPos(), 1);
  EXPECT_EQ(Page(), "pages\\b.htm");
  stract_->RunAction("tree_back*T");
  EXPECT_EQ(tree_->HistoryPos(), 2);
  EXPECT_EQ(Page(), "pages\\a.htm");
  stract_->RunAction("tree_back*T");  // the oldest: nothing
  EXPECT_EQ(tree_->HistoryPos(), 2);
  EXPECT_EQ(Page(), "pages\\a.htm");
  stract_->RunAction("tree_forward*T");
  EXPECT_EQ(tree_->HistoryPos(), 1);
  EXPECT_EQ(Page(), "pages\\b.htm");
  EXPECT_EQ(tree_->HistoryCaptions().size(), 3u);  // moving in the history records nothing
  EXPECT_TRUE(tree_->Recording());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, ANodeOpenedAfterGoingBackBecomesTheNewestAndThePassedOnesStay) {
  for (const char* page : {"pages\\a.htm", "pages\\b.htm", "pages\\c.htm"})
    ClickNode(tree_, Node(page));
  stract_->RunAction("tree_back*T");
  ClickNode(tree_, Node("other\\e.htm"));
  EXPECT_EQ(tree_->HistoryPos(), 0);
  EXPECT_EQ(tree_->HistoryTargets(),
            (std::vector<std::string>{"html_load*H*pages\\a.htm", "html_load*H*pages\\b.htm",
                                      "html_load*H*pages\\c.htm", "html_load*H*other\\e.htm"}));
  stract_->RunAction("tree_go_history*T*3");
  EXPECT_EQ(Page(), "pages\\a.htm");
  stract_->RunAction("tree_go_history*T*9");  // no such entry
  EXPECT_EQ(tree_->HistoryPos(), 3);
  EXPECT_THROW(stract_->RunAction("tree_go_history*T*x"), core::TConvertError);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, TheHistoryKeepsTwentyEntriesTheOldestGoing) {
  for (int i = 0; i < 23; ++i) ClickNode(tree_, Node(i % 2 ? "pages\\b.htm" : "pages\\c.htm"));
  EXPECT_EQ(tree_->HistoryTargets().size(), 20u);
  EXPECT_EQ(tree_->HistoryCaptions().size(), 20u);
  EXPECT_EQ(tree_->HistoryTarget(0), "html_load*H*pages\\c.htm");
  EXPECT_EQ(tree_->HistoryTarget(19), "html_load*H*pages\\b.htm");
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, AnEmptyTemplateRunsNothingAndRecordsNothing) {
  tree_->ActionTemplate.clear();
  const std::size_t before = tree_->HistoryTargets().size();
  ClickNode(tree_, Node("pages\\b.htm"));
  EXPECT_EQ(tree_->HistoryTargets().size(), before);
  EXPECT_EQ(Page(), "");  // nothing was loaded
}

TEST_F(Tree, NextAndPreviousOverVisibleNodesWithTheirButtons) {
  auto* next = stract_->GetSpeedButton("Next");
  auto* prev = stract_->GetSpeedButton("Prev");
  tree_->CollapseAll();
  stract_->RunAction("tree_go*T*pages\\a.htm");  // selects, runs no click
  EXPECT_EQ(tree_->SelectedLink(), "pages\\a.htm");
  EXPECT_FALSE(prev->isEnabled());
  EXPECT_TRUE(next->isEnabled());
  // The branch is collapsed: Next skips its nodes. The button runs tree_next.
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(tree_->SelectedLink(), "other\\d.htm");
  EXPECT_EQ(Page(), "other\\d.htm");
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(tree_->SelectedCaption(), "Без страницы"_cp);
  EXPECT_FALSE(next->isEnabled());
  stract_->RunAction("tree_next*T");  // the last visible node: nothing
  EXPECT_EQ(tree_->SelectedCaption(), "Без страницы"_cp);
  stract_->RunAction("tree_prev*T//tree_prev*T");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\a.htm");
  EXPECT_FALSE(prev->isEnabled());
  // Expanding everything makes the children visible to Next.
  stract_->RunAction("tree_expand*T");
  EXPECT_TRUE(tree_->topLevelItem(0)->isExpanded());
  stract_->RunAction("tree_next*T");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\b.htm");
  EXPECT_TRUE(prev->isEnabled());
  // The Cyrillic "с" collapses; the Latin spelling is no tree command and goes to the owner.
  stract_->RunAction(std::string("tree_сollapse*T"_cp));
  EXPECT_FALSE(tree_->topLevelItem(0)->isExpanded());
  stract_->RunAction("tree_collapse*T");
  EXPECT_EQ(owner_, std::vector<std::string>{"tree_collapse*T"});
  // The button named from the button's side, on the open-block tree.
  ui::TSkTree* small = stract_->GetTree("T2");
  stract_->RunAction("tree_go*T2*x3");
  EXPECT_TRUE(stract_->GetSpeedButton("Next2")->isEnabled());
  stract_->RunAction("tree_go*T2*x4");
  EXPECT_FALSE(stract_->GetSpeedButton("Next2")->isEnabled());
  EXPECT_EQ(small->SelectedLink(), "x4");
  // tree_go with an unknown link leaves nothing selected.
  stract_->RunAction("tree_go*T*nowhere.htm");
  EXPECT_EQ(tree_->Selected(), nullptr);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, OpenBlockOpensAllAndADoubleClickTogglesOneLevel) {
  ui::TSkTree* small = stract_->GetTree("T2");
  // "open_block" came before "load": the whole tree is open all the same.
  EXPECT_TRUE(small->OpenBlock());
  EXPECT_TRUE(small->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(small->topLevelItem(0)->child(0)->isExpanded());
  // A double click toggles the selected node one level, in open-block mode too.
  small->setCurrentItem(small->topLevelItem(0));
  const QRect rect = small->visualItemRect(small->topLevelItem(0));
  QTest::mouseDClick(small->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_FALSE(small->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(small->topLevelItem(0)->child(0)->isExpanded());
  QTest::mouseDClick(small->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_TRUE(small->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, ShowOrHideKeepsThePlace) {
  const QPoint at = tree_->pos();
  stract_->RunAction("tree_show_or_hide*T");
  EXPECT_TRUE(tree_->isHidden());
  tree_->move(0, 0);
  stract_->RunAction("tree_show_or_hide*T");
  EXPECT_FALSE(tree_->isHidden());
  EXPECT_EQ(tree_->pos(), at);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, CaptionsAreFoundInAnyCaseAndAnEmptyTextFindsNothing) {
  std::vector<std::string> found;
  tree_->FindCaptions(core::FromUtf8("ДВИГ"), found);
  tree_->FindCaptions(core::FromUtf8("стар"), found);
  tree_->FindCaptions("", found);
  EXPECT_EQ(found, (std::vector<std::string>{core::FromUtf8("Двигатель=pages\\a.htm"),
                                             core::FromUtf8("Стартер=other\\e.htm")}));
}

TEST_F(Tree, ThePageViewKeepsTheTreeOnThePageShown) {
  stract_->RunAction("html_load*H*pages\\c.htm");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\c.htm");
  EXPECT_TRUE(tree_->topLevelItem(0)->isExpanded());  // the node's branch opened to show it
  stract_->RunAction("html_load*H*other\\e.htm");
  EXPECT_EQ(tree_->SelectedLink(), "other\\e.htm");
  // The selections made for the pages enter the history.
  EXPECT_EQ(tree_->HistoryTarget(0), "html_load*H*other\\e.htm");
  stract_->RunAction("html_back*H");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\c.htm");
  stract_->RunAction("html_forward*H");
  EXPECT_EQ(tree_->SelectedLink(), "other\\e.htm");
  stract_->RunAction("html_go_history*H*1");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\c.htm");
  stract_->RunAction("html_go_history*H*0");
  // A page with no node leaves nothing selected.
  ASSERT_TRUE(folder_.Pack({{"loose.htm", PageText("L")}}));
  stract_->RunAction("html_load*H*loose.htm");
  EXPECT_EQ(tree_->Selected(), nullptr);
  // Link made from the view's side, by a view made after the tree.
  ASSERT_TRUE(
      folder_.Pack({{"struct_v.txt",
                     "[F]\ntype=form\n[T]\ntype=tree\nload=book.txt\naction=html_load*H*insert\n"
                     "[H]\ntype=html\nlink_tree=T\n"},
                    {"book.txt", kBook},
                    {"pages\\b.htm", PageText("B")}}));
  ui::TSkForm form;
  ui::TSkStract other(&form, "struct_v.txt");
  other.Build();
  other.RunAction("html_load*H*pages\\b.htm");
  EXPECT_EQ(other.GetTree("T")->SelectedLink(), "pages\\b.htm");
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, ALinkToACyrillicPageNameKeepsTheTreeOnIt) {
  // The tree folds only Latin letters, so the link's letters must reach it as written.
  const std::string chapter = core::FromUtf8("pages\\Глава.htm");
  ASSERT_TRUE(
      folder_.Pack({{"struct_v.txt",
                     "[F]\ntype=form\n[T]\ntype=tree\nload=book.txt\naction=html_load*H*insert\n"
                     "[H]\ntype=html\nlink_tree=T\n"},
                    {"book.txt", "Начало;pages\\a.htm\nГлава;pages\\Глава.htm\n"},
                    {"pages\\a.htm", PageText("A")},
                    {chapter, PageText("G")}}));
  ui::TSkForm form;
  ui::TSkStract other(&form, "struct_v.txt");
  other.Build();
  other.RunAction("html_load*H*pages\\a.htm");
  bool handled = false;
  other.GetHtml("H")->Viewer()->OnLinkClick(core::FromUtf8("Глава.htm"), handled);
  EXPECT_EQ(other.GetTree("T")->SelectedLink(), chapter);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Tree, HostileContentsFilesLoadBounded) {
  // A staircase of 3,000 lines, a line indented by a million blanks, a line of ";" only.
  std::string stairs;
  for (int i = 0; i < 3000; ++i) stairs += std::string(static_cast<std::size_t>(i), '\t') + "s;l\n";
  stairs += std::string(1000000, ' ') + "far;far.htm;far.bmp\n;;;;\n";
  folder_.Dir().Write("stairs.txt", stairs);
  tree_->LoadContents("stairs.txt");
  EXPECT_EQ(tree_->Records().size(), 3002u);
  int depth = 0;
  for (QTreeWidgetItem* n = tree_->topLevelItem(0); n && n->childCount(); n = n->child(0)) ++depth;
  EXPECT_LT(depth, 100);
  // The far line handed its link to the node before it; its missing picture was reported.
  EXPECT_NE(tree_->FindNodeByLink("far.htm"), nullptr);
  tree_->ExpandAll();
  form_.grab();
  tree_->Clear();
  EXPECT_EQ(tree_->topLevelItemCount(), 0);
}

TEST_F(Tree, HugeContentsFilesAreReadBoundedAndSayItOnce) {
  // Three thousand different pictures the book lacks: five named, the rest counted in one.
  std::string pictures;
  for (int i = 0; i < 3000; ++i)
    pictures += "N" + std::to_string(i) + ";n.htm;pics\\none" + std::to_string(i) + ".bmp\n";
  ASSERT_TRUE(folder_.Pack({{"pictures.txt", pictures}}));
  sink_.messages.clear();
  tree_->LoadContents("pictures.txt");
  EXPECT_EQ(tree_->topLevelItemCount(), 3000);
  ASSERT_EQ(sink_.messages.size(), 6u);
  EXPECT_EQ(sink_.messages[0], std::string("Не найден файл \r\n"_cp) + "pics\\none0.bmp");
  EXPECT_EQ(sink_.messages[5], std::string("Не найдено в книге ещё рисунков оглавления: 2995"_cp));

  // 150,000 lines, one of them a caption of ten megabytes: the first 100,000 lines, the long
  // caption cut, one message naming the file.
  std::string lines = std::string(10 << 20, 'W') + ";w.htm\n";
  for (int i = 1; i < 150000; ++i) lines += "L;l" + std::to_string(i) + "\n";
  folder_.Dir().Write("lines.txt", lines);
  sink_.messages.clear();
  tree_->LoadContents("lines.txt");
  EXPECT_EQ(tree_->topLevelItemCount(), 100000);
  EXPECT_EQ(tree_->topLevelItem(0)->text(0).size(), 4096);
  EXPECT_NE(tree_->FindNodeByLink("l99999"), nullptr);
  EXPECT_EQ(tree_->FindNodeByLink("l100000"), nullptr);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find("lines.txt"), std::string::npos);
  tree_->Clear();
}

}  // namespace
