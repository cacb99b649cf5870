// Pages written the Windows way, through the real renderer and real mouse clicks: links,
// pictures, style sheets and "$" actions named with backslashes, "..\", other letter case,
// Cyrillic and spaces; names that try to leave the book read nothing; "run" starts only the
// book's own programs; going back and forward with a linked checkable tree keeps the place.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "page_links.h"
#include "platform/native_path.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree_ex.h"
#include "ui/window/message_box.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace {

const char* const kScript =
    "[Main]\ntype=form\nwidth=720\nheight=420\n"
    "[H]\ntype=html\nleft=260\nwidth=440\nheight=400\n"
    "[T]\ntype=tree_ex\nwidth=250\nheight=400\nload=Soderzhanie.txt\naction=html_load*H\n"
    "link_html=H\n"
    "[C]\ntype=combo_box\ntop=-100\n";

// The contents, naming the pages as contents files do: relative to the program folder.
const char* const kContents =
    "Глава 1\n"
    "\tСтраница;Glava1\\Stranica.htm\n"
    "\tКириллица;Glava1\\Кириллица.htm\n"
    "\tКосые;Glava1\\Slash.htm\n"
    "Далее\n"
    "\tСледующая;Dalee\\Sled.htm\n"
    "\tЕщё одна;Дальше\\Следующая страница.htm\n";

std::string Filler(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "<p>строка " + std::to_string(i) + "</p>";
  return text;
}

// A page of the book: a style sheet, a picture, a link and a "$" action, each named as given.
std::string Page(const std::string& sheet, const std::string& picture, const std::string& link,
                 const std::string& action) {
  return "<html><head><title>Стр</title><link rel=\"stylesheet\" href=\"" + sheet +
         "\"></head><body><p class=\"red\">Красный</p><p class=\"blue\">Синий</p><p><img src=\"" +
         picture + "\"></p><p><a href=\"" + link + "\">ссылка</a></p><p><a href=\"" + action +
         "\">действие</a></p>" + Filler(60) + "</body></html>";
}

class BookPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Pack({
        {"struct_p.txt", kScript},
        {"soderzhanie.txt", kContents},
        {"glava1\\stranica.htm",
         Page("..\\Stili\\Osnova.CSS", "..\\Risunki\\Krasny.BMP", "..\\Dalee\\Sled.HTM#niz",
              "$html_load*H*..\\Дальше\\Следующая страница.htm")},
        {"glava1\\кириллица.htm",
         Page("..\\СТИЛИ\\Основа.css", "..\\Рисунки\\Схема Узла.PNG",
              "..\\Дальше\\Следующая%20страница.htm", "$html_load*H*..\\Dalee\\SLED.htm")},
        {"glava1\\slash.htm", Page("../stili/osnova.css", "./../risunki/KRASNY.bmp",
                                   "..//dalee/./sled.htm", "$html_load*H*Dalee\\Sled.htm")},
        {"dalee\\sled.htm", "<html><head><title>След</title></head><body>" + Filler(80) +
                                "<p><a name=\"niz\">Низ</a></p>" + Filler(80) + "</body></html>"},
        {"дальше\\следующая страница.htm",
         "<html><head><title>Дальше</title></head><body>дальше</body></html>"},
        {"stili\\osnova.css", "@import url(\"Dop\\Dop.CSS\");\n.red { color: #ff0000; }\n"},
        {"стили\\основа.css", "@import 'dop.css';\n.red { color: #ff0000; }\n"},
        {"стили\\dop.css", ".blue { color: #0000ff; }\n"},
        {"stili\\dop\\dop.css", ".blue { color: #0000ff; }\n"},
    }));
    // Pictures lie beside the archive, in other letter case than the pages name them.
    folder_.Dir().Write("Risunki/KRASNY.bmp", test::PictureBytes(30, 20, "BMP", Qt::red));
    folder_.Dir().Write("Рисунки/схема узла.png", test::PictureBytes(40, 24, "PNG", Qt::green));

    stract_ = std::make_unique<ui::TSkStract>(&form_, "struct_p.txt");
    stract_->Build();
    view_ = stract_->GetHtml("H");
    tree_ = stract_->GetTreeEx("T");
    ASSERT_NE(view_, nullptr);
    ASSERT_NE(tree_, nullptr);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }

  // Runs an action string as a control would, its failure shown as the program shows it.
  void Run(const std::string& action) {
    core::RHelpAction record;
    record.Action = action;
    ui::RunGuarded([&] { stract_->ExecuteAction(record); });
  }

  ui::THtmlViewer* Viewer() const { return ui::THtmlViewer::Of(view_->Viewer()); }
  std::string Shown() const { return core::ProgramRelativeName(view_->Viewer()->CurrentFile()); }
  std::string TreeLink() const { return tree_->SelectedLink(); }

  // The colour of the text of the block holding text (UTF-8).
  QColor ColourOf(const char* text) const {
    for (QTextBlock b = Viewer()->document()->begin(); b.isValid(); b = b.next())
      if (b.text() == QString::fromUtf8(text))
        return b.begin().fragment().charFormat().foreground().color();
    return {};
  }

  // The size of the first picture of the page, as the document reads it.
  QSize PictureSize() const {
    QTextDocument* doc = Viewer()->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
          const QUrl name(it.fragment().charFormat().toImageFormat().name());
          const QImage image = doc->resource(QTextDocument::ImageResource, name).value<QImage>();
          return (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
        }
    return {};
  }

  void ClickLink(const char* caption) {
    ASSERT_TRUE(test::ClickLink(Viewer(), QString::fromUtf8(caption))) << caption;
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::unique_ptr<ui::TSkStract> stract_;
  ui::TSkHtml* view_ = nullptr;
  ui::TSkTreeEx* tree_ = nullptr;
};

TEST_F(BookPaths, PagesWrittenTheWindowsWayReadAndLinkThroughTheRenderer) {
  struct TCase {
    const char* page;      // opened from the contents
    QSize picture;         // the page's picture as read
    const char* linkTo;    // where a click on its link goes
    const char* actionTo;  // where a click on its "$" link goes
  } cases[] = {
      {"Glava1\\Stranica.htm", {30, 20}, "dalee\\sled.htm", "Дальше\\Следующая страница.htm"},
      {"Glava1\\Кириллица.htm", {40, 24}, "Дальше\\Следующая страница.htm", "Dalee\\SLED.htm"},
      {"Glava1\\Slash.htm", {30, 20}, "dalee\\sled.htm", "Dalee\\Sled.htm"},
  };
  for (const TCase& c : cases) {
    const std::string page = core::FromUtf8(c.page);
    SCOPED_TRACE(c.page);
    tree_->GoToLink(page);
    ASSERT_TRUE(core::SameText(Shown(), page)) << Shown();
    // The sheet from another folder colours the text, the sheet it imports from its own folder
    // too; the picture is read in another letter case.
    EXPECT_EQ(ColourOf("Красный"), QColor(255, 0, 0));
    EXPECT_EQ(ColourOf("Синий"), QColor(0, 0, 255));
    EXPECT_EQ(PictureSize(), c.picture);

    ClickLink("ссылка");
    EXPECT_TRUE(core::SameText(Shown(), core::FromUtf8(c.linkTo))) << Shown();
    EXPECT_TRUE(core::SameText(TreeLink(), core::FromUtf8(c.linkTo))) << "the tree follows";

    tree_->GoToLink(page);
    ClickLink("действие");
    EXPECT_TRUE(core::SameText(Shown(), core::FromUtf8(c.actionTo))) << Shown();
    EXPECT_TRUE(core::SameText(TreeLink(), core::FromUtf8(c.actionTo)));
  }
  // The anchor of "..\Dalee\Sled.HTM#niz" scrolled the page down to it.
  tree_->GoToLink(core::FromUtf8("Glava1\\Stranica.htm"));
  ClickLink("ссылка");
  EXPECT_GT(Viewer()->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(sink_.messages.empty()) << sink_.messages.front();
}

TEST_F(BookPaths, BackAndForwardWithTheCheckableTreeKeepThePlace) {
  tree_->GoToLink("Dalee\\Sled.htm");
  QScrollBar* bar = Viewer()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  const int place = bar->value();
  ASSERT_GT(place, 0);
  tree_->GoToLink("Glava1\\Stranica.htm");
  ASSERT_EQ(Shown(), "Glava1\\Stranica.htm");

  Run("html_back*H");
  EXPECT_TRUE(core::SameText(Shown(), "dalee\\sled.htm"));
  EXPECT_TRUE(core::SameText(TreeLink(), "Dalee\\Sled.htm"));
  EXPECT_EQ(bar->value(), place) << "the tree's action must not load the page again";
  EXPECT_EQ(view_->Viewer()->HistoryFiles().size(), 2u);

  Run("html_forward*H");
  EXPECT_TRUE(core::SameText(Shown(), "Glava1\\Stranica.htm"));
  EXPECT_TRUE(core::SameText(TreeLink(), "Glava1\\Stranica.htm"));
  EXPECT_EQ(view_->Viewer()->HistoryIndex(), 0);
}

TEST_F(BookPaths, TheCheckableTreeHasNoExpandButtonsOnAnyLevel) {
  // Deeper branches have no button either: nothing is drawn where it would be, and a press
  // there selects the item (and so opens its page) without closing its open branch.
  ASSERT_TRUE(folder_.Pack({{"deep.txt", "A\n\tB\n\t\tC;Dalee\\Sled.htm\n\t\t\tD\n"},
                            {"dalee\\sled.htm", "<html><body>x</body></html>"}}));
  tree_->LoadContents("deep.txt");
  QTreeWidgetItem* a = tree_->topLevelItem(0);
  a->setExpanded(true);
  a->child(0)->setExpanded(true);
  QTreeWidgetItem* c = a->child(0)->child(0);
  c->setExpanded(true);
  const QRect row = tree_->visualItemRect(c);
  ASSERT_GT(row.x(), 10);
  const QImage shot = tree_->viewport()->grab().toImage();
  const QRect buttons(0, row.y(), row.x(), row.height());
  for (int x = buttons.left(); x <= buttons.right(); ++x)
    for (int y = buttons.top(); y <= buttons.bottom(); ++y)
      ASSERT_EQ(shot.pixel(x, y), shot.pixel(0, row.y())) << x << "," << y;
  QTest::mouseClick(tree_->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(row.x() - tree_->indentation() / 2, row.center().y()));
  EXPECT_EQ(tree_->currentItem(), c);
  EXPECT_TRUE(c->isExpanded());
  EXPECT_TRUE(core::SameText(Shown(), "dalee\\sled.htm"));
}

// A folder beside the book's, with what a hostile book would like to read or run.
class Outside {
 public:
  Outside() {
    dir_.Write("secret.htm", "<html><body>SECRET</body></html>");
    dir_.Write("secret.css", ".red { color: #00ff00; }");
    dir_.Write("secret.png", test::PictureBytes(50, 50));
    dir_.Write("list.txt", "one\ntwo\n");
  }
  std::string Book(const char* name) const {
    return platform::FromNativePath((dir_.path() / name).string());
  }
  // The name climbing from the program folder up to the root and down to the file.
  std::string Climbing(const char* name) const {
    std::string up;
    for (char c : core::ProgramFolder())
      if (c == '\\') up += "..\\";
    std::string native = dir_.path().string();
    for (char& c : native)
      if (c == '/') c = '\\';
    return up + native.substr(1) + "\\" + name;
  }
  std::string Native() const { return dir_.path().string(); }

 private:
  test::TempDir dir_;
};

TEST_F(BookPaths, NamesLeavingTheBookReadNothing) {
  Outside out;
  for (const std::string& file : {out.Book("secret.htm"), out.Climbing("secret.htm"),
                                  std::string("file://") + out.Native() + "/secret.htm"}) {
    SCOPED_TRACE(file);
    // An action naming the page, as a script or a page's "$" link would.
    sink_.messages.clear();
    Run("html_load*H*" + file);
    EXPECT_EQ(Viewer()->toPlainText().indexOf("SECRET"), -1);
    EXPECT_EQ(sink_.messages.size(), 1u);
  }
  // A list file outside the book fills no combo box.
  sink_.messages.clear();
  Run("combo_load*C*" + out.Climbing("list.txt"));
  EXPECT_EQ(stract_->GetComboBox("C")->count(), 0);
  EXPECT_EQ(sink_.messages.size(), 1u);

  // A page naming pictures and style sheets outside the book, and a picture relative to the
  // folder the program was started from: nothing is read, the page still shows.
  const QString startFolder = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(out.Native()));
  ASSERT_TRUE(folder_.Pack(
      {{"hostile.htm", "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"" +
                           out.Climbing("secret.css") +
                           "\"><link rel=\"stylesheet\" href=\"file://" + out.Native() +
                           "/secret.css\"></head><body><p class=\"red\">Красный</p>"
                           "<img src=\"" +
                           out.Book("secret.png") + "\"><img src=\"" + out.Climbing("secret.png") +
                           "\"><img src=\"file://" + out.Native() +
                           "/secret.png\"><img src=\"secret.png\">"
                           "<img src=\"http://127.0.0.1:9/secret.png\"></body></html>"}}));
  view_->LoadPage("hostile.htm");
  form_.grab();
  QDir::setCurrent(startFolder);
  EXPECT_NE(ColourOf("Красный"), QColor(0, 255, 0));
  QTextDocument* doc = Viewer()->document();
  int pictures = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) {
        ++pictures;
        const QUrl name(it.fragment().charFormat().toImageFormat().name());
        EXPECT_LE(doc->resource(QTextDocument::ImageResource, name).value<QImage>().width(), 1)
            << name.toString().toStdString();
      }
  EXPECT_EQ(pictures, 5);
}

TEST_F(BookPaths, RunStartsOnlyTheBooksOwnPrograms) {
  Outside out;
  const std::string marker = (folder_.Dir().path() / "ran").string();
  auto program = [&](const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\necho \"$1\" >> '" << marker << "'\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  };
  program(folder_.Dir().path() / "Tools" / "helper.sh");
  program(std::filesystem::path(out.Native()) / "evil.sh");

  Run("run*" + out.Book("evil.sh") + "*outside");
  Run("run*" + out.Climbing("evil.sh") + "*climbing");
  ASSERT_EQ(sink_.messages.size(), 2u);
  EXPECT_NE(sink_.messages[0].find(out.Book("evil.sh")), std::string::npos);
  Run("run*tools\\HELPER.sh*inside");
  QElapsedTimer timer;
  timer.start();
  while (!std::filesystem::exists(marker) && timer.elapsed() < 5000) QTest::qWait(20);
  QTest::qWait(200);
  EXPECT_EQ(test::ReadFile(marker), "inside\n");
}

}  // namespace
