// The data views built from small scripts: the picture strip driven with the mouse, keys and
// its buttons; the HTML table; the grid with its colours and print-out; the bar diagram.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextDocument>
#include <memory>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "page_links.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_label.h"
#include "ui/script/sk_stract.h"
#include "ui/views/diagram.h"
#include "ui/views/html_grid.h"
#include "ui/views/html_print.h"
#include "ui/views/html_renderer.h"
#include "ui/views/html_viewer.h"
#include "ui/views/list_img.h"
#include "ui/views/printer.h"
#include "ui/views/sk_grid.h"
#include "ui/views/sk_html.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace {

// Each test calls Build once with its own script, so one fixture holds one book; actions_ receives
// what the built controls send and no script section handles, and the tests expect sink_ to stay
// empty except where a missing file is meant to be reported.
class DataViews : public ::testing::Test {
 protected:
  // Packs the script (after a form section) and builds it; the actions the controls send are
  // recorded. Pictures and data files are written beside the book.
  std::unique_ptr<ui::TSkStract> Build(
      const std::string& sections, std::vector<std::pair<std::string, std::string>> files = {}) {
    // Every script is given the same 640 x 480 Main form ahead of its sections; files is taken by
    // value, so adding the script file leaves the caller's list as it was.
    files.emplace_back("struct_d.txt", "[Main]\ntype=form\nwidth=640\nheight=480\n" + sections);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void, and Build returns the built script.
    EXPECT_TRUE(folder_.Pack(files));
    // All ten pictures are written beside the book on every build, whether or not the script names
    // them: the strip lists name the t and b pictures, and the arrow keys name next, prev and
    // their "_off" forms.
    for (const char* picture :
         {"t1", "t2", "t3", "b1", "b2", "b3", "next", "next_off", "prev", "prev_off"})
      folder_.Dir().Write(std::string("pics/") + picture + ".png", test::PictureBytes(48, 48));
    auto stract = std::make_unique<ui::TSkStract>(&form_, "struct_d.txt");
    // The hook is set before Build, so an action sent while the controls are being built is
    // recorded as well.
    stract->OnUnhandledAction = [this](core::RHelpAction& a) { actions_.push_back(a.Action); };
    stract->Build();
    // The window is shown and exposed before any test clicks, hovers or grabs, because those work
    // on a mapped viewport.
    form_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    return stract;
  }
  // The full, lower-cased name the strip gives a picture of the book.
  static std::string Target(const char* name) {
    // For example, "b2" becomes ProgramPath("pics\\b2.png") in lower case. The strip reports its
    // choices in this form, so the tests compare against it and not against the names in the list.
    return core::AnsiLowerCase(core::ProgramPath(std::string("pics\\") + name + ".png"));
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  // The Action strings of unhandled actions, in the order they were dispatched.
  std::vector<std::string> actions_;
};

// Three entries, each written as thumbnail=target, optionally followed by ";" and a hint. The
// second entry has no hint; the third carries the hint the hover check expects.
const char* const kStripList =
    "pics\\t1.png=pics\\b1.png;Генератор\npics\\t2.png=pics\\b2.png\npics\\t3.png=pics\\b3.png;"
    "Стартер\n";

// The two buttons carry actions of their own ("test*..."). The strip takes them over through
// prev_button and next_button, and the end of the test checks that no "test*" action was ever
// sent.
TEST_F(DataViews, TheStripChoosesWithTheMouseTheKeysAndItsButtons) {
  auto stract = Build(
      "[B_prev]\ntype=button\nleft=0\ntop=200\naction=test*prev\n"
      "[B_next]\ntype=button\nleft=100\ntop=200\naction=test*next\n"
      "[S]\ntype=list_img\nwidth=600\nheight=80\naction=show*Big\nprev_button=B_prev\n"
      "next_button=B_next\nprev_gif=pics\\prev.png*pics\\prev_off.png\n"
      "next_gif=pics\\next.png*pics\\next_off.png\nload=list.txt\n",
      {{"list.txt", kStripList}});
  // GetControl returns a base pointer; qobject_cast yields null if S was built as some other type,
  // and the ASSERT stops the test there.
  auto* strip = qobject_cast<ui::TListImg*>(stract->GetControl("S"));
  ASSERT_NE(strip, nullptr);
  auto* viewer = ui::THtmlViewer::Of(strip->View()->Viewer());
  ASSERT_EQ(strip->Entries().size(), 3u);
  EXPECT_EQ(strip->CurrentName, "") << "nothing chosen after loading";

  // A click on the second thumbnail chooses it and sends the strip's action with its target.
  ASSERT_TRUE(test::ClickLinkTo(viewer, QString::fromStdString(Target("b2"))));
  // The index is zero-based, so the second thumbnail is 1.
  EXPECT_EQ(strip->CurrentName, Target("b2"));
  EXPECT_EQ(strip->CurrentIndex, 1);
  ASSERT_EQ(actions_.size(), 1u);
  // The strip's own action, "show*Big", is sent with "*" and the chosen target appended.
  EXPECT_EQ(actions_[0], "show*Big*" + Target("b2"));
  EXPECT_FALSE(viewer->toHtml().contains(QString::fromStdString("href=\"" + Target("b2"))))
      << "the chosen thumbnail is framed, not linked";

  // The keys and the taken-over buttons step; the buttons' own actions no longer run.
  QTest::keyClick(viewer, Qt::Key_Right);
  // Right steps from index 1 to 2, the last entry, so next is disabled while prev stays enabled.
  EXPECT_EQ(strip->CurrentName, Target("b3"));
  auto* next = stract->GetButton("B_next");
  auto* prev = stract->GetButton("B_prev");
  EXPECT_FALSE(next->isEnabled());
  EXPECT_TRUE(prev->isEnabled());
  // Two clicks step 2 to 1 to 0, so both clicks reached the strip rather than the buttons' own
  // actions.
  QTest::mouseClick(prev, Qt::LeftButton);
  QTest::mouseClick(prev, Qt::LeftButton);
  EXPECT_EQ(strip->CurrentIndex, 0);
  EXPECT_FALSE(prev->isEnabled());
  // At the first entry the arrow shows its end picture; "prev" keeps the entry and sends it
  // again.
  EXPECT_TRUE(viewer->toHtml().contains("prev_off.png"));
  // At index 0 the prev arrow is drawn with no "$prev" link, so there is nothing to click and
  // ClickLinkTo returns false.
  EXPECT_FALSE(test::ClickLinkTo(viewer, "$prev"));
  core::RHelpAction record;
  record.Action = "prev";
  // A "prev" at the first entry leaves the index at 0 but sends the action again with b1's target.
  strip->ActivateEntry(record);
  EXPECT_EQ(strip->CurrentIndex, 0);
  EXPECT_EQ(actions_.back(), "show*Big*" + Target("b1"));
  // From the second entry the arrow is a link again, and a click on it steps back.
  QTest::keyClick(viewer, Qt::Key_Right);
  // Back at index 1, the arrow is a "$prev" link once more.
  ASSERT_TRUE(test::ClickLinkTo(viewer, "$prev"));
  EXPECT_EQ(strip->CurrentIndex, 0);
  // rfind with position 0 finds "test*" only as a prefix, so npos means no recorded action starts
  // with it.
  for (const std::string& a : actions_) EXPECT_EQ(a.rfind("test*", 0), std::string::npos) << a;

  // Hovering a thumbnail shows its hint and the zoom cursor.
  ASSERT_TRUE(test::HoverLinkTo(viewer, QString::fromStdString(Target("b3"))));
  // Hovered gives the target of the thumbnail under the mouse, and the tooltip is that entry's
  // hint.
  EXPECT_EQ(strip->Hovered(), QString::fromStdString(Target("b3")));
  EXPECT_EQ(viewer->viewport()->toolTip(), QString::fromUtf8("Стартер"));
  EXPECT_TRUE(sink_.messages.empty());
}

// Entries 0 and 2 share the target b1. The key steps are checked index by index from 2 down to 0
// and back up, so a step that went by target instead of position would not reach every entry.
TEST_F(DataViews, StepsReachEveryEntryWhereTargetsRepeat) {
  auto stract = Build("[S]\ntype=list_img\nwidth=600\nheight=80\nload=list.txt\n",
                      {{"list.txt",
                        "pics\\t1.png=pics\\b1.png\npics\\t2.png=pics\\b2.png\n"
                        "pics\\t3.png=pics\\b1.png\n"}});
  auto* strip = qobject_cast<ui::TListImg*>(stract->GetControl("S"));
  auto* viewer = ui::THtmlViewer::Of(strip->View()->Viewer());
  // The walk starts at the last entry, whose target is the same as the first one's.
  strip->SelectByIndex(2);
  for (int expected : {1, 0}) {
    QTest::keyClick(viewer, Qt::Key_Left);
    EXPECT_EQ(strip->CurrentIndex, expected);
  }
  for (int expected : {1, 2}) {
    QTest::keyClick(viewer, Qt::Key_Right);
    EXPECT_EQ(strip->CurrentIndex, expected);
  }
}

// The script has no action key: the click still chooses b1, but nothing reaches the unhandled
// hook.
TEST_F(DataViews, AStripWithoutAnActionSendsNothing) {
  auto stract = Build("[S]\ntype=list_img\nwidth=600\nheight=80\nload=list.txt\n",
                      {{"list.txt", kStripList}});
  auto* strip = qobject_cast<ui::TListImg*>(stract->GetControl("S"));
  ASSERT_TRUE(test::ClickLinkTo(ui::THtmlViewer::Of(strip->View()->Viewer()),
                                QString::fromStdString(Target("b1"))));
  EXPECT_EQ(strip->CurrentName, Target("b1"));
  EXPECT_TRUE(actions_.empty());
}

// "2#3#" opens the file and six cells follow, read as 2 rows of 3. The header row is Узел, Момент
// and Зазор; the data row holds the other three cells.
TEST_F(DataViews, TheHtmlTableRendersOnceWithAllItsKeys) {
  auto stract = Build(
      "[T]\ntype=html_grid\nwidth=400\nheight=200\ncolor_line=0\nload=table.txt\n"
      "width_one_row=120\nwidth_row=80\ncenter=1\nfont_size=9\n",
      {{"table.txt", "2#3#\nУзел\nМомент, Н·м\nЗазор, мм\nГоловка блока\n85\n0,15\n"}});
  auto* table = qobject_cast<ui::TskHtmlGrid*>(stract->GetControl("T"));
  ASSERT_NE(table, nullptr);
  // The rendered document's plain text must hold the cells of both the header row and the data
  // row.
  const QString text = ui::THtmlViewer::Of(table->Viewer())->document()->toPlainText();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Головка блока"))) << text.toStdString();
  EXPECT_TRUE(text.contains("0,15"));
  const std::vector<std::string>& lines = table->Table.BuildTable();
  // The first column is 120 and the other two are 80 each, giving 280. Both keys come after "load"
  // in the script and still apply.
  EXPECT_EQ(lines[0].rfind("<table width=\"280\" ", 0), 0u);  // 120 + 2 x 80, set after "load"
  EXPECT_EQ(lines[3], "<td Width=\"80\" bgcolor=\"#FFFFFF\">" + std::string("Момент, Н·м"_cp) +
                          "</td>");  // striped by cells
  // font_size=9 reaches the viewer's base font.
  EXPECT_EQ(table->Viewer()->BaseFont().pointSize(), 9);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DataViews, TheGridShowsItsTableInItsColoursAndPrintsIt) {
  // The default printer is swapped before Build and restored after printing, so this test does not
  // depend on the machine it runs on.
  ui::OverrideDefaultPrinter("PDF");
  // "3#4#" is read as 3 rows of 4 cells. Шкив's price is an empty line, and it still counts as a
  // cell, which keeps Ремень's row aligned.
  auto stract = Build(
      "[G]\ntype=grid\nwidth=500\nheight=200\ncolor_fix=#FF0000\ncolor_even=#FFFFFF\n"
      "color_noteven=#E0E0E0\ndraw_line=1\nwidth_fix=120\nwidth_cell=70\nprint_column=2\n"
      "load=parts.txt\n",
      {{"parts.txt",
        "3#4#\nДеталь\nНомер\nКол.\nЦена\nШкив\n2101-1\n1\n\nРемень\n2101-2\n1\n"
        "300\n"}});
  auto* grid = stract->GetGrid("G");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->columnCount(), 4);
  EXPECT_EQ(grid->CellText(1, 0), std::string("Шкив"_cp));
  // width_fix sets the first, fixed column; width_cell sets each of the others.
  EXPECT_EQ(grid->columnWidth(0), 120);
  EXPECT_EQ(grid->columnWidth(2), 70);
  // The fixed cells are painted red, the data rows striped.
  const QImage shot = grid->viewport()->grab().toImage();
  // Each sample is taken one pixel inside the cell's top-left corner, stepping off the grid line
  // that draw_line=1 draws. Row 0 is fixed and so red; row 1 takes color_noteven.
  EXPECT_EQ(QColor(shot.pixel(grid->visualItemRect(grid->item(0, 1)).topLeft() + QPoint(1, 1))),
            QColor(255, 0, 0));
  EXPECT_EQ(QColor(shot.pixel(grid->visualItemRect(grid->item(1, 2)).topLeft() + QPoint(1, 1))),
            QColor(0xE0, 0xE0, 0xE0));

  QString printed;
  // The preview hook hands over the renderer instead of opening a window, and the printed HTML is
  // captured from it. The hook is cleared right after, so later tests do not call into this
  // lambda.
  ui::PrintPreviewWindow = [&](QWidget*, ui::THtmlRenderer* viewer) {
    printed = ui::THtmlViewer::Of(viewer)->toHtml();
  };
  stract->RunAction("grid_print*G");
  ui::PrintPreviewWindow = nullptr;
  ui::OverrideDefaultPrinter(std::nullopt);
  // With print_column=2, the three data columns are split into tables of two, and 3 over 2 rounds
  // up to 2 tables.
  EXPECT_EQ(printed.count("<table"), 2) << "three data columns, two a table";
  EXPECT_TRUE(printed.contains(QString::fromUtf8("Ремень")));
  // The fixed cells' red is carried into the print-out.
  EXPECT_TRUE(printed.contains("#ff0000", Qt::CaseInsensitive));
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DataViews, TheDiagramScalesItsBandsAgainstOneMaximum) {
  // The data file is written beside the book before Build, because "load" reads it while the
  // script is being built.
  folder_.Dir().Write("data/iznos.txt", "a=50\nb=100\nc=0\n");
  auto stract = Build(
      "[D]\ntype=diagram\nwidth=300\nmax=500\nload=data\\iznos.txt\nheight_line=30\n"
      "font_caption=Arial*9*#000000\n[After]\ntype=label\ncaption=x\n");
  auto* diagram = qobject_cast<ui::TskDiagram*>(stract->GetControl("D"));
  ASSERT_NE(diagram, nullptr);
  ASSERT_EQ(diagram->Bars.size(), 3u);
  // The file's largest value, 100, becomes the maximum in place of the script's 500.
  EXPECT_DOUBLE_EQ(diagram->MaxValue, 100) << "a \"max\" before \"load\" is lost";
  // When "load" ran, the line height was still 20, so three lines gave 3 x 20 = 60.
  EXPECT_EQ(diagram->height(), 60) << "three lines at the height of 20 the load knew";
  for (ui::TPoloska* bar : diagram->Bars) {
    EXPECT_EQ(bar->height(), 30) << "\"height_line\" after \"load\" reaches every band";
    EXPECT_EQ(bar->width(), 300);
    EXPECT_EQ(bar->CaptionFont->font.family(), "Arial");
  }
  // Each band is placed one line of 30 below the one before it.
  EXPECT_EQ(diagram->Bars[0]->y(), 0);
  EXPECT_EQ(diagram->Bars[1]->y(), 30);
  diagram->Bars[0]->LayoutBar(300, 20);
  diagram->Bars[1]->LayoutBar(300, 20);
  // At width 300, b, which is at the maximum of 100, reaches 296, and a, at 50, reaches half of
  // that, 148. c at 0 gets no share.
  EXPECT_EQ(diagram->Bars[0]->BarRect.right, 148);
  EXPECT_EQ(diagram->Bars[1]->BarRect.right, 296);
  EXPECT_EQ(diagram->Bars[0]->Caption, "a");
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DataViews, AMissingDiagramFileIsReportedAndTheWindowIsBuilt) {
  auto stract = Build(
      "[D]\ntype=diagram\nload=data\\none.txt\n[E]\ntype=diagram\nload=..\\..\\etc\\passwd\n"
      "[After]\ntype=label\ncaption=x\n");
  // Both files are reported as not found, under the names exactly as the script wrote them: the
  // missing one and the one climbing out of the book.
  EXPECT_EQ(sink_.messages,
            (std::vector<std::string>{"Не найден файл data\\none.txt"_cp.data(),
                                      "Не найден файл ..\\..\\etc\\passwd"_cp.data()}));
  EXPECT_TRUE(qobject_cast<ui::TskDiagram*>(stract->GetControl("D"))->Bars.empty());
  // The failed loads do not stop the build: the section after them still exists.
  EXPECT_NE(stract->GetControl("After"), nullptr);
}

}  // namespace
