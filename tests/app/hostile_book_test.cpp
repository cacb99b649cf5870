// Books that try to take the reader down: whatever their scripts do, the program neither
// crashes nor uses what it has freed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <random>
#include <string>

#include "app/frm_main.h"
#include "book_folder.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "ui/script/sk_stract.h"
#include "ui/window/message_box.h"

using namespace remont;
using core::operator""_cp;

namespace {

const char* const kMain = "[Main]\ntype=form\n[b]\ntype=button\naction=go_main\n";
const char* const kShow = "[Show]\ntype=form\naction={action}\n[tree]\ntype=tree\n";

std::string ShowScript(const std::string& action) {
  std::string script = kShow;
  script.replace(script.find("{action}"), 8, action);
  return script;
}

// A start action that closes the main window lets its script objects go while the string still
// runs: the rest of the string does not run, the window stays closed, nothing freed is used.
TEST(HostileBook, AStartActionClosingTheMainWindowEndsItsStringSafely) {
  for (const char* action :
       {"form_close*1//tree_next*tree", "form_close*1//go_main_menu", "form_close*1//form_close"}) {
    SCOPED_TRACE(action);
    test::BookFolder folder;
    test::RecordingSink sink;
    ASSERT_TRUE(folder.Pack({{"struct_main.txt", kMain}, {"struct_show.txt", ShowScript(action)}}));
    {
      app::TfrmMain main;
      EXPECT_TRUE(main.BookOpen());
      EXPECT_TRUE(main.Closed());
      EXPECT_EQ(main.FShowStract, nullptr);
      QTest::qWait(10);  // the event loop deletes what was let go
    }
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
  }
}

// The same from a control: a button of the main menu whose string closes the window and goes on.
TEST(HostileBook, AClickClosingTheMainWindowEndsItsStringSafely) {
  test::BookFolder folder;
  test::RecordingSink sink;
  ASSERT_TRUE(folder.Pack({{"struct_main.txt",
                            "[Main]\ntype=form\n[b]\ntype=button\n"
                            "action=form_close*1//click_but*b//go_main\n"},
                           {"struct_show.txt", ShowScript("nil")}}));
  app::TfrmMain main;
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  QWidget* button = main.FMainStract->GetControl("b");
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(main.Closed());
  QTest::qWait(10);
  EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
}

// A string longer than any script line is refused whole, with a message naming it.
TEST(HostileBook, AnOverlongActionStringIsRefused) {
  test::BookFolder folder;
  test::RecordingSink sink;
  ASSERT_TRUE(folder.Pack({{"struct_main.txt", kMain}, {"struct_show.txt", ShowScript("nil")}}));
  app::TfrmMain main;
  std::string action;
  while (action.size() <= ui::TSkStract::kMaxActionLength) action += "test*x//";
  EXPECT_FALSE(ui::RunGuarded([&] { main.FShowStract->RunAction(action); }));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_NE(sink.messages[0].find("65536"), std::string::npos);
}

// Random action strings run on the real main window, "form_close" among them: whatever the
// order, nothing freed is used (the sanitizer build runs this too) and a closed window runs
// nothing more.
TEST(HostileBook, RandomActionStringsOnTheMainWindow) {
  test::BookFolder folder;
  test::RecordingSink sink;
  ASSERT_TRUE(
      folder.Pack({{"struct_main.txt", kMain},
                   {"struct_show.txt",
                    "[Show]\ntype=form\nreg_dat=Software\\Remont\\Fuzz\n"
                    "[tree]\ntype=tree\nload=c.txt\naction=html_load*h*insert\n"
                    "[h]\ntype=html\n[fav]\ntype=pop_menu\nfavorite=true\nglob_action=nil\n"},
                   {"c.txt", "A;a.htm\n\tB;b.htm\nC;c.htm\n"},
                   {"a.htm", "<p>a <a href=\"b.htm\">b</a>"},
                   {"b.htm", "<p>b"},
                   {"c.htm", "<p>c"}}));
  test::TempConfigHome config;
  const char* const commands[] = {"form_close*1",
                                  "go_main",
                                  "go_main_menu",
                                  "tree_next*tree",
                                  "tree_prev*tree",
                                  "tree_back*tree",
                                  "tree_forward*tree",
                                  "tree_go*tree*b.htm",
                                  "tree_expand*tree",
                                  "tree_show_or_hide*tree",
                                  "tree_add_favorite*tree",
                                  "tree_del_favorite*tree",
                                  "html_load*h*a.htm",
                                  "html_load*h*none.htm",
                                  "html_back*h",
                                  "html_forward*h",
                                  "html_go_top*h",
                                  "html_sel_all*h",
                                  "html_copy*h",
                                  "html_go_history*h*1",
                                  "menu_del_favore*A",
                                  "visible*tree*0",
                                  "visible*tree*1",
                                  "enabled*h*0",
                                  "caption*b*x",
                                  "width*tree*50",
                                  "nil",
                                  "test*x",
                                  "form_maxi",
                                  "save_pos",
                                  "click_but*b",
                                  "unknown*q",
                                  "tree_next*missing",
                                  ""};
  std::mt19937 random(1812);
  for (int round = 0; round < 60; ++round) {
    app::TfrmMain main;
    main.show();
    for (int step = 0; step < 12 && !main.Closed(); ++step) {
      std::string action;
      const int count = std::uniform_int_distribution<int>(1, 5)(random);
      for (int i = 0; i < count; ++i) {
        if (i > 0) action += "//";
        action += commands[random() % std::size(commands)];
      }
      ui::TSkStract* stract = (random() % 2) ? main.FShowStract : main.FMainStract;
      ui::RunGuarded([&] { stract->RunAction(action); });
      QApplication::processEvents();
    }
    QApplication::processEvents();
    sink.messages.clear();
  }
}

}  // namespace
