// The demo book's actions driven as a reader drives them: into the book and back, the contents
// shown and hidden by a check box, the search, thesaurus, about and legend windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/frm_about.h"
#include "app/frm_main.h"
#include "app/frm_search.h"
#include "app/frm_tesaurus.h"
#include "app/frm_view_pic.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "demo_windows.h"
#include "platform/native_file_access.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_check_box.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/window/frm_form.h"
#include "ui/window/sk_notebook.h"

using namespace remont;
using core::operator""_cp;

namespace {

// The fixture adds nothing of its own: the main window, the search window, the message sink and
// the helpers used below all come from DemoWindows.
class DemoActions : public test::DemoWindows {};

TEST_F(DemoActions, IntoTheBookAndBackAndTheContentsCheckBox) {
  Click(main_->FMainStract, "but_electro");  // go_main//visible*contents*1
  EXPECT_EQ(main_->Pages()->PageIndex(), 1);
  Screenshot(main_.get(), "page_view_actions");
  QWidget* contents = main_->FShowStract->GetControl("contents");
  EXPECT_TRUE(contents->isVisible());
  Click(main_->FShowStract, "show_contents");  // visible*contents*0
  EXPECT_FALSE(contents->isVisible());
  Click(main_->FShowStract, "show_contents");
  EXPECT_TRUE(contents->isVisible());
  // F9 hides the page's title panel and shows it again where it was.
  QWidget* head = main_->FShowStract->GetControl("page_head");
  // The position is taken before the first F9 so that the second F9 can be checked to restore the
  // panel where it was, not just make it visible.
  const QPoint headAt = head->pos();
  // Keys go where the reader's keys go: to the focused control.
  auto press = [this](Qt::Key key) {
    // keyClick needs a target widget, so the main window itself takes the key when no control has
    // focus yet.
    QTest::keyClick(main_->focusWidget() ? main_->focusWidget() : main_.get(), key);
  };
  press(Qt::Key_F9);
  EXPECT_FALSE(head->isVisible());
  press(Qt::Key_F9);
  EXPECT_TRUE(head->isVisible());
  EXPECT_EQ(head->pos(), headAt);
  Click(main_->FShowStract, "but_menu");  // go_main_menu
  EXPECT_EQ(main_->Pages()->PageIndex(), 0);
  // The sink gathers every message box the actions raise; an empty list means none of the clicks
  // above reported a fault.
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoActions, SearchButtonOpensTheBookAndTheSearchWindow) {
  Click(main_->FMainStract, "but_search");  // go_main//go_find
  EXPECT_EQ(main_->Pages()->PageIndex(), 1);
  EXPECT_TRUE(search_->isVisible());
  // The search window is not modal, so the test checks it directly instead of going through
  // WithModalWindow.
  EXPECT_TRUE(search_->isModal() == false);
  EXPECT_EQ(search_->focusWidget(), search_->Search().FSearchStract->GetControl("edit_find"));
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoActions, AboutWindowFromTheMenuIsModalAndGoesWhenClosed) {
  // The first lambda opens the window and the second inspects it; after the call, the test expects
  // no TfrmAbout left among the main window's children.
  WithModalWindow([&] { Click(main_->FMainStract, "but_about"); },
                  [](QWidget* modal) {
                    EXPECT_NE(qobject_cast<app::TfrmAbout*>(modal), nullptr);
                    EXPECT_EQ(modal->windowTitle(), QString::fromUtf8("О программе"));
                  },
                  "but_close");
  EXPECT_TRUE(main_->findChildren<app::TfrmAbout*>().isEmpty());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoActions, LegendWindowHasAScriptOfItsOwn) {
  Click(main_->FMainStract, "but_engine");
  WithModalWindow([&] { Click(main_->FShowStract, "but_legend"); },  // form_show*struct_legend.txt
                  [](QWidget* modal) {
                    EXPECT_NE(qobject_cast<ui::TfrmFORM*>(modal), nullptr);
                    EXPECT_EQ(modal->windowTitle(), QString::fromUtf8("Условные обозначения"));
                    auto* items = modal->findChild<ui::TSkListBox*>("legend_items");
                    ASSERT_NE(items, nullptr);
                    // The six items come from the legend's own script, not from the main window's.
                    EXPECT_EQ(items->count(), 6);
                  },
                  "but_close");
  EXPECT_TRUE(main_->findChildren<ui::TfrmFORM*>().isEmpty());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoActions, ThesaurusWindowIsBuiltAnewEachTime) {
  Click(main_->FMainStract, "but_engine");
  // Two runs: the "x" typed in the first run would still be there in the second if the same
  // thesaurus window were shown again.
  for (int i = 0; i < 2; ++i) {
    WithModalWindow([&] { Click(main_->FShowStract, "but_tesaurus"); },
                    [i](QWidget* modal) {
                      EXPECT_NE(qobject_cast<app::TfrmTesaurus*>(modal), nullptr);
                      auto* edit = modal->findChild<QLineEdit*>("edit_find");
                      ASSERT_NE(edit, nullptr);
                      EXPECT_TRUE(edit->text().isEmpty()) << "nothing typed survives, run " << i;
                      // This marks the window so that a reused instance would fail the empty-text
                      // check on the next run.
                      edit->setText("x");
                    },
                    "but_tes_close");
  }
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DemoActions, APictureLinkOpensThePictureViewerCaptionedFromItsCapFile) {
  Click(main_->FMainStract, "but_engine");
  ui::TSkHtml* view = main_->FShowStract->GetHtml("html_see");
  ASSERT_NE(view, nullptr);
  // The page title is read before the picture link so that the same check after the viewer closes
  // proves the link did not replace the page.
  EXPECT_EQ(view->Viewer()->Title(), std::string("Руководство по ремонту"_cp));
  WithModalWindow(
      [&] {
        // Emitting anchorClicked directly stands for the reader's click on the link, without
        // finding the link's place on screen.
        emit ui::THtmlViewer::Of(view->Viewer())->anchorClicked(QUrl("../pictures/dvigatel.jpg"));
      },
      [](QWidget* modal) {
        auto* viewer = qobject_cast<app::TfrmViewPic*>(modal);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8("Рис. 1. Двигатель в разрезе"));
        // The viewer opens in pan mode, so a drag moves the picture.
        EXPECT_TRUE(viewer->HtmlView()->PanMode());
        EXPECT_FALSE(viewer->FullScreen());  // the picture fits the screen: a window around it
      },
      "butClose");
  // The title is unchanged after the viewer closes, so the picture link was handled by the viewer
  // alone.
  EXPECT_EQ(view->Viewer()->Title(), std::string("Руководство по ремонту"_cp));  // page stays
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
