// The demo book's reference window as a reader uses it: the photo strip driven with the mouse
// and its buttons showing the chosen photo large, the torque table, the parts catalogue and its
// print-out, and the diagram of service intervals.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "core/cp1251.h"
#include "core/str_utils.h"
#include "demo_windows.h"
#include "page_links.h"
#include "ui/views/diagram.h"
#include "ui/views/html_grid.h"
#include "ui/views/html_print.h"
#include "ui/views/html_renderer.h"
#include "ui/views/html_viewer.h"
#include "ui/views/list_img.h"
#include "ui/views/printer.h"
#include "ui/views/sk_grid.h"
#include "ui/views/sk_image.h"

using namespace remont;
using core::operator""_cp;

namespace {

using DemoReference = test::DemoWindows;

TEST_F(DemoReference, ThePhotoStripTablesCatalogueAndDiagram) {
  WithModalWindow(
      [&] { Click(main_->FMainStract, "but_reference"); },  // form_show*struct_reference.txt
      [&](QWidget* modal) {
        auto* strip = modal->findChild<ui::TListImg*>("photos");
        auto* photo = modal->findChild<ui::TSkImage*>("photo");
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(photo, nullptr);
        ASSERT_EQ(strip->Entries().size(), 3u);
        // A click on the second thumbnail shows that photo large.
        const std::string scheme =
            core::AnsiLowerCase(core::ProgramPath("pictures\\shema_puska.jpg"));
        ASSERT_TRUE(test::ClickLinkTo(ui::THtmlViewer::Of(strip->View()->Viewer()),
                                      QString::fromStdString(scheme)));
        EXPECT_EQ(photo->PictureName, scheme);
        EXPECT_FALSE(photo->Shown().isNull());
        // The window's buttons step through the strip.
        QTest::mouseClick(modal->findChild<QWidget*>("but_photo_next"), Qt::LeftButton);
        EXPECT_EQ(photo->PictureName,
                  core::AnsiLowerCase(core::ProgramPath("pictures\\generator.jpg")));
        EXPECT_FALSE(modal->findChild<QWidget*>("but_photo_next")->isEnabled());

        auto* torque = modal->findChild<ui::TskHtmlGrid*>("torque");
        ASSERT_NE(torque, nullptr);
        EXPECT_TRUE(ui::THtmlViewer::Of(torque->Viewer())
                        ->document()
                        ->toPlainText()
                        .contains(QString::fromUtf8("Болты головки блока")));
        auto* parts = modal->findChild<ui::TSkGrid*>("parts");
        ASSERT_NE(parts, nullptr);
        EXPECT_EQ(parts->rowCount(), 6);
        EXPECT_EQ(parts->CellText(2, 0), std::string("Шкив генератора"_cp));
        auto* sroki = modal->findChild<ui::TskDiagram*>("sroki");
        ASSERT_NE(sroki, nullptr);
        ASSERT_EQ(sroki->Bars.size(), 7u);
        EXPECT_DOUBLE_EQ(sroki->MaxValue, 75.5);
        EXPECT_EQ(sroki->Bars[0]->Caption, QString::fromUtf8("Масло двигателя"));
        DemoWindows::Screenshot(modal, "reference");

        // The catalogue's print-out: two data columns a table.
        auto previous = ui::PrintPreviewWindow;
        ui::OverrideDefaultPrinter("PDF");
        QString printed;
        ui::PrintPreviewWindow = [&](QWidget*, ui::THtmlRenderer* viewer) {
          printed = ui::THtmlViewer::Of(viewer)->toHtml();
        };
        QTest::mouseClick(modal->findChild<QWidget*>("but_print_parts"), Qt::LeftButton);
        ui::PrintPreviewWindow = previous;
        ui::OverrideDefaultPrinter(std::nullopt);
        EXPECT_EQ(printed.count("<table"), 2);
        EXPECT_TRUE(printed.contains(QString::fromUtf8("Регулятор напряжения")));
      },
      "but_close");
  EXPECT_TRUE(sink_.messages.empty()) << sink_.messages.front();
}

}  // namespace
