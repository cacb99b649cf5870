// The pieces of the print preview: its arithmetic, the pages recorded for it from a page of a
// book (pictures read through the book, headers, print zoom, orientation, cancelling), a page
// box drawing them, and the printer check before the preview.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "ui/views/html_print.h"
#include "ui/views/html_viewer.h"
#include "ui/views/meta_file_printer.h"
#include "ui/views/preview_layout.h"
#include "ui/views/preview_page.h"
#include "ui/views/printer.h"

using namespace remont;
using core::operator""_cp;

namespace {

const ui::TPreviewPaper kA4At600{4960, 7016, 600, 600};

TEST(PreviewLayout, ZoomOfEachListEntry) {
  const QSize client(820, 1142);
  struct TCase {
    int item;
    double zoom;
  };
  for (const TCase& c : {TCase{3, 0.25}, TCase{6, 1.0}, TCase{9, 2.0}, TCase{11, 4.0},
                         TCase{12, 1.0}, TCase{-1, 1.0}, TCase{2, 1.7}})
    EXPECT_DOUBLE_EQ(ui::ZoomOfItem(c.item, 1.7, kA4At600, 96, client), c.zoom) << c.item;
  // The width fit: (800 / 96) / (4960 / 600); the page fit is the smaller of it and the height
  // fit (1122 / 96) / (7016 / 600).
  const double width = (800 / 96.0) / (4960 / 600.0), height = (1122 / 96.0) / (7016 / 600.0);
  EXPECT_DOUBLE_EQ(ui::ZoomOfItem(ui::kZoomFitWidth, 1, kA4At600, 96, client), width);
  EXPECT_DOUBLE_EQ(ui::ZoomOfItem(ui::kZoomFitPage, 1, kA4At600, 96, client),
                   std::min(width, height));
  EXPECT_DOUBLE_EQ(ui::FitPageZoom(kA4At600, 96, QSize(2000, 300)), (280 / 96.0) / (7016 / 600.0));
  // A client smaller than the margins gives the smallest zoom, not a negative one.
  EXPECT_GT(ui::FitPageZoom(kA4At600, 96, QSize(5, 5)), 0);
}

TEST(PreviewLayout, PagesArePlacedAndCentred) {
  // 100 % of an A4 sheet at 600 dpi on a 96 dpi screen.
  ui::TPreviewPlacement place = ui::PlacePages(kA4At600, 96, 1.0, false, QSize(400, 300));
  EXPECT_EQ(place.page1, QRect(10, 10, 793, 1122));
  EXPECT_EQ(place.area, QSize(813, 1142));
  // A client larger than needed: the area one pixel smaller each way, the page centred.
  place = ui::PlacePages(kA4At600, 96, 0.25, false, QSize(1000, 800));
  EXPECT_EQ(place.area, QSize(999, 799));
  EXPECT_EQ(place.page1, QRect(999 / 2 - 198 / 2, 799 / 2 - 280 / 2, 198, 280));
  // Two pages side by side, 20 pixels apart, centred together.
  place = ui::PlacePages(kA4At600, 96, 0.25, true, QSize(1000, 800));
  EXPECT_EQ(place.page1.left(), 999 / 2 - (198 + 20 + 198) / 2);
  EXPECT_EQ(place.page2, place.page1.translated(198 + 20, 0));
  // Two pages wider than the client: from 10 pixels in, the area as wide as both need.
  place = ui::PlacePages(kA4At600, 96, 1.0, true, QSize(1000, 800));
  EXPECT_EQ(place.page1.left(), 10);
  EXPECT_EQ(place.area.width(), 793 * 2 + 40);
  // A zoom no widget could show is kept within bounds.
  place = ui::PlacePages(kA4At600, 96, 1e12, false, QSize(100, 100));
  EXPECT_LE(place.page1.height(), 1'000'000);
}

TEST(PreviewLayout, ZoomStepsStopAtTheirLimits) {
  double zoom = 1.0;
  int steps = 0;
  for (int i = 0; i < 100; ++i, ++steps) {
    const double next = ui::MouseZoomIn(zoom);
    if (next == zoom) break;
    zoom = next;
  }
  EXPECT_EQ(steps, 14);
  EXPECT_NEAR(zoom, std::pow(1.25, 14), 1e-9);  // about 22.7
  zoom = 1.0;
  for (int i = 0; i < 100; ++i) zoom = ui::MouseZoomOut(zoom);
  EXPECT_LE(zoom, 0.1);
  EXPECT_GT(zoom, 0.1 / 1.25);

  // The print zoom, shown as 100 / scale, from 100 %.
  std::set<long> shown;
  for (bool smaller : {true, false}) {
    double scale = 1.0;
    for (int i = 0; i < 20; ++i) {
      shown.insert(std::lround(100 / scale * 100));
      scale = smaller ? ui::PrintScaleSmaller(scale) : ui::PrintScaleLarger(scale);
    }
  }
  EXPECT_EQ(shown, (std::set<long>{4096, 5120, 6400, 8000, 10000, 12500, 15625}));

  EXPECT_EQ(ui::ClampPage(5, 3), 2);
  EXPECT_EQ(ui::ClampPage(-1, 3), 0);
  EXPECT_EQ(ui::ClampPage(2, 0), 0);
}

// A page of the book with a picture at its top and text enough for several A4 pages.
class PreviewPages : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string html = "<html><body><img src=\"pic.png\">";
    for (int i = 0; i < 150; ++i) html += "<p>Строка " + std::to_string(i) + " руководства</p>";
    ASSERT_TRUE(folder_.Pack({{"pages\\long.htm", html + "</body></html>"}}));
    folder_.Dir().Write("pages/pic.png", test::PictureBytes(300, 200));
    viewer_.resize(600, 400);
    viewer_.LoadFile("pages\\long.htm");
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setPageSize(QPageSize(QPageSize::A4));
  }
  // Page index drawn by a page box of width x height pixels.
  QImage Draw(const ui::TMetaFilePrinter& pages, int index, int width = 300, int height = 424) {
    ui::TPreviewPage box;
    box.resize(width, height);
    box.SetPage(&pages, index);
    return box.grab().toImage();
  }
  static int BluePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++count;
      }
    return count;
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::THtmlViewer viewer_;
  QPrinter printer_{QPrinter::HighResolution};
};

TEST_F(PreviewPages, PagesAreRecordedWithTheBooksPicturesAndHeaders) {
  ui::TMetaFilePrinter pages(printer_);
  std::vector<int> headers, told;
  const bool done = pages.Format(
      viewer_, 1.0,
      [&](QPainter&, int page, int width, int resolution) {
        headers.push_back(page);
        EXPECT_GT(width, 0);
        EXPECT_EQ(resolution, 1200);
      },
      [&](int page) {
        told.push_back(page);
        return true;
      });
  ASSERT_TRUE(done);
  ASSERT_GE(pages.PageCount(), 3);
  std::vector<int> numbers(pages.PageCount());
  for (int i = 0; i < pages.PageCount(); ++i) numbers[i] = i + 1;
  EXPECT_EQ(headers, numbers);
  numbers.insert(numbers.begin(), 0);
  EXPECT_EQ(told, numbers);
  EXPECT_EQ(pages.PaperSize(), QSize(9917, 14033));  // A4 at 1200 dpi
  EXPECT_EQ(pages.ResolutionX(), 1200);
  EXPECT_GT(pages.PrintableOffset().x(), 0);

  // The picture, read through the book for the page shown, is on the first page only: its
  // 300 pixels at 96 dpi are a little over a third of the paper's 8.27 inches.
  const QImage first = Draw(pages, 0);
  const int blue = BluePixels(first);
  EXPECT_NEAR(blue, (300 * 300 / 96.0 / 8.27) * (200 * 424 / 96.0 / 11.69), blue * 0.15);
  EXPECT_EQ(BluePixels(Draw(pages, 1)), 0);
  // A page that does not exist is blank.
  const QImage none = Draw(pages, pages.PageCount());
  EXPECT_EQ(none.pixelColor(150, 200), none.pixelColor(0, 0));
  EXPECT_EQ(pages.Page(-1), nullptr);
}

TEST_F(PreviewPages, PrintZoomOrientationAndCancelling) {
  ui::TMetaFilePrinter pages(printer_);
  ASSERT_TRUE(pages.Format(viewer_, 1.0, {}, {}));
  const int full = pages.PageCount();
  // At scale 2 (50 %) a page holds twice the text.
  ASSERT_TRUE(pages.Format(viewer_, 2.0, {}, {}));
  EXPECT_NEAR(pages.PageCount(), (full + 1) / 2, 1);
  ASSERT_TRUE(pages.Format(viewer_, 1.0, {}, {}));

  pages.SetLandscape(true);
  EXPECT_TRUE(pages.Landscape());
  // Cancelled: the pages and the paper of the last formatting stay.
  EXPECT_FALSE(pages.Format(viewer_, 1.0, {}, [](int page) { return page < 2; }));
  EXPECT_EQ(pages.PageCount(), full);
  EXPECT_EQ(pages.PaperSize(), QSize(9917, 14033));
  ASSERT_TRUE(pages.Format(viewer_, 1.0, {}, {}));
  EXPECT_EQ(pages.PaperSize(), QSize(14033, 9917));
  EXPECT_GT(pages.PageCount(), full);
  pages.SetLandscape(false);
  EXPECT_FALSE(pages.Landscape());
}

TEST_F(PreviewPages, APageZoomedOnTheScreenPrintsAtItsOwnSize) {
  ui::TMetaFilePrinter pages(printer_);
  ASSERT_TRUE(pages.Format(viewer_, 1.0, {}, {}));
  const int count = pages.PageCount();
  const int blue = BluePixels(Draw(pages, 0));
  ui::THtmlViewer::SetZoom(2.0);
  ASSERT_TRUE(pages.Format(viewer_, 1.0, {}, {}));
  const int zoomedCount = pages.PageCount();
  const int zoomedBlue = BluePixels(Draw(pages, 0));
  ui::THtmlViewer::SetZoom(1.0);
  EXPECT_EQ(zoomedCount, count);
  EXPECT_NEAR(zoomedBlue, blue, blue * 0.05);
}

TEST_F(PreviewPages, PrintingStopsWhenTold) {
  test::TempDir dir;
  printer_.setOutputFileName(QString::fromStdString((dir.path() / "out.pdf").string()));
  int printed = 0;
  const int pages = ui::PrintDocumentPages(
      viewer_, printer_, 1, 9999, 1.0, [&](QPainter&, int, int, int) { ++printed; },
      [](int page) { return page < 3; });
  EXPECT_GE(pages, 3);
  EXPECT_EQ(printed, 2);
}

TEST(PrintPreviewEntry, NoPrinterShowsTheMessageAndNothingElse) {
  test::RecordingSink sink;
  ui::THtmlViewer viewer;
  int opened = 0;
  ui::PrintPreviewWindow = [&](QWidget*, ui::THtmlRenderer* shown) {
    EXPECT_EQ(shown, &viewer);
    ++opened;
  };
  ui::OverrideDefaultPrinter("");
  ui::ShowPrintPreview(nullptr, &viewer);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(sink.messages, std::vector<std::string>{std::string("Принтер не найден."_cp)});
  ui::OverrideDefaultPrinter("PDF");
  ui::ShowPrintPreview(nullptr, &viewer);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(sink.messages.size(), 1u);
  ui::OverrideDefaultPrinter(std::nullopt);
  ui::PrintPreviewWindow = nullptr;
}

}  // namespace
