// The search window on small books made for the case: what the index list may hold (equal
// lines, pages sharing a title, a missing page, no list at all), and a search ended by closing
// the search window or the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>

#include "app/frm_main.h"
#include "app/frm_search.h"
#include "book_folder.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/native_path.h"
#include "platform/qt_text.h"
#include "search_window.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_progress_bar.h"
#include "ui/controls/sk_radio_button.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"

using namespace remont;
using core::operator""_cp;

namespace {

const char* const kShow =
    "[Show]\ntype=form\n"
    "[tree]\ntype=tree\nalign=left\nload=con.txt\naction=html_load*html_see*insert\n"
    "[html_see]\ntype=html\nalign=client\nlink_tree=tree\n";
const char* const kSearch =
    "[Search]\ntype=form\nwidth=400\nheight=300\n"
    "[top]\ntype=panel\nalign=top\nheight=80\n"
    "[edit_find]\ntype=edit_box\nmaster=top\naction=find_slovo\n"
    "[but_find]\ntype=button\nmaster=top\nleft=200\ncaption=Искать\naction=find_slovo\n"
    "[radio_all]\ntype=r_button\nmaster=top\ntop=30\ncheck=1\n"
    "[radio_chap]\ntype=r_button\nmaster=top\ntop=50\n"
    "[radio_curent]\ntype=r_button\nmaster=top\nleft=200\ntop=30\n"
    "[bottom]\ntype=panel\nalign=bottom\nheight=20\n"
    "[label_status]\ntype=label\nmaster=bottom\n"
    "[progress]\ntype=progress_bar\nmaster=bottom\nleft=200\n"
    "[panel_results]\ntype=panel\nalign=client\n"
    "[list_rez]\ntype=list_box\nmaster=panel_results\nalign=client\n";

class SearchBook : public ::testing::Test, protected test::SearchWindowDriver {
 protected:
  // Packs the scripts above with files and opens the main and search windows on them, the
  // search window shown.
  void Open(std::vector<std::pair<std::string, std::string>> files) {
    files.insert(files.begin(), {{"struct_main.txt", "[Main]\ntype=form\n"},
                                 {"struct_show.txt", kShow},
                                 {"struct_search.txt", kSearch},
                                 {"con.txt", "Ремень;p0.htm\r\n"}});  // a later one wins
    ASSERT_TRUE(folder_.Pack(files));
    main_ = std::make_unique<app::TfrmMain>();
    search_ = std::make_unique<app::TfrmSearch>(*main_);
    main_->SetSearchWindow(search_.get());
    // The events run after every page, so a click lands between two.
    search_->Search().FPollInterval = 0;
    main_->FShowStract->Activate();
    script_ = search_->Search().FSearchStract;
    ASSERT_NE(script_, nullptr);
    list_ = script_->GetListBox("list_rez");
    ASSERT_NE(list_, nullptr);
    core::RHelpAction goFind{"go_find"};
    main_->ShowAction(goFind);
  }
  void TearDown() override {
    search_.reset();
    main_.reset();
  }
  // Queues fire to run while the full-text search runs, once the third page is counted.
  void AtThirdPage(const std::function<void()>& fire) {
    auto* progress = script_->GetProgressBar("progress");
    QObject::connect(progress, &QProgressBar::valueChanged, progress, [this, fire](int value) {
      if (value == 3 && !fired_) {
        fired_ = true;
        QTimer::singleShot(0, fire);
      }
    });
  }
  // A book of count pages that all hold the word "ремень".
  static std::string ManyPages(int count, std::vector<std::pair<std::string, std::string>>& files) {
    std::string index;
    for (int i = 0; i < count; ++i) {
      const std::string name = "p" + std::to_string(i) + ".htm";
      files.emplace_back(name, "<p>Снимите ремень</p>");
      index += name + "#:#Страница " + std::to_string(i) + "\r\n";
    }
    return index;
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  std::unique_ptr<app::TfrmMain> main_;
  std::unique_ptr<app::TfrmSearch> search_;
  bool fired_ = false;
};

TEST_F(SearchBook, WhatTheIndexListHolds) {
  Open({{"file.ind",
         "a.htm#:#Стартер\r\n"
         "missing.htm#:#Пропавшая страница\r\n"
         "b.htm#:#Стартер\n"  // lines may end with LF or CR alone
         "A.HTM#:#СТАРТЕР\r"  // the first line again but for case
         "\r\n"
         "c.htm\r\n"                         // no title
         "d.htm#:#Генератор#:#ремень\r\n"},  // the title runs to the end of the line
        {"a.htm", "<p>Натяжение ремня: ремень прогибается на 10 мм</p>"},
        {"b.htm", "<p>Замените РЕМЕНЬ привода</p>"},
        {"c.htm", "<p>ремень</p>"},
        {"d.htm", "<p>генератор</p>"},
        {"con.txt", "Ремень;a.htm\r\nРемень;a.htm\r\nГенератор;d.htm\r\n"}});
  Search("Ремень");
  // The missing page was reported once, and the search went on past it.
  EXPECT_EQ(sink_.messages,
            std::vector<std::string>{core::FromUtf8("Не найден файл \r\nmissing.htm")});
  // Equal lines give one result; two pages with one title give two; c.htm has an empty title.
  // The list is read from its last line up, so of the two equal lines the later one stays.
  EXPECT_EQ(Titles(), (QStringList{"", "СТАРТЕР", "Стартер"}));
  EXPECT_EQ(search_->Search().FResults.Lines(),
            (std::vector<std::string>{"=c.htm", core::FromUtf8("СТАРТЕР=A.HTM"),
                                      core::FromUtf8("Стартер=b.htm")}));
  // Each of the two entries opens its own page.
  ui::TSkHtml* view = main_->FShowStract->GetHtml("html_see");
  for (int row : {2, 1}) {
    ClickResult(row);
    const std::string file = core::AnsiLowerCase(view->Viewer()->CurrentFile());
    EXPECT_TRUE(file.ends_with(row == 1 ? "\\a.htm" : "\\b.htm")) << file;
  }

  // The chapter scope lists each matching entry of the contents, the equal ones too.
  Search("ремень", "radio_chap");
  EXPECT_EQ(Titles(), (QStringList{"Ремень", "Ремень"}));
  EXPECT_EQ(sink_.messages.size(), 1u);
}

TEST_F(SearchBook, AnEmptyIndexListFindsNothingQuietly) {
  Open({{"file.ind", ""}, {"a.htm", "<p>ремень</p>"}});
  Search("ремень");
  EXPECT_EQ(Status(), "Текст не найден"_cp);
  EXPECT_TRUE(script_->GetControl("panel_results")->isHidden());
  EXPECT_TRUE(sink_.messages.empty());
  // A command of the window's script that nobody knows is shown as written.
  script_->RunAction("find_page*x");
  EXPECT_EQ(sink_.messages, std::vector<std::string>{"find_page*x"});
}

TEST_F(SearchBook, AMissingIndexListIsReportedAndFindsNothing) {
  Open({{"a.htm", "<p>ремень</p>"}});
  Search("ремень");
  EXPECT_EQ(sink_.messages,
            std::vector<std::string>{core::FromUtf8("Не найден файл \r\nfile.ind")});
  EXPECT_EQ(Status(), "Текст не найден"_cp);
  EXPECT_EQ(list_->count(), 0);
}

TEST_F(SearchBook, AListOfManyMissingPagesShowsAFewMessagesAndTheirNumber) {
  // A damaged list: 200 names the book lacks, garbage lines among them, and one real page.
  std::string index = "a.htm#:#Ремень\r\n";
  for (int i = 0; i < 200; ++i)
    index +=
        "gone" + std::to_string(i) + ".htm#:#X\r\n" + (i % 50 == 0 ? "#:#\r\n\x01\xff\r\n" : "");
  Open({{"file.ind", index}, {"a.htm", "<p>ремень</p>"}});
  Search("ремень");
  EXPECT_EQ(Titles(), QStringList{"Ремень"});
  // The list is read from its end: the messages name the last missing pages, then the rest are
  // counted once (the two garbage lines name pages the book lacks too).
  ASSERT_EQ(sink_.messages.size(), 6u);
  EXPECT_EQ(sink_.messages[0], core::FromUtf8("Не найден файл \r\ngone199.htm"));
  EXPECT_EQ(sink_.messages[5],
            core::FromUtf8("Не найдено в книге ещё страниц из списка file.ind: 199"));
  // The next search counts afresh.
  Search("ремень");
  EXPECT_EQ(sink_.messages.size(), 12u);
}

TEST_F(SearchBook, APageLyingLooseBesideTheBookIsSearchedLikeTheOthers) {
  folder_.Dir().Write("loose.htm", core::FromUtf8("<p>ремень</p>"));
  Open({{"file.ind", "a.htm#:#Ремень\r\nLOOSE.HTM#:#Отдельная\r\n"}, {"a.htm", "<p>ремень</p>"}});
  Search("ремень");
  EXPECT_EQ(Titles(), (QStringList{"Отдельная", "Ремень"}));
  EXPECT_TRUE(sink_.messages.empty());
}

// Page lists and page requests name files too: nothing outside the book is searched or shown,
// whatever lies there.
TEST_F(SearchBook, NamesLeavingTheBookAreMissingForTheSearchAndThePageRequest) {
  test::TempDir outside;
  outside.Write("secret.htm", core::FromUtf8("<html><body><p>ремень SECRET</p></body></html>"));
  const std::string absolute = platform::FromNativePath((outside.path() / "secret.htm").string());
  std::string climbing;
  for (char c : core::ProgramFolder())
    if (c == '\\') climbing += "..\\";
  climbing += absolute.substr(3);  // from the root down again, without "Z:\\"
  Open({{"file.ind", "a.htm#:#Ремень\r\n" + absolute + "#:#Абсолютный\r\n" + climbing +
                         "#:#Вверх\r\nfile:///" + absolute.substr(3) + "#:#Адрес\r\n"},
        {"a.htm", "<p>ремень</p>"}});
  Search("ремень");
  EXPECT_EQ(Titles(), QStringList{"Ремень"});
  EXPECT_EQ(sink_.messages.size(), 3u);

  sink_.messages.clear();
  std::vector<std::uint64_t> replies;
  for (const std::string& name : {absolute, climbing}) {
    main_->WMCopyData(0, name, 0, [&](std::uint64_t window) { replies.push_back(window); });
    ui::TSkHtml* view = main_->FShowStract->GetHtml("html_see");
    EXPECT_EQ(view->Viewer()->CurrentFile().find("secret"), std::string::npos);
  }
  EXPECT_TRUE(replies.empty());
  // Said in the one box of the requests' messages: the first, the second counted.
  EXPECT_NE(main_->RequestMessages().Box(), nullptr);
  EXPECT_EQ(main_->RequestMessages().Skipped(), 1);
}

TEST_F(SearchBook, ClosingTheSearchWindowStopsTheSearchAndKeepsItClosed) {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("file.ind", ManyPages(40, files));
  Open(files);
  AtThirdPage([this] { search_->close(); });
  Search("ремень");
  EXPECT_TRUE(fired_);
  EXPECT_FALSE(search_->Search().FSearching);
  EXPECT_FALSE(search_->isVisible());
  const std::size_t found = search_->Search().FResults.size();
  EXPECT_GE(found, 3u);
  EXPECT_LT(found, 40u);
  EXPECT_TRUE(script_->GetRadioButton("radio_chap")->isEnabled());
  // Opened again, the window lists what was found.
  core::RHelpAction goFind{"go_find"};
  main_->ShowAction(goFind);
  EXPECT_TRUE(search_->isVisible());
  EXPECT_EQ(static_cast<std::size_t>(list_->count()), found);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(SearchBook, ClosingTheProgramDuringASearchEndsItWithoutReadingFurther) {
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back("file.ind", ManyPages(40, files));
  Open(files);
  AtThirdPage([this] { main_->close(); });
  Search("ремень");
  EXPECT_TRUE(fired_);
  EXPECT_FALSE(search_->Search().FSearching);
  EXPECT_EQ(main_->FShowStract, nullptr);
  // The archive closed with the window: a page read after that would have been reported.
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
