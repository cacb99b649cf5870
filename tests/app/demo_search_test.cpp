// The search and thesaurus windows of the demo book, driven as a reader drives them: a word
// found across the book and a result opened with the word selected, the chapter and current-page
// scopes, a long search stopped with the button, and terms looked up in the glossary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "app/frm_main.h"
#include "app/frm_search.h"
#include "app/frm_tesaurus.h"
#include "core/cp1251.h"
#include "demo_windows.h"
#include "platform/qt_text.h"
#include "search_window.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_progress_bar.h"
#include "ui/controls/sk_radio_button.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree.h"

using namespace remont;
using core::operator""_cp;

namespace {

class DemoSearch : public test::DemoWindows, protected test::SearchWindowDriver {
 protected:
  void SetUp() override {
    test::DemoWindows::SetUp();
    Click(main_->FMainStract, "but_search");  // go_main//go_find
    script_ = search_->Search().FSearchStract;
    ASSERT_NE(script_, nullptr);
    list_ = script_->GetListBox("list_rez");
    ASSERT_NE(list_, nullptr);
    view_ = main_->FShowStract->GetHtml("html_see");
    ASSERT_NE(view_, nullptr);
  }
  QString Selected() { return ui::THtmlViewer::Of(view_->Viewer())->textCursor().selectedText(); }
  ui::TSkHtml* view_ = nullptr;
};

TEST_F(DemoSearch, AWordAcrossTheBookListsItsPagesAndOpensOneWithTheWordSelected) {
  EXPECT_FALSE(PanelShown());  // nothing found yet: the window is only the query
  Screenshot(search_.get(), "search_window");
  const int queryHeight = search_->height();
  EXPECT_FALSE(search_->Sizeable());

  Search("РЕГУЛЯТОР", "radio_all");  // capitals find the pages' lower case
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(Titles(), (QStringList{"Тормозная система. Гидропривод тормозов",
                                   "Электрооборудование. Генератор"}));
  EXPECT_TRUE(PanelShown());
  EXPECT_GT(search_->height(), queryHeight);  // the window grew by the results panel
  EXPECT_TRUE(search_->Sizeable());
  EXPECT_EQ(platform::FromQ(script_->GetButton("but_find")->text()), "Искать"_cp);
  Screenshot(search_.get(), "search_results");

  ClickResult(1);
  EXPECT_TRUE(view_->Viewer()->CurrentFile().ends_with("\\pages\\elektro\\generator.htm"));
  EXPECT_EQ(Selected().toLower(), QString::fromUtf8("регулятор"));
  EXPECT_EQ(main_->FShowStract->GetTree("tree")->SelectedLink(), "pages\\elektro\\generator.htm");
  Screenshot(main_.get(), "search_result_opened");

  // The unescaped ">" of the generator page is text too.
  Search("напряжение > 14,7");
  EXPECT_EQ(Titles(), QStringList{"Электрооборудование. Генератор"});

  // Two spaces typed never match: the panel goes and the window shrinks back.
  Search("момент  затяжки");
  EXPECT_EQ(Status(), "Текст не найден"_cp);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(search_->height(), queryHeight);
  EXPECT_FALSE(search_->Sizeable());

  Search("");
  EXPECT_EQ(Status(), "Введите текст"_cp);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoSearch, ADoubleClickClosesTheWindowAndTheResultsComeBackWithIt) {
  Search("сальник");
  ASSERT_GT(list_->count(), 1);
  const QStringList found = Titles();
  const QRect rect = list_->visualItemRect(list_->item(0));
  QTest::mouseDClick(list_->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_FALSE(search_->isVisible());
  EXPECT_FALSE(Selected().isEmpty());
  core::RHelpAction goFind{"go_find"};
  main_->ShowAction(goFind);
  EXPECT_TRUE(search_->isVisible());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Titles(), found);
}

TEST_F(DemoSearch, ChapterScopeListsEveryMatchingEntryAndCurrentPageScopeWalksThePage) {
  Search("регулировка", "radio_chap");
  // Seven entries of the contents hold the word; two of them are both called "Регулировка".
  EXPECT_EQ(list_->count(), 7);
  EXPECT_EQ(Titles().count("Регулировка"), 2);
  EXPECT_TRUE(PanelShown());

  // The page shown: each search selects the next occurrence, and after the last the first.
  // "картер" is on the torque page three times.
  view_->LoadPage("pages\\dvigatel\\momenty.htm");
  std::vector<int> places;
  for (int i = 0; i < 4; ++i) {
    Search("КАРТЕР", "radio_curent");
    EXPECT_EQ(Selected().toLower(), QString::fromUtf8("картер"));
    places.push_back(view_->Viewer()->Selection().position);
    EXPECT_FALSE(PanelShown());
  }
  EXPECT_LT(places[0], places[1]);
  EXPECT_LT(places[1], places[2]);
  EXPECT_EQ(places[3], places[0]);
  EXPECT_EQ(Status(), "");
  Search("карбюратор", "radio_curent");
  EXPECT_EQ(Status(), "Текст не найден"_cp);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoSearch, StopAfterAFewPagesListsWhatWasFoundSoFar) {
  // "е" is on every page. When the third page is counted a click on "Стоп" is queued; it
  // arrives while the search runs, as the reader's click does.
  search_->Search().FPollInterval = 0;  // events after every page: the click lands after the third
  auto* progress = script_->GetProgressBar("progress");
  auto* button = script_->GetButton("but_find");
  bool clicked = false;
  QString captionDuringSearch;
  QObject::connect(progress, &QProgressBar::valueChanged, progress, [&](int value) {
    if (value != 3 || clicked) return;
    clicked = true;
    QTimer::singleShot(0, button, [&] {
      captionDuringSearch = button->text();
      EXPECT_FALSE(script_->GetRadioButton("radio_chap")->isEnabled());
      QTest::mouseClick(button, Qt::LeftButton);
    });
  });
  Search("е");
  EXPECT_TRUE(clicked);
  EXPECT_EQ(captionDuringSearch, QString::fromUtf8("Стоп"));
  EXPECT_GE(list_->count(), 3);
  EXPECT_LT(list_->count(), 20);  // the book has 47 pages
  EXPECT_FALSE(search_->Search().FSearching);
  EXPECT_EQ(platform::FromQ(button->text()), "Искать"_cp);
  EXPECT_TRUE(script_->GetRadioButton("radio_chap")->isEnabled());
  EXPECT_EQ(progress->value(), 0);
  EXPECT_TRUE(PanelShown());
}

class DemoThesaurus : public test::DemoWindows {
 protected:
  // Opens the thesaurus, runs steps in it and closes it.
  void InThesaurus(const std::function<void(ui::TSkStract&)>& steps) {
    Click(main_->FMainStract, "but_engine");
    WithModalWindow([&] { Click(main_->FShowStract, "but_tesaurus"); },
                    [&](QWidget* modal) {
                      ASSERT_NE(qobject_cast<app::TfrmTesaurus*>(modal), nullptr);
                      ASSERT_NE(main_->FTesaurusStract, nullptr);
                      steps(*main_->FTesaurusStract);
                    },
                    "but_tes_close");
    EXPECT_EQ(main_->FTesaurusStract, nullptr);
  }
};

TEST_F(DemoThesaurus, FindsTermsFromTheTopAndGoesRoundIgnoringCase) {
  InThesaurus([&](ui::TSkStract& script) {
    auto* edit = script.GetEditBox("edit_find");
    auto* view = script.GetHtml("html_see");
    auto* status = script.GetLabel("label_status");
    // The edit box has the focus once the window is active; on a busy machine the window
    // system's activation may come a little after the window is shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000));
    auto find = [&](const char* term) {
      edit->setText(QString::fromUtf8(term));
      QTest::mouseClick(script.GetButton("but_tes_find"), Qt::LeftButton);
      EXPECT_EQ(QApplication::focusWidget(), edit) << term;
      return ui::THtmlViewer::Of(view->Viewer())->textCursor();
    };
    // The first search starts at the top: the first "сальник" is the term itself.
    QTextCursor first = find("САЛЬНИК");
    EXPECT_EQ(first.selectedText(), QString::fromUtf8("Сальник"));
    EXPECT_EQ(status->text(), "");
    // Further presses walk through its occurrences, then start at the top again.
    std::vector<int> places{first.position()};
    for (int i = 0; i < 3; ++i) places.push_back(find("сальник").position());
    EXPECT_LT(places[0], places[1]);
    EXPECT_LT(places[1], places[2]);
    EXPECT_EQ(places[3], places[0]);
    // A term on the page once is found again, in the same place, on every search.
    const int once = find("поликлиновым").position();
    EXPECT_EQ(find("Поликлиновым").position(), once);
    // An empty term and a missing one leave the selection where it was.
    find("");
    EXPECT_EQ(status->text(), QString::fromUtf8("Введите текст"));
    const QTextCursor missing = find("турбина");
    EXPECT_EQ(status->text(), QString::fromUtf8("Текст не найден"));
    EXPECT_EQ(missing.position(), once);
    find("стартер");
    EXPECT_EQ(status->text(), "");
    Screenshot(script.Window(), "thesaurus");
    script.RunAction("find_slovo");  // the search window's command is not the thesaurus's
  });
  EXPECT_EQ(sink_.messages, std::vector<std::string>{"find_slovo"});
}

}  // namespace
