// The demo book walked by its contents tree as a reader walks it: nodes opening pages, Next and
// Previous, the tree following links and the page history, its own history; and the
// maintenance checklist window with its checkable tree.
#include <gtest/gtest.h>

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <string>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "demo_windows.h"
#include "page_links.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree.h"
#include "ui/views/sk_tree_ex.h"
#include "ui/window/sk_notebook.h"

using namespace remont;
using core::operator""_cp;

namespace {

class DemoContents : public test::DemoWindows {
 protected:
  void SetUp() override {
    test::DemoWindows::SetUp();
    Click(main_->FMainStract, "but_engine");  // go_main
    tree_ = main_->FShowStract->GetTree("tree");
    view_ = main_->FShowStract->GetHtml("html_see");
    ASSERT_NE(tree_, nullptr);
    ASSERT_NE(view_, nullptr);
  }
  std::string Page() const { return core::ProgramRelativeName(view_->Viewer()->CurrentFile()); }
  void ClickNode(QTreeWidgetItem* node) {
    ASSERT_NE(node, nullptr);
    tree_->scrollToItem(node);
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, tree_->visualItemRect(node).center());
  }
  ui::TSkSpeedButton* Button(const char* name) const {
    return main_->FShowStract->GetSpeedButton(name);
  }

  ui::TSkTree* tree_ = nullptr;
  ui::TSkHtml* view_ = nullptr;
};

TEST_F(DemoContents, TheContentsFileIsAManualsTableOfContents) {
  EXPECT_GE(tree_->Records().size(), 150u);
  int deepest = 0;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    int depth = 0;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
    deepest = std::max(deepest, depth);
  }
  EXPECT_EQ(deepest, 3);  // four levels
  // Every chapter has its picture; every link names a page of the book.
  for (int i = 0; i < tree_->topLevelItemCount(); ++i)
    EXPECT_GE(tree_->ImageIndex(tree_->topLevelItem(i)), 0) << i;
  EXPECT_GE(tree_->ImageCount(), 9);
  for (const auto& record : tree_->Records()) {
    std::string anchor = record->Link;
    EXPECT_TRUE(core::EntryExists(core::SplitOff(anchor, "#"))) << record->Link;
  }
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoContents, TheReaderWalksTheBookByItsContents) {
  // A chapter node opens the chapter's page; a double click opens its branch.
  QTreeWidgetItem* engine = tree_->FindNodeByLink("pages\\dvigatel\\index.htm");
  ClickNode(engine);
  EXPECT_EQ(Page(), "pages\\dvigatel\\index.htm");
  QTest::mouseDClick(tree_->viewport(), Qt::LeftButton, {}, tree_->visualItemRect(engine).center());
  EXPECT_TRUE(engine->isExpanded());
  EXPECT_TRUE(Button("but_prev")->isEnabled());
  EXPECT_TRUE(Button("but_next")->isEnabled());
  // Next and Previous walk the visible nodes and open their pages (F6 is Next).
  QTest::keyClick(main_->focusWidget(), Qt::Key_F6);
  EXPECT_EQ(Page(), "pages\\dvigatel\\obshchie.htm");
  EXPECT_TRUE(Button("but_prev")->isEnabled());
  Click(main_->FShowStract, "but_prev");
  EXPECT_EQ(Page(), "pages\\dvigatel\\index.htm");
  // A link in the page opens its page, and the tree follows.
  ASSERT_TRUE(test::ClickLink(ui::THtmlViewer::Of(view_->Viewer()),
                              QString::fromUtf8("Газораспределительный механизм")));
  EXPECT_EQ(Page(), "pages\\dvigatel\\grm.htm");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\dvigatel\\grm.htm");
  // A node of a part of a page stays selected; the page scrolls to the part.
  ClickNode(tree_->FindNodeByLink("pages\\dvigatel\\grm.htm#zazory2"));
  EXPECT_EQ(tree_->SelectedLink(), "pages\\dvigatel\\grm.htm#zazory2");
  // Keys: the page of the node reached opens when the key comes up.
  tree_->setFocus();
  QTest::keyClick(tree_, Qt::Key_Down);
  EXPECT_EQ(tree_->SelectedLink(), "pages\\dvigatel\\grm.htm#raspredval");
  // The page history's back button: the tree follows the page.
  Click(main_->FShowStract, "but_back");  // html_back
  EXPECT_EQ(Page(), "pages\\dvigatel\\index.htm");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\dvigatel\\index.htm");
  // The tree's own history, by its hot keys, steps back through the nodes visited.
  const std::string newest = tree_->HistoryTarget(0);
  QTest::keyClick(main_->focusWidget(), Qt::Key_F7);  // tree_back
  EXPECT_EQ(tree_->HistoryPos(), 1);
  EXPECT_EQ("html_load*html_see*" + tree_->SelectedLink(), tree_->HistoryTarget(1));
  QTest::keyClick(main_->focusWidget(), Qt::Key_F8);  // tree_forward
  EXPECT_EQ(tree_->HistoryPos(), 0);
  EXPECT_EQ("html_load*html_see*" + tree_->SelectedLink(), newest);
  // The last visible node: Next is disabled.
  main_->FShowStract->RunAction(std::string("tree_сollapse*tree"_cp));
  ClickNode(tree_->topLevelItem(tree_->topLevelItemCount() - 1));
  EXPECT_FALSE(Button("but_next")->isEnabled());
  EXPECT_EQ(Page(), "Pages\\Prilozheniya\\Instrument.htm");
  ClickNode(tree_->FindNodeByLink("pages\\elektro\\index.htm"));
  tree_->expandItem(tree_->Selected());
  ClickNode(tree_->FindNodeByLink("pages\\elektro\\pusk.htm"));
  Screenshot(main_.get(), "contents_tree");
  EXPECT_TRUE(sink_.messages.empty());
}

// The appendix is written as books made for Windows are: backslashes, "..\", names in other
// letter case than the files, a space and Cyrillic in file names, a "$" link with an escaped
// argument. It reads like the rest of the book, and the contents follow its links.
TEST_F(DemoContents, TheAppendixWrittenTheWindowsWayReadsLikeTheRest) {
  auto* viewer = ui::THtmlViewer::Of(view_->Viewer());
  QTreeWidgetItem* chapter =
      tree_->findItems(QString::fromUtf8("Приложения"), Qt::MatchExactly).value(0);
  ASSERT_NE(chapter, nullptr);
  ClickNode(chapter);
  EXPECT_TRUE(core::SameText(Page(), "pages\\prilozheniya\\instrument.htm")) << Page();
  // The sheet beside the page imports the book's main sheet from two folders up; the picture
  // named "..\..\PICTURES\Dvigatel.JPG" is read.
  QTextBlock heading = viewer->document()->begin();
  EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0x1c, 0x34, 0x56));
  bool picture = false;
  for (QTextBlock b = viewer->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        picture = viewer->document()
                      ->resource(QTextDocument::ImageResource,
                                 QUrl(it.fragment().charFormat().toImageFormat().name()))
                      .value<QImage>()
                      .width() > 100;
  EXPECT_TRUE(picture);
  DemoWindows::Screenshot(main_.get(), "appendix");

  // A link into another chapter, in other letter case and with an anchor: the contents follow.
  ASSERT_TRUE(test::ClickLink(viewer, QString::fromUtf8("Газораспределительный механизм")));
  EXPECT_TRUE(core::SameText(Page(), "pages\\dvigatel\\grm.htm"));
  EXPECT_EQ(tree_->currentItem()->text(0), QString::fromUtf8("Газораспределительный механизм"));
  Click(main_->FShowStract, "but_back");
  EXPECT_TRUE(core::SameText(Page(), "pages\\prilozheniya\\instrument.htm"));

  // The "$" link loads the lubricants table beside the page; the Cyrillic link its neighbour.
  ASSERT_TRUE(test::ClickLink(viewer, QString::fromUtf8("«Смазочные материалы»")));
  EXPECT_TRUE(core::SameText(Page(), "pages\\prilozheniya\\tablica smazki.htm")) << Page();
  EXPECT_EQ(tree_->currentItem()->text(0), QString::fromUtf8("Смазочные материалы"));
  Click(main_->FShowStract, "but_back");
  ASSERT_TRUE(test::ClickLink(viewer, QString::fromUtf8("словаре сокращений")));
  EXPECT_EQ(Page(), core::FromUtf8("Pages\\Prilozheniya\\Словарь сокращений.htm"));
  EXPECT_EQ(tree_->currentItem()->text(0), QString::fromUtf8("Словарь сокращений"));
  EXPECT_TRUE(sink_.messages.empty()) << sink_.messages.front();
}

TEST_F(DemoContents, TheChecklistWindowMarksWorksAndOpensTheirPages) {
  Click(main_->FShowStract, "but_menu");  // back to the main menu
  WithModalWindow(
      [&] { Click(main_->FMainStract, "but_checklist"); },  // form_show*struct_checklist.txt
      [](QWidget* modal) {
        auto* works = modal->findChild<ui::TSkTreeEx*>("works");
        auto* page = modal->findChild<ui::TSkHtml*>("work_page");
        ASSERT_NE(works, nullptr);
        ASSERT_NE(page, nullptr);
        QTreeWidgetItem* first = works->topLevelItem(0);
        QTreeWidgetItem* second = works->topLevelItem(1);
        // Selecting a group opens it; Next opens the first work's page.
        works->setCurrentItem(first);
        EXPECT_TRUE(first->isExpanded());
        QTest::mouseClick(modal->findChild<QWidget*>("but_next_work"), Qt::LeftButton);
        EXPECT_EQ(core::ProgramRelativeName(page->Viewer()->CurrentFile()),
                  "pages\\dvigatel\\smazka.htm");
        // Space marks the work done, once.
        works->setFocus();
        QTest::keyClick(works, Qt::Key_Space);
        EXPECT_EQ(first->child(0)->checkState(0), Qt::Checked);
        EXPECT_FALSE(ui::TSkTreeEx::HasCheckBox(first));
        // Opening another group closes the first.
        second->setExpanded(true);
        EXPECT_FALSE(first->isExpanded());
        QTest::mouseClick(modal->findChild<QWidget*>("but_check_all"), Qt::LeftButton);
        int marked = 0, boxes = 0;
        for (QTreeWidgetItemIterator it(works); *it; ++it) {
          boxes += ui::TSkTreeEx::HasCheckBox(*it);
          marked += (*it)->checkState(0) == Qt::Checked;
        }
        EXPECT_EQ(marked, boxes);
        EXPECT_GE(boxes, 15);
        // A link of the page selects its work in the tree; the page shown stays, since the page
        // view is about to show the linked page itself.
        page->SyncTree("pages\\hodovaya\\perednyaya.htm#ugly");
        EXPECT_EQ(works->SelectedLink(), "pages\\hodovaya\\perednyaya.htm#ugly");
        EXPECT_EQ(core::ProgramRelativeName(page->Viewer()->CurrentFile()),
                  "pages\\dvigatel\\smazka.htm");
        DemoWindows::Screenshot(modal, "checklist");
      },
      "but_close");
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
