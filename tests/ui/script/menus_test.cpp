// Popup menus on small scripts built into real windows offscreen: items from their sections,
// favorites in the menus and in the settings store, history menus of a page view and of a
// contents tree, "menu_show", the places a menu attaches to, and the window's saved place.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/hot_keys.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/qt_text.h"
#include "platform/registry.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

using namespace remont;
using core::operator""_cp;

namespace {

const char* const kKey = "Software\\Test\\Menus";

std::string PageText(const std::string& title) {
  return "<html><head><title>" + title + "</title></head><body><p>" + title + "</p></body></html>";
}

class Menus : public ::testing::Test {
 protected:
  // Packs the script (after a form section with "reg_dat", plus formKeys) and builds it into
  // form; the actions handed to the owner are kept.
  std::unique_ptr<ui::TSkStract> Build(ui::TSkForm& form, const std::string& sections,
                                       const std::string& formKeys = "") {
    EXPECT_TRUE(folder_.Pack(
        {{"struct_m.txt", "[Main]\ntype=form\nwidth=500\nheight=400\nreg_dat=" + std::string(kKey) +
                              "\n" + formKeys + sections},
         {"book.txt", "Двигатель;a.htm\n\tСнятие;b.htm\n\tУстановка;c.htm\n"},
         {"a.htm", PageText("Страница A")},
         {"b.htm", PageText("Страница B")},
         {"c.htm", PageText("Страница C")}}));
    auto stract = std::make_unique<ui::TSkStract>(&form, "struct_m.txt");
    stract->OnUnhandledAction = [this](core::RHelpAction& a) { owner_.push_back(a.Action); };
    stract->Build();
    return stract;
  }
  // Captions in UTF-8 joined by "|": "-" for a separator, "[x]" before a ticked item.
  static std::string Captions(const ui::TSkPopMenu* menu) {
    std::string out;
    for (int i = 0; i < menu->Count(); ++i) {
      const ui::TSkItem* item = menu->ItemAt(i);
      if (i > 0) out += "|";
      if (item->isSeparator()) {
        out += "-";
        continue;
      }
      if (item->isChecked()) out += "[x]";
      out += item->text().toStdString();
    }
    return out;
  }
  static std::string Actions(const ui::TSkPopMenu* menu) {
    std::string out;
    for (int i = 0; i < menu->Count(); ++i)
      out += (i ? "|" : "") + core::ToUtf8(menu->ItemAt(i)->ItemAction);
    return out;
  }
  static std::string Reg(int n) {
    return core::ToUtf8(
        platform::TRegistry::ReadString(kKey, "favorite_" + std::to_string(n), "-"));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const std::string& m : sink_.messages) out.push_back(core::ToUtf8(m));
    return out;
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::vector<std::string> owner_;
};

TEST_F(Menus, ItemsFromTheSection) {
  struct Case {
    const char* keys;
    const char* captions;
    const char* actions;
  };
  const Case cases[] = {
      // More captions than actions: the rest take the global action.
      {"caption=Один;Два;Три\naction=a1;a2\nglob_action=g", "Один|Два|Три", "a1|a2|g"},
      // A trailing ";" adds nothing; ";;" adds an item with an empty caption.
      {"caption=A;B;\naction=a;b", "A|B", "a|b"},
      {"caption=A;;B\naction=a;b;c", "A||B", "a|b|c"},
      // "-" is a separator line.
      {"caption=A;-;B\naction=a;;b\nglob_action=nil", "A|-|B", "a|nil|b"},
      // "check" ticks its item, and nothing outside the items; the last items follow.
      {"caption=A;B\naction=a;b\ncheck=1", "A|[x]B", "a|b"},
      {"caption=A;B\naction=a;b\ncheck=2", "A|B", "a|b"},
      {"caption=A\naction=a\nlast_caption=Z;Y\nlast_action=z\nglob_action=g\ncheck=2", "A|Z|[x]Y",
       "a|z|g"},
      // Captions shortened to fewer than ten characters: at the last space with "...", else cut.
      {"caption=Все болты двигателя;Генератор1;Стартер\naction=a;b;c\nlength=10",
       "Все...|Генератор|Стартер", "a|b|c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ui::TSkForm form;
    auto stract = Build(form, "[M]\ntype=pop_menu\n" + std::string(c.keys) + "\n");
    ui::TSkPopMenu* menu = stract->GetPopMenu("M");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(menu), c.captions);
    EXPECT_EQ(Actions(menu), c.actions);
    EXPECT_FALSE(menu->isVisible());
  }
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Menus, KeysAreShownAndRegisteredAndAClickSendsTheActionUnchanged) {
  auto stract = Build(form_,
                      "[M]\ntype=pop_menu\ncaption=Найти;Печать\naction=go_find*Двигатель и "
                      "КПП;owner_print\nkey=Ctrl+F;\n");
  ui::TSkPopMenu* menu = stract->GetPopMenu("M");
  EXPECT_EQ(menu->ItemAt(0)->shortcut(), QKeySequence("Ctrl+F"));
  EXPECT_TRUE(menu->ItemAt(1)->shortcut().isEmpty());
  const int entry = form_.HotKeys().Find(core::kScCtrl | 'F', form_.Pages()->PageIndex());
  ASSERT_GE(entry, 0);
  EXPECT_EQ(core::ToUtf8(form_.HotKeys().Action(entry)), "go_find*Двигатель и КПП");
  menu->ItemAt(0)->trigger();
  menu->ItemAt(1)->trigger();
  ASSERT_EQ(owner_.size(), 2u);
  EXPECT_EQ(core::ToUtf8(owner_[0]), "go_find*Двигатель и КПП");
  EXPECT_EQ(owner_[1], "owner_print");
}

TEST_F(Menus, SectionsThatCannotBuildAMenuSaySo) {
  struct Case {
    const char* sections;
    const char* formKeys;
    const char* action;
    const char* message;
  };
  const Case cases[] = {
      {"[M]\ntype=pop_menu\ncaption=A\nkey=Ctrl+F\n", "", "",
       "Для меню M надо указать все параметры:\r\nCaption, Action и можно Key"},
      {"[M]\ntype=pop_menu\ncaption=A\naction=a\n", "", "tree_add_favorite*T",
       "struct_m.txt\r\nAddFavorite. Укажите меню которое хранит избранное (favorite)"},
      {"[M]\ntype=pop_menu\nfavorite=1\ncaption=A\naction=a\n", "", "tree_add_favorite*T",
       "struct_m.txt\r\nM.AddFavorite. Пропишите в меню glob_action для работы избранного"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sections);
    sink_.messages.clear();
    ui::TSkForm form;
    auto stract = Build(form,
                        std::string(c.sections) +
                            "[H]\ntype=html\n[T]\ntype=tree\nload=book.txt\n"
                            "action=html_load*H*insert\n",
                        c.formKeys);
    stract->RunAction("tree_go*T*b.htm//" + std::string(c.action));
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  }
  // Favorites without "reg_dat": reading them says so, and so does writing them.
  sink_.messages.clear();
  ASSERT_TRUE(folder_.Pack(
      {{"struct_n.txt", "[Main]\ntype=form\n[F]\ntype=pop_menu\nfavorite=1\nglob_action=nil\n"}}));
  ui::TSkForm form;
  ui::TSkStract stract(&form, "struct_n.txt");
  stract.Build();
  // Favorites are kept in the menu all the same; each change says once that none is written.
  stract.Settings().AddFavorite("A=a.htm");
  stract.Settings().AddFavorite("B=b.htm");
  const std::string noKey = "struct_n.txt\r\nWriteReg. Укажите путь в реестре (reg_dat для form)";
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "struct_n.txt\r\nReadFavorite. Укажите путь в реестре (reg_dat для form)", noKey,
                noKey}));
  EXPECT_EQ(stract.GetPopMenu("F")->Count(), 2);
}

// A checkable tree's item is added as its caption and bare link: the menu's template loads it.
TEST_F(Menus, ACheckableTreesItemBecomesAFavorite) {
  auto stract = Build(form_,
                      "[Pages]\ntype=pop_menu\nfavorite=1\nglob_action=html_load*H*insert\n"
                      "[H]\ntype=html\nleft=200\nwidth=300\nheight=300\n"
                      "[X]\ntype=tree_ex\nwidth=190\nheight=300\nload=book.txt\n");
  ui::TSkPopMenu* pages = stract->GetPopMenu("Pages");
  stract->RunAction("treeex_go*X*c.htm//treeex_add_favorite*X");
  ASSERT_EQ(stract->Settings().Favorites().size(), 1u);
  EXPECT_EQ(core::ToUtf8(stract->Settings().Favorites()[0]), "Установка=c.htm");
  ASSERT_EQ(pages->Count(), 1);
  EXPECT_EQ(core::ToUtf8(pages->ItemAt(0)->ItemAction), "html_load*H*c.htm");
  pages->ItemAt(0)->trigger();
  EXPECT_EQ(core::ProgramRelativeName(stract->GetHtml("H")->Viewer()->CurrentFile()), "c.htm");
  // Nothing chosen: nothing added.
  ui::TSkForm other;
  auto fresh = Build(other,
                     "[Pages]\ntype=pop_menu\nfavorite=1\nglob_action=html_load*H*insert\n"
                     "[H]\ntype=html\n[X]\ntype=tree_ex\nload=book.txt\n");
  const std::size_t before = fresh->Settings().Favorites().size();
  fresh->RunAction("treeex_add_favorite*X");
  EXPECT_EQ(fresh->Settings().Favorites().size(), before);
}

// Two favorite menus: one whose items send the target itself ("nil"), one whose global action
// loads it into the page view; both have a main item before and a last item after the favorites.
const char* const kFavoriteScript =
    "[Fav]\ntype=pop_menu\nfavorite=1\nglob_action=nil\ncaption=Добавить;-\n"
    "action=tree_add_favorite*T;nil\nlast_caption=Удалить\nlast_action=tree_del_favorite*T\n"
    "[Pages]\ntype=pop_menu\nfavorite=1\nglob_action=html_load*H*insert\n"
    "[H]\ntype=html\nleft=200\nwidth=300\nheight=300\n"
    "[T]\ntype=tree\nwidth=190\nheight=300\nload=book.txt\naction=html_load*H*insert\n";

TEST_F(Menus, FavoritesInTheListAndInEveryFavoriteMenu) {
  auto stract = Build(form_, kFavoriteScript);
  ui::TSkPopMenu* fav = stract->GetPopMenu("Fav");
  ui::TSkPopMenu* pages = stract->GetPopMenu("Pages");
  // From the tree: caption and target (the node's link put into the tree's action).
  stract->RunAction("tree_go*T*b.htm//tree_add_favorite*T");
  EXPECT_EQ(Captions(fav), "Добавить|-|Снятие|Удалить");
  EXPECT_EQ(core::ToUtf8(fav->ItemAt(2)->ItemAction), "html_load*H*b.htm");
  EXPECT_EQ(core::ToUtf8(pages->ItemAt(0)->ItemAction), "html_load*H*html_load*H*b.htm");
  // A bare link suits the menu with a template: its item loads the page.
  stract->Settings().AddFavorite("Установка=c.htm"_cp.data());
  EXPECT_EQ(core::ToUtf8(pages->ItemAt(0)->ItemAction), "html_load*H*c.htm");
  pages->ItemAt(0)->trigger();
  EXPECT_EQ(core::ProgramRelativeName(stract->GetHtml("H")->Viewer()->CurrentFile()), "c.htm");
  // The same entry in another case changes nothing.
  stract->Settings().AddFavorite("УСТАНОВКА=C.HTM"_cp.data());
  EXPECT_EQ(stract->Settings().Favorites().size(), 2u);
  EXPECT_EQ(Captions(fav), "Добавить|-|Установка|Снятие|Удалить");
  // The same target under another caption: its item moves to the top and the earlier entry
  // leaves the list, so the list and the menus stay alike.
  stract->Settings().AddFavorite("Снятие двигателя=html_load*H*b.htm"_cp.data());
  EXPECT_EQ(Captions(fav), "Добавить|-|Снятие двигателя|Установка|Удалить");
  ASSERT_EQ(stract->Settings().Favorites().size(), 2u);
  EXPECT_EQ(core::ToUtf8(stract->Settings().Favorites()[1]), "Установка=c.htm");
  // Deleting by the selected node's target, and by the text of "menu_del_favore".
  stract->RunAction("tree_del_favorite*T");
  EXPECT_EQ(Captions(fav), "Добавить|-|Установка|Удалить");
  stract->RunAction("menu_del_favore*c.htm");
  EXPECT_EQ(Captions(fav), "Добавить|-|Удалить");
  EXPECT_EQ(pages->Count(), 0);
  EXPECT_TRUE(stract->Settings().Favorites().empty());

  // The 21st drops the oldest from the list and from every menu; the last item stays last.
  for (int i = 1; i <= 21; ++i)
    stract->Settings().AddFavorite(
        core::FromUtf8("Стр " + std::to_string(i) + "=p" + std::to_string(i) + ".htm"));
  ASSERT_EQ(stract->Settings().Favorites().size(), 20u);
  EXPECT_EQ(stract->Settings().Favorites().front(), "Стр 21=p21.htm"_cp);
  EXPECT_EQ(stract->Settings().Favorites().back(), "Стр 2=p2.htm"_cp);
  EXPECT_EQ(fav->Count(), 2 + 20 + 1);
  EXPECT_EQ(fav->ItemAt(2)->ItemName, "p21.htm");
  EXPECT_EQ(fav->ItemAt(21)->ItemName, "p2.htm");
  EXPECT_EQ(core::ToUtf8(platform::FromQ(fav->ItemAt(22)->text())), "Удалить");
  EXPECT_EQ(pages->Count(), 20);
  EXPECT_EQ(pages->ItemAt(19)->ItemName, "p2.htm");

  // A full list taking an earlier target under a new caption keeps its oldest entry, as the
  // menus do: list and menus hold the same twenty.
  stract->Settings().AddFavorite("Новое=p10.htm"_cp.data());
  auto sameAsTheList = [&] {
    const std::vector<std::string>& list = stract->Settings().Favorites();
    ASSERT_EQ(list.size(), 20u);
    ASSERT_EQ(fav->Count(), fav->MainCount + 20 + fav->TailCount);
    for (int i = 0; i < 20; ++i) {
      const std::string& entry = list[static_cast<std::size_t>(i)];
      EXPECT_EQ(fav->ItemAt(fav->MainCount + i)->ItemName, entry.substr(entry.find('=') + 1));
    }
  };
  sameAsTheList();
  EXPECT_EQ(stract->Settings().Favorites().back(), "Стр 2=p2.htm"_cp);
  // A favorite whose action is a fixed item's takes that item away; the fixed items left keep
  // their ends and the favorites stay between them.
  stract->Settings().AddFavorite("Своё=tree_add_favorite*T"_cp.data());
  EXPECT_EQ(fav->MainCount, 1);
  EXPECT_EQ(fav->ItemAt(1)->ItemName, "tree_add_favorite*T");
  EXPECT_EQ(core::ToUtf8(platform::FromQ(fav->ItemAt(fav->Count() - 1)->text())), "Удалить");
  sameAsTheList();
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Menus, FavoritesAreWrittenAtOnceAndReadBackNewestFirst) {
  {
    auto stract = Build(form_, kFavoriteScript);
    for (int i = 1; i <= 5; ++i)
      stract->Settings().AddFavorite(
          core::FromUtf8("Стр " + std::to_string(i) + "=p" + std::to_string(i) + ".htm"));
    // Written as they change: a program killed now keeps them.
    EXPECT_EQ(Reg(0), "Стр 5=p5.htm");
    EXPECT_EQ(Reg(4), "Стр 1=p1.htm");
  }
  ui::TSkForm form;
  auto stract = Build(form, kFavoriteScript);
  EXPECT_EQ(Captions(stract->GetPopMenu("Fav")),
            "Добавить|-|Стр 5|Стр 4|Стр 3|Стр 2|Стр 1|Удалить");
  stract->Settings().DeleteFavorite("p5.htm");
  stract->Settings().DeleteFavorite("p4.htm");
  EXPECT_EQ(Reg(3), "-");
  stract.reset();
  // Three left: favorite_3 and favorite_4 are gone, 0 to 2 stay.
  EXPECT_EQ(Reg(0), "Стр 3=p3.htm");
  EXPECT_EQ(Reg(2), "Стр 1=p1.htm");
  EXPECT_FALSE(platform::TRegistry::ValueExists(kKey, "favorite_3"));
  EXPECT_FALSE(platform::TRegistry::ValueExists(kKey, "favorite_4"));
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Menus, ASettingsFileThatCannotBeWrittenIsReportedOnce) {
  // The store's folder is taken by a file: nothing can be written there.
  test::TempConfigHome config;
  { std::ofstream(config.path() / "remont") << "not a folder"; }
  auto stract = Build(form_, kFavoriteScript);
  stract->Settings().AddFavorite("Один=a.htm"_cp.data());
  stract->Settings().AddFavorite("Два=b.htm"_cp.data());
  stract.reset();
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(Messages()[0].find("WriteReg. Не удаётся записать настройки"), std::string::npos);
}

TEST_F(Menus, HistoryMenusOfAPageView) {
  const std::string script =
      "[Back]\ntype=pop_menu\nhistory_back=H\nglob_action=nil\n"
      "[Fwd]\ntype=pop_menu\nhistory_prev=H\nglob_action=nil\n"
      "[Full]\ntype=pop_menu\nhistory_full=H\nglob_action=nil\ncaption=X\naction=x\n"
      "[H]\ntype=html\nwidth=300\nheight=300\n";
  struct Case {
    int stepsBack;
    const char* back;
    const char* forward;
  };
  const Case cases[] = {{0, "Страница B|Страница A", ""},
                        {1, "Страница A", "Страница C"},
                        {2, "", "Страница C|Страница B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepsBack);
    ui::TSkForm form;
    auto stract = Build(form, script);
    stract->RunAction("html_load*H*a.htm//html_load*H*b.htm//html_load*H*c.htm");
    for (int i = 0; i < c.stepsBack; ++i) stract->RunAction("html_back*H");
    ui::TSkPopMenu* back = stract->GetPopMenu("Back");
    ui::TSkPopMenu* forward = stract->GetPopMenu("Fwd");
    ui::TSkPopMenu* full = stract->GetPopMenu("Full");
    for (ui::TSkPopMenu* m : {back, forward, full}) stract->ShowHistoryMenu(m);
    EXPECT_EQ(Captions(back), c.back);
    EXPECT_EQ(Captions(forward), c.forward);
    // A full history lists a tree's entries only; its own items went with the clearing.
    EXPECT_EQ(full->Count(), 0);
    if (c.stepsBack == 2) {
      EXPECT_EQ(core::ToUtf8(forward->ItemAt(0)->ItemAction).rfind("html_go_history*H*0//nil*", 0),
                0u);
      forward->ItemAt(0)->trigger();  // back to C at once
      EXPECT_EQ(stract->GetHtml("H")->Viewer()->HistoryIndex(), 0);
    }
  }
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Menus, HistoryMenusOfATreeTickTheSelectedNode) {
  auto stract = Build(form_,
                      "[Back]\ntype=pop_menu\nhistory_back=T\nglob_action=nil\n"
                      "[Full]\ntype=pop_menu\nhistory_full=T\nglob_action=nil\n"
                      "[None]\ntype=pop_menu\nhistory_back=Nothing\nglob_action=nil\n"
                      "[T]\ntype=tree\nload=book.txt\naction=go*insert\n");
  stract->RunAction("tree_go*T*a.htm//tree_go*T*b.htm//tree_go*T*c.htm//tree_back*T");
  ui::TSkPopMenu* full = stract->GetPopMenu("Full");
  ui::TSkPopMenu* back = stract->GetPopMenu("Back");
  stract->ShowHistoryMenu(full);
  stract->ShowHistoryMenu(back);
  EXPECT_EQ(Captions(full), "Установка|[x]Снятие|Двигатель");
  EXPECT_EQ(Captions(back), "Двигатель");
  EXPECT_EQ(core::ToUtf8(back->ItemAt(0)->ItemAction), "tree_go_history*T*2");
  back->ItemAt(0)->trigger();
  stract->ShowHistoryMenu(full);
  EXPECT_EQ(Captions(full), "Установка|Снятие|[x]Двигатель");
  // A source that is no view or tree leaves the menu empty, silently.
  ui::TSkPopMenu* none = stract->GetPopMenu("None");
  stract->ShowHistoryMenu(none);
  EXPECT_EQ(none->Count(), 0);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Menus, MenuShowDropsTheMenuUnderItsButton) {
  auto stract = Build(form_,
                      "[M]\ntype=pop_menu\ncaption=A;B\naction=a;b\n"
                      "[Btn]\ntype=sp_button\nleft=100\ntop=50\nwidth=60\nheight=30\n"
                      "action=menu_show*M\n");
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  ui::TSkPopMenu* menu = stract->GetPopMenu("M");
  QWidget* button = stract->GetControl("Btn");
  const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
  // Clicked, and from a hot key that names the button (all numbers zero).
  for (const char* how : {"click", "named"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "click")
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    else
      stract->RunAction("menu_show*M*Btn");
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), under);
    menu->hide();
  }
  // No such button: the message, and the menu still pops up.
  stract->RunAction("menu_show*M*Nope");
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  EXPECT_EQ(Messages(), std::vector<std::string>{"menu_show. Не найден контрол Nope"});
}

TEST_F(Menus, AttachedAsSystemMenuDropDownMenuAndContextMenu) {
  auto stract = Build(form_,
                      "[Sys]\ntype=pop_menu\nmenu_system=1\ncaption=Закрыть\naction=form_close\n"
                      "[Ctx]\ntype=pop_menu\ncaption=Копировать\naction=html_copy*H\nskin=Dark\n"
                      "[Btn]\ntype=sp_button\nmenu=Ctx\n"
                      "[H]\ntype=html\ntop=40\nwidth=300\nheight=200\nmenu=Ctx\n");
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  ui::TSkPopMenu* ctx = stract->GetPopMenu("Ctx");
  EXPECT_EQ(form_.SkinForm().SystemMenu(), stract->GetPopMenu("Sys"));
  EXPECT_EQ(stract->GetSpeedButton("Btn")->menu(), ctx);
  EXPECT_EQ(ctx->property("skin").toString(), "Dark");
  QWidget* viewport = stract->GetHtml("H")->Viewer()->Widget()->viewport();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                          viewport->mapToGlobal(QPoint(10, 10)));
  QCoreApplication::sendEvent(viewport, &event);
  EXPECT_TRUE(ctx->isVisible());
  ctx->hide();

  // "menu_system=0" gives the window its own menu back.
  ui::TSkForm form;
  auto other = Build(form, "[Sys]\ntype=pop_menu\nmenu_system=0\ncaption=A\naction=a\n");
  EXPECT_EQ(form.SkinForm().SystemMenu(), form.SystemMenu());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Menus, TheWindowPlaceIsSavedAndRestoredOnAScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  {
    ui::TSkForm form;
    auto stract = Build(form, "", "save_pos=1\n");
    form.setGeometry(area.x() + 30, area.y() + 20, 420, 310);
  }
  EXPECT_EQ(platform::TRegistry::ReadString(kKey, "pos_TSkForm"),
            std::to_string(area.y() + 20) + ";" + std::to_string(area.x() + 30) + ";420;310;0");
  struct Case {
    const char* value;
    QRect expected;  // empty: left where the form keys put it
    bool maximized;
    const char* message;
  };
  const Case cases[] = {
      {"40;50;400;300;0", QRect(50, 40, 400, 300), false, nullptr},
      // A screen that is gone: back onto the one there is, no larger than it.
      {"-5000;9000;400;300;0", QRect(area.right() - 399, area.top(), 400, 300), false, nullptr},
      {"0;0;90000;90000;0", area, false, nullptr},
      {"2147483647;2147483647;2147483647;2147483647;0", area, false, nullptr},
      {"40;50;400;300;1", QRect(50, 40, 400, 300), true, nullptr},
      {"40;50;400", QRect(), false, nullptr},
      {"верх;50;400;300;0", QRect(), false,
       "struct_m.txt\r\nReadPosition. Неверное положение окна в pos_TSkForm: верх;50;400;300;0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    sink_.messages.clear();
    platform::TRegistry::WriteString(kKey, "pos_TSkForm", core::FromUtf8(c.value));
    ui::TSkForm form;
    auto stract = Build(form, "", "save_pos=1\n");
    if (c.expected.isEmpty()) {
      EXPECT_EQ(form.geometry().size(), QSize(500, 400));
    } else if (c.maximized) {
      EXPECT_EQ(form.SkinForm().WindowState(), ui::TSkWindowState::kwsMaximized);
    } else {
      EXPECT_EQ(form.geometry(), c.expected);
    }
    EXPECT_EQ(Messages(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

}  // namespace
