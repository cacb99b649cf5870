// The print preview driven in the demo book as a reader drives it, one behaviour a test: opened
// from the page view's button with the printer check, its zoom list, page buttons, two pages,
// fits, mouse zoom and print zoom, orientation, page numbers, the go-to-page dialog and printing;
// closed with the printer upright again; opened from the picture viewer and for a picture
// another program sends; the status window's "Отмена".
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <functional>

#include "app/frm_main.h"
#include "app/frm_preview_form.h"
#include "app/frm_search.h"
#include "app/frm_view_pic.h"
#include "app/go_page_form.h"
#include "app/prn_status_form.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/native_file_access.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_viewer.h"
#include "ui/views/preview_page.h"
#include "ui/views/printer.h"
#include "ui/views/sk_html.h"
#include "ui/window/sk_frame.h"

using namespace remont;
using core::operator""_cp;

namespace {

// Runs act on the next window of type T once it is the active modal window; polled from
// inside whatever event loops run meanwhile (modal windows open inside each other). Gives up
// after ten seconds, or when owner goes (so that no test inherits another's).
template <class T>
void WhenModal(QObject* owner, const std::function<void(T*)>& act, bool* seen = nullptr) {
  // The timer is parented to owner, so deleting owner also deletes a poller that has not finished
  // yet.
  auto* timer = new QTimer(owner);
  // tries is captured by value, so the lambda is mutable in order to count ticks. 500 ticks of 20
  // ms give the ten seconds before it gives up.
  QObject::connect(timer, &QTimer::timeout, [timer, act, seen, tries = 0]() mutable {
    T* window = qobject_cast<T*>(QApplication::activeModalWidget());
    // While the active modal widget is not a T, the poller keeps waiting, for up to 500 ticks.
    if (!window && ++tries < 500) return;
    timer->stop();
    // deleteLater is used because this code runs inside the timer's own timeout handler.
    timer->deleteLater();
    // After giving up, act never runs and seen stays false, which the caller's check reports.
    if (!window) return;
    // seen is set before act runs, so it stays true even if an ASSERT inside act returns early.
    if (seen) *seen = true;
    // act runs inside the modal window's event loop. It must close the window, or leave it to be
    // closed, so that the call that opened it can return.
    act(window);
  });
  timer->start(20);
}

void Shot(QWidget* window, const char* name) {
  // Screenshots are saved only when REMONT_SCREENSHOT_DIR is set; otherwise Shot does nothing.
  const QByteArray dir = qgetenv("REMONT_SCREENSHOT_DIR");
  if (!dir.isEmpty()) window->grab().save(QString(dir) + "/" + name + ".png");
}

// Expects a TSkLabel; qobject_cast gives null for any other widget.
QString Text(QWidget* label) { return qobject_cast<ui::TSkLabel*>(label)->text(); }

class PrintPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InitPlatform();
    // A PDF printer on A4 makes page counts the same on every machine, with or without a real
    // printer.
    ui::OverrideDefaultPrinter("PDF");  // this machine may have no printer
    QPrinter& printer = ui::ProgramPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    main_ = std::make_unique<app::TfrmMain>();
    // The search window is built on *main_, so TearDown destroys it first.
    search_ = std::make_unique<app::TfrmSearch>(*main_);
    main_->SetSearchWindow(search_.get());
    main_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    // Clicking this button opens the page view that holds "html_see".
    Click(main_->FMainStract, "but_engine");
    view_ = main_->FShowStract->GetHtml("html_see");
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    search_.reset();
    main_.reset();
    // The override is lifted so that later tests see the real default printer.
    ui::OverrideDefaultPrinter(std::nullopt);
  }
  static void Click(ui::TSkStract* script, const char* name) {
    QWidget* control = script->GetControl(name);
    ASSERT_NE(control, nullptr) << name;
    // The click lands 8 px from the left edge and halfway down, inside even a narrow control.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
  }
  // Loads the torque tables (more than one sheet), opens the preview from the page view's button
  // as a reader does, runs act in it and closes it with its own button; nothing may be said on
  // the way but what act clears.
  void InPreview(const std::function<void(app::TfrmPreviewForm*)>& act) {
    main_->FShowStract->RunAction("html_load*html_see*pages\\dvigatel\\momenty.htm");
    bool seen = false;
    // The poller must be registered before the click, because the click blocks in the preview's
    // modal loop until the preview closes.
    WhenModal<app::TfrmPreviewForm>(
        &pollers_,
        [&](app::TfrmPreviewForm* p) {
          act(p);
          // act may already have closed the preview; it is closed with its own button only when it
          // is still visible.
          if (p->isVisible()) Click(p->Script(), "but_close");
        },
        &seen);
    Click(main_->FShowStract, "but_preview");
    // Once the click returns, the preview has closed. seen shows that act ran, and nothing may
    // remain modal or have been said.
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(sink_.messages.empty());
  }
  static ui::TSkSpeedButton* Button(app::TfrmPreviewForm* preview, const char* name) {
    // Returns null when the control is missing or is not a TSkSpeedButton.
    return qobject_cast<ui::TSkSpeedButton*>(preview->Script()->GetControl(name));
  }

  test::RecordingSink sink_;
  QObject pollers_;  // the WhenModal timers of the test
  std::unique_ptr<app::TfrmMain> main_;
  std::unique_ptr<app::TfrmSearch> search_;
  // Set in SetUp to the page view's HTML control, which outlives each preview.
  ui::TSkHtml* view_ = nullptr;
};

TEST_F(PrintPreview, OpensOnOnePageFittingItsWidth) {
  InPreview([&](app::TfrmPreviewForm* p) {
    ui::TSkStract* script = p->Script();
    const ui::TMetaFilePrinter& pages = *p->PagePrinter();
    const int count = pages.PageCount();
    ASSERT_GE(count, 2) << "the torque tables take more than one sheet";
    EXPECT_EQ(Text(script->GetControl("label_number")),
              QString::fromUtf8("Страница 1 из %1").arg(count));
    EXPECT_EQ(p->NumberFormat, std::string("Страница %d из %d"_cp));
    ASSERT_NE(p->ZoomList(), nullptr);
    EXPECT_EQ(p->ZoomList()->count(), 12);
    EXPECT_EQ(p->ZoomList()->currentText(), QString::fromUtf8("По ширине страницы"));
    for (const char* down : {"but_fit_width", "but_one_page", "but_zoom_mode"})
      EXPECT_TRUE(Button(p, down)->Down()) << down;
    const QSize paper = pages.PaperSize();
    // Screen width = logical DPI × Zoom × paper width ÷ printer resolution, truncated. Example: 96
    // × 0.8 × 4960 ÷ 600 = 634.88, which gives 634.
    EXPECT_EQ(p->PageBox1()->width(),
              static_cast<int>(
                  std::trunc(p->logicalDpiX() * p->Zoom * paper.width() / pages.ResolutionX())));
    // Fitting the width leaves 20 px of the viewport, give or take 1 px of rounding.
    EXPECT_NEAR(p->PageBox1()->width(), p->ScrollBox()->viewport()->width() - 20, 1);
    EXPECT_EQ(Text(script->GetControl("label_zoom")),
              QString::fromUtf8("Масштаб: %1%").arg(std::lround(p->Zoom * 100)));
    EXPECT_EQ(Text(script->GetControl("label_zoom_print")),
              QString::fromUtf8("Размер печати: 100%"));
    EXPECT_TRUE(p->PageBox1()->HasPage());
    Shot(p, "print_preview");
  });
  // After closing, no preview remains among the main window's children.
  EXPECT_TRUE(main_->findChildren<app::TfrmPreviewForm*>().isEmpty());
}

TEST_F(PrintPreview, ButtonsActionsAndHotKeysWalkThePages) {
  InPreview([&](app::TfrmPreviewForm* p) {
    ui::TSkStract* script = p->Script();
    const int count = p->PagePrinter()->PageCount();
    ASSERT_GE(count, 2);
    // On the first page, only the buttons that go forward are enabled.
    EXPECT_FALSE(Button(p, "but_prev")->isEnabled());
    EXPECT_FALSE(Button(p, "but_first")->isEnabled());
    EXPECT_TRUE(Button(p, "but_next")->isEnabled());
    Click(script, "but_next");
    EXPECT_EQ(p->CurrentPage, 1);
    EXPECT_EQ(Text(script->GetControl("label_number")),
              QString::fromUtf8("Страница 2 из %1").arg(count));
    Click(script, "but_last");
    EXPECT_EQ(p->CurrentPage, count - 1);
    EXPECT_FALSE(Button(p, "but_next")->isEnabled());
    // Asking for the page after the last leaves the current page where it is.
    script->RunAction("next_page");  // past the end: the last page stays
    EXPECT_EQ(p->CurrentPage, count - 1);
    script->RunAction("first_page");
    EXPECT_EQ(p->CurrentPage, 0);
    // The script's hot keys reach the preview too.
    QTest::keyClick(p->focusWidget() ? p->focusWidget() : p, Qt::Key_PageDown);
    EXPECT_EQ(p->CurrentPage, 1);
    QTest::keyClick(p->focusWidget() ? p->focusWidget() : p, Qt::Key_PageUp);
    EXPECT_EQ(p->CurrentPage, 0);
  });
}

TEST_F(PrintPreview, TwoPagesSideBySideUntilAFitReturnsToOne) {
  InPreview([&](app::TfrmPreviewForm* p) {
    ui::TSkStract* script = p->Script();
    // This is the rectangle a second page should take: the first page's geometry moved right by
    // its own width plus a 20 px gap.
    auto besideTheFirst = [p] {
      return p->PageBox1()->geometry().translated(p->PageBox1()->width() + 20, 0);
    };
    Click(script, "but_two_page");
    EXPECT_EQ(p->ZoomList()->currentIndex(), 2);
    EXPECT_TRUE(p->PageBox2()->isVisible());
    EXPECT_EQ(p->PageBox2()->geometry(), besideTheFirst());
    EXPECT_EQ(p->PageBox2()->PageIndex(), 1);
    // setCurrentIndex does not emit activated, so the signal is emitted explicitly, as a reader's
    // choice would.
    p->ZoomList()->setCurrentIndex(4);  // 50 %: both pages in view
    emit p->ZoomList()->activated(4);
    EXPECT_TRUE(p->PageBox2()->isVisible());
    EXPECT_EQ(p->PageBox2()->geometry(), besideTheFirst());
    Shot(p, "print_preview_two_pages");
    script->RunAction("last_page");  // no page after the last: the second panel is blank
    EXPECT_TRUE(p->PageBox2()->isVisible());
    // The second panel stays visible but empty when there is no page after the current one.
    EXPECT_FALSE(p->PageBox2()->HasPage());
    script->RunAction("first_page");
    // A fit brings back one-page mode and list entry 0. The whole page height then fits in the
    // viewport less 20 px.
    Click(script, "but_fit_page");
    EXPECT_FALSE(p->PageBox2()->isVisible());
    EXPECT_TRUE(Button(p, "but_one_page")->Down());
    EXPECT_EQ(p->ZoomList()->currentIndex(), 0);
    EXPECT_LE(p->PageBox1()->height(), p->ScrollBox()->viewport()->height() - 20);
  });
}

TEST_F(PrintPreview, TheListAndTheMouseZoomTheScreen) {
  InPreview([&](app::TfrmPreviewForm* p) {
    p->ZoomList()->setCurrentIndex(6);  // 100 %
    emit p->ZoomList()->activated(6);
    EXPECT_DOUBLE_EQ(p->Zoom, 1.0);
    EXPECT_FALSE(Button(p, "but_fit_page")->Down());
    EXPECT_FALSE(Button(p, "but_fit_width")->Down());
    // The left button enlarges, to the manual entry.
    QTest::mouseClick(p->PageBox1(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(p->Zoom, 1.25);
    EXPECT_EQ(p->ZoomList()->currentIndex(), 2);
  });
}

TEST_F(PrintPreview, ThePrintZoomFitsMoreOnASheetAndStaysAfterClosing) {
  InPreview([&](app::TfrmPreviewForm* p) {
    ui::TSkStract* script = p->Script();
    const int count = p->PagePrinter()->PageCount();
    const double screenZoom = p->Zoom;
    Click(script, "but_print_zoom");
    EXPECT_TRUE(p->PrintZoomMode);
    // The right button prints smaller; the screen zoom stays.
    QTest::mouseClick(p->PageBox1(), Qt::RightButton, {}, QPoint(50, 50));
    // Print scale 1.25 prints at 1 / 1.25 = 80% size. Smaller print can only keep the page count
    // the same or lower it.
    EXPECT_DOUBLE_EQ(p->HtmlView()->PrintScale, 1.25);
    EXPECT_EQ(Text(script->GetControl("label_zoom_print")),
              QString::fromUtf8("Размер печати: 80%"));
    EXPECT_LE(p->PagePrinter()->PageCount(), count);
    EXPECT_DOUBLE_EQ(p->Zoom, screenZoom);
    // The zoom mode releases the print-zoom button and keeps the mode; print_zoom then turns
    // the mode off with the button up, and on again with both.
    Click(script, "but_zoom_mode");
    EXPECT_FALSE(Button(p, "but_print_zoom")->Down());
    EXPECT_TRUE(p->PrintZoomMode);
    script->RunAction("print_zoom");
    EXPECT_FALSE(p->PrintZoomMode);
    EXPECT_FALSE(Button(p, "but_print_zoom")->Down());
    script->RunAction("print_zoom");
    EXPECT_TRUE(p->PrintZoomMode);
    EXPECT_TRUE(Button(p, "but_print_zoom")->Down());
    // The move_page action presses the move-mode button.
    script->RunAction("move_page");
    EXPECT_TRUE(Button(p, "but_move_mode")->Down());
  });
  // The print scale is written back to the page view, so it outlasts the preview.
  EXPECT_DOUBLE_EQ(view_->Viewer()->PrintScale, 1.25);
}

TEST_F(PrintPreview, LandscapeAndPageNumbersLastUntilItCloses) {
  InPreview([&](app::TfrmPreviewForm* p) {
    ui::TSkStract* script = p->Script();
    const ui::TMetaFilePrinter& pages = *p->PagePrinter();
    Click(script, "but_orient");
    // In landscape the paper is wider than it is tall, and the program's printer is switched too.
    EXPECT_TRUE(pages.PaperSize().width() > pages.PaperSize().height());
    EXPECT_TRUE(Button(p, "but_orient")->Down());
    EXPECT_TRUE(ui::ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape);
    Click(script, "but_numbers");
    EXPECT_TRUE(p->PageNumbers);
    EXPECT_TRUE(static_cast<bool>(p->HtmlView()->OnPrintHeader));
    EXPECT_TRUE(Button(p, "but_numbers")->Down());
  });
  // Closing the preview turns the printer upright again and removes the header hook that page
  // numbers installed.
  EXPECT_TRUE(ui::ProgramPrinter().pageLayout().orientation() == QPageLayout::Portrait);
  EXPECT_FALSE(static_cast<bool>(view_->Viewer()->OnPrintHeader));
}

TEST_F(PrintPreview, TheGoToPageDialogTakesEnterInItsSpinEdit) {
  InPreview([&](app::TfrmPreviewForm* p) {
    const int count = p->PagePrinter()->PageCount();
    bool asked = false;
    // The dialog's poller is registered before but_goto is clicked, because that click blocks
    // until the dialog closes. Example: the spin edit counts pages from 1 up to the page count, so
    // choosing 2 makes the zero-based CurrentPage 1.
    WhenModal<app::TGoPageForm>(
        &pollers_,
        [&](app::TGoPageForm* dialog) {
          EXPECT_EQ(dialog->SpinEdit()->maximum(), count);
          EXPECT_EQ(dialog->SpinEdit()->value(), 1);
          dialog->SpinEdit()->setValue(2);
          // Return in the spin edit accepts the dialog without reaching for its button.
          QTest::keyClick(dialog->SpinEdit(), Qt::Key_Return);
        },
        &asked);
    Click(p->Script(), "but_goto");
    EXPECT_TRUE(asked);
    EXPECT_EQ(p->CurrentPage, 1);
  });
}

TEST_F(PrintPreview, PrintingWritesThePagesAsShownWithTheirNumbers) {
  InPreview([&](app::TfrmPreviewForm* p) {
    ui::TSkStract* script = p->Script();
    Click(script, "but_numbers");
    const int count = p->PagePrinter()->PageCount();
    // The program's printer writes a PDF here.
    test::TempDir dir;
    const QString pdf = QString::fromStdString((dir.path() / "out.pdf").string());
    // The printer writes into the temporary folder. The file name is cleared after printing so
    // that later tests do not write into a folder that no longer exists.
    ui::ProgramPrinter().setOutputFileName(pdf);
    bool printed = false;
    WhenModal<QPrintDialog>(
        &pollers_,
        [&](QPrintDialog* dialog) {
          // The dialog allows any page up to 9999 but proposes the range that ends at the last
          // page.
          EXPECT_EQ(dialog->maxPage(), 9999);
          EXPECT_EQ(dialog->toPage(), count);
          dialog->accept();
        },
        &printed);
    Click(script, "but_print");
    ui::ProgramPrinter().setOutputFileName(QString());
    EXPECT_TRUE(printed);
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // Each page object is "/Type /Page" followed by a newline or a space. The "/Type /Pages" tree
    // node is not counted, because an 's' follows its name.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), count);
  });
}

TEST_F(PrintPreview, AWordItDoesNotKnowIsShownWhole) {
  InPreview([&](app::TfrmPreviewForm* p) {
    // An action the preview does not know is reported word for word. The report is then cleared so
    // that InPreview's empty check passes.
    p->Script()->RunAction("bogus*x");
    EXPECT_EQ(sink_.messages, std::vector<std::string>{"bogus*x"});
    sink_.messages.clear();
  });
}

TEST_F(PrintPreview, WithoutAPrinterOnlyTheMessage) {
  // An empty default printer name means there is no printer.
  ui::OverrideDefaultPrinter("");
  bool seen = false;
  // The poller would close a preview if one opened; seen staying false shows that none did.
  // Because it is parented to pollers_, the poller is deleted with the fixture instead of running
  // out its ten seconds.
  WhenModal<app::TfrmPreviewForm>(
      &pollers_, [](app::TfrmPreviewForm* p) { p->close(); }, &seen);
  main_->FShowStract->RunAction("html_preview*html_see");
  EXPECT_FALSE(seen);
  EXPECT_EQ(sink_.messages, std::vector<std::string>{std::string("Принтер не найден."_cp)});
}

TEST_F(PrintPreview, FromThePictureViewerAndForAPictureSentByAnotherProgram) {
  bool viewer = false, fromButton = false, fromKey = false;
  // Nested modal windows: the link opens the picture viewer, and inside it the print button and
  // Ctrl+P each open a preview.
  WhenModal<app::TfrmViewPic>(
      &pollers_,
      [&](app::TfrmViewPic* pic) {
        // The viewer is put on top first, so that the print button's effect on it can be seen.
        pic->SkinForm().SetStayOnTop(true);
        WhenModal<app::TfrmPreviewForm>(
            &pollers_,
            [&](app::TfrmPreviewForm* p) {
              EXPECT_EQ(p->PagePrinter()->PageCount(), 1);
              EXPECT_TRUE(p->PageBox1()->HasPage());
              Shot(p, "print_preview_picture");
              p->close();
            },
            &fromButton);
        QTest::mouseClick(pic->PrintButton(), Qt::LeftButton);
        EXPECT_FALSE(pic->SkinForm().StayOnTop()) << "the print button takes the viewer down";
        pic->SkinForm().SetStayOnTop(true);
        WhenModal<app::TfrmPreviewForm>(
            &pollers_, [](app::TfrmPreviewForm* p) { p->close(); }, &fromKey);
        QTest::keyClick(pic->focusWidget() ? pic->focusWidget() : pic, Qt::Key_P,
                        Qt::ControlModifier);
        EXPECT_TRUE(pic->SkinForm().StayOnTop()) << "Ctrl+P leaves it as it was";
        pic->close();
      },
      &viewer);
  // The signal stands in for a reader's click on a relative picture link in the page.
  emit ui::THtmlViewer::Of(view_->Viewer())->anchorClicked(QUrl("../pictures/dvigatel.jpg"));
  EXPECT_TRUE(viewer);
  EXPECT_TRUE(fromButton);
  EXPECT_TRUE(fromKey);

  bool sent = false;
  WhenModal<app::TfrmPreviewForm>(
      &pollers_,
      [](app::TfrmPreviewForm* p) {
        EXPECT_EQ(p->PagePrinter()->PageCount(), 1);
        EXPECT_TRUE(p->PageBox1()->HasPage());
        p->close();
      },
      &sent);
  // Kind 1 is a picture request from another program. No reply callback is passed, and the preview
  // opens for that picture.
  main_->WMCopyData(1, core::ProgramPath("pictures\\shema_puska.jpg"), 0);
  EXPECT_TRUE(sent);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(PrintPreview, TheStatusWindowsCancelStopsTheWork) {
  app::TPrnStatusForm status(main_.get(), main_->MessageFont());
  // The poller clicks Cancel as soon as the status window becomes modal.
  WhenModal<app::TPrnStatusForm>(&pollers_, [](app::TPrnStatusForm* s) {
    EXPECT_TRUE(s->Label()->text().startsWith(QString::fromUtf8("Номер страницы ")));
    QTest::mouseClick(s->CancelButton(), Qt::LeftButton);
  });
  int reached = 0;
  // Run passes the job a progress callback. A false result from progress means the work was
  // cancelled, and the job then stops and returns false.
  const bool done = status.Run([&](const ui::TPrintProgress& progress) {
    if (!progress(0)) return false;
    // 2000 steps of at least 2 ms each give a bound of four seconds or more, so the cancel arrives
    // well before the job could finish.
    for (reached = 1; reached < 2000; ++reached) {
      if (!progress(reached)) return false;
      QThread::msleep(2);
    }
    return true;
  });
  // A cancelled run reports failure, ends before the last step and leaves the status window
  // hidden.
  EXPECT_FALSE(done);
  EXPECT_LT(reached, 2000);
  EXPECT_FALSE(status.isVisible());
}

}  // namespace
