// The demo book's menus driven as a reader drives them: favorites added from the contents and
// opened from the favorites menu, several pages back at once from the back button's arrow, the
// full history of the contents, the page's own menu, the window's menu, and the main window
// opening where it was left.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QTest>
#include <string>

#include "core/cp1251.h"
#include "core/str_utils.h"
#include "demo_windows.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree.h"
#include "ui/window/sk_frame.h"

using namespace remont;
using core::operator""_cp;

namespace {

class DemoMenus : public test::DemoWindows {
 protected:
  void SetUp() override {
    test::DemoWindows::SetUp();
    Click(main_->FMainStract, "but_engine");  // go_main
    show_ = main_->FShowStract;
    tree_ = show_->GetTree("tree");
    view_ = show_->GetHtml("html_see");
    ASSERT_NE(tree_, nullptr);
    ASSERT_NE(view_, nullptr);
  }
  std::string Page() const { return core::ProgramRelativeName(view_->Viewer()->CurrentFile()); }
  void ClickNode(const char* link) {
    QTreeWidgetItem* node = tree_->FindNodeByLink(link);
    ASSERT_NE(node, nullptr) << link;
    tree_->scrollToItem(node);
    QTest::mouseClick(tree_->viewport(), Qt::LeftButton, {}, tree_->visualItemRect(node).center());
  }
  ui::TSkPopMenu* Menu(const char* name) const { return show_->GetPopMenu(name); }
  // The captions of a menu in UTF-8, "|" between, "-" for a separator, "[x]" before a tick.
  static std::string Captions(const ui::TSkPopMenu* menu) {
    std::string out;
    for (int i = 0; i < menu->Count(); ++i) {
      const ui::TSkItem* item = menu->ItemAt(i);
      out += (i ? "|" : "") + std::string(item->isChecked() ? "[x]" : "") +
             (item->isSeparator() ? "-" : item->text().toStdString());
    }
    return out;
  }
  // Opens a speed button's drop-down menu as the arrow does, lets the test look, closes it.
  void WithDropDown(const char* button, const std::function<void(ui::TSkPopMenu*)>& look) {
    ui::TSkSpeedButton* b = show_->GetSpeedButton(button);
    auto* menu = qobject_cast<ui::TSkPopMenu*>(b->menu());
    ASSERT_NE(menu, nullptr) << button;
    menu->popup(b->mapToGlobal(QPoint(0, b->height())));  // aboutToShow fills a history menu
    ASSERT_TRUE(menu->isVisible());
    Screenshot(menu, QString("menu_") + button);
    look(menu);
    menu->hide();
  }

  ui::TSkStract* show_ = nullptr;
  ui::TSkTree* tree_ = nullptr;
  ui::TSkHtml* view_ = nullptr;
};

TEST_F(DemoMenus, FavoritesFromTheContents) {
  ui::TSkPopMenu* favorites = Menu("menu_favorite");
  ASSERT_NE(favorites, nullptr);
  EXPECT_EQ(Captions(favorites), "Добавить раздел в избранное|Удалить раздел из избранного|-");
  EXPECT_EQ(show_->GetSpeedButton("but_favorite")->menu(), favorites);
  // Ctrl+D, shown in the menu, adds the section chosen in the contents.
  ClickNode("pages\\dvigatel\\momenty.htm");
  QTest::keyClick(main_->focusWidget(), Qt::Key_D, Qt::ControlModifier);
  ClickNode("pages\\dvigatel\\snyatie.htm");
  Click(show_, "but_favorite");  // menu_show: the menu drops under the button
  ASSERT_TRUE(favorites->isVisible());
  favorites->ItemAt(0)->trigger();  // the reader's click on "Добавить"
  Screenshot(main_.get(), "page_view_menus");
  Screenshot(favorites, "menu_favorite");
  favorites->hide();
  EXPECT_EQ(Captions(favorites),
            "Добавить раздел в избранное|Удалить раздел из избранного|-|Снятие и установка "
            "двигателя|Моменты затяжки резьбовых соединений");
  EXPECT_EQ(favorites->ItemAt(0)->shortcut(), QKeySequence("Ctrl+D"));
  // A favorite opens its page, and the contents follow.
  favorites->ItemAt(4)->trigger();
  EXPECT_EQ(Page(), "pages\\dvigatel\\momenty.htm");
  EXPECT_EQ(tree_->SelectedLink(), "pages\\dvigatel\\momenty.htm");
  // "Удалить" takes the chosen section out again.
  favorites->ItemAt(1)->trigger();
  EXPECT_EQ(Captions(favorites),
            "Добавить раздел в избранное|Удалить раздел из избранного|-|Снятие и установка "
            "двигателя");
  EXPECT_EQ(show_->Settings().Favorites().size(), 1u);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoMenus, SeveralPagesBackAtOnceAndTheFullHistory) {
  ClickNode("pages\\dvigatel\\obshchie.htm");
  ClickNode("pages\\dvigatel\\snyatie.htm");
  ClickNode("pages\\dvigatel\\momenty.htm");
  WithDropDown("but_back", [](ui::TSkPopMenu* menu) {
    ASSERT_GE(menu->Count(), 3);
    EXPECT_EQ(menu->ItemAt(0)->text().toStdString(), "Снятие и установка двигателя");
    EXPECT_EQ(menu->ItemAt(1)->text().toStdString(), "Двигатель. Общие сведения");
  });
  Menu("menu_back")->ItemAt(1)->trigger();  // two pages back at once
  EXPECT_EQ(Page(), "pages\\dvigatel\\obshchie.htm");
  WithDropDown("but_forward", [](ui::TSkPopMenu* menu) {
    EXPECT_EQ(Captions(menu), "Моменты затяжки резьбовых соединений|Снятие и установка двигателя");
  });
  // The contents followed the page back; their whole history ticks the section now chosen,
  // wherever it stands in it.
  EXPECT_EQ(tree_->SelectedLink(), "pages\\dvigatel\\obshchie.htm");
  WithDropDown("but_history", [](ui::TSkPopMenu* menu) {
    EXPECT_EQ(Captions(menu),
              "[x]Общие сведения|Моменты затяжки резьбовых соединений|Снятие и установка "
              "двигателя|[x]Общие сведения");
  });
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoMenus, ThePagesMenuAndTheWindowsMenu) {
  ClickNode("pages\\dvigatel\\momenty.htm");
  ui::TSkPopMenu* page = Menu("menu_page");
  QWidget* viewport = view_->Viewer()->Widget()->viewport();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40),
                          viewport->mapToGlobal(QPoint(40, 40)));
  QCoreApplication::sendEvent(viewport, &event);
  ASSERT_TRUE(page->isVisible());
  Screenshot(page, "menu_page");
  EXPECT_EQ(Captions(page),
            "Копировать|Выделить всё|-|Печать...|Предварительный просмотр|-|Поиск по книге...");
  EXPECT_EQ(page->ItemAt(1)->shortcut(), QKeySequence("Ctrl+A"));
  page->ItemAt(1)->trigger();  // select all
  page->hide();
  EXPECT_TRUE(view_->Viewer()->Selection().position != view_->Viewer()->Selection().anchor);
  // The window's menu comes from the main menu's script.
  auto* system = qobject_cast<ui::TSkPopMenu*>(main_->SkinForm().SystemMenu());
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system, main_->FMainStract->GetPopMenu("menu_window"));
  EXPECT_EQ(core::ToUtf8(system->ItemAt(0)->ItemAction), "form_mini");
  main_->SkinForm().PopupSystemMenu(main_->mapToGlobal(QPoint(4, 30)));
  EXPECT_TRUE(system->isVisible());
  Screenshot(system, "menu_window");
  system->hide();
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoMenus, TheMainWindowOpensWhereItWasLeft) {
  main_->setGeometry(60, 50, 700, 500);
  const QRect left = main_->geometry();
  search_.reset();
  main_.reset();
  main_ = std::make_unique<app::TfrmMain>();
  EXPECT_EQ(main_->geometry(), left);
  // Maximised when it was left maximised.
  main_->show();
  main_->SkinForm().SetWindowState(ui::TSkWindowState::kwsMaximized);
  main_.reset();
  main_ = std::make_unique<app::TfrmMain>();
  main_->show();
  EXPECT_EQ(main_->SkinForm().WindowState(), ui::TSkWindowState::kwsMaximized);
  EXPECT_EQ(main_->normalGeometry(), left);
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
