// The image control's resize path: a window holding a 4,000 x 3,000 JPEG in an image control
// that fills its panel and scales to it, resized 100 times through sizes that change the target
// size and 100 times through sizes that keep it (only the height changes while the width
// governs). Each resize is timed from the panel's new size to the picture shown; the floor is a
// bare QImage::scaled of the stored picture to the same target sizes, smooth, in the same run.
// The counts of archive reads and resamplings show that the unchanged sizes do neither. Run
// offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/image_bench
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_book.h"
#include "core/image_scale.h"
#include "platform/picture.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_image.h"
#include "ui/window/sk_form.h"

using namespace remont;

namespace {

constexpr int kResizes = 100;

std::string Photo() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::TBenchProgram program;
  const std::string photo = Photo();
  bench::TBenchBook book(std::vector<std::pair<std::string, std::string>>{
      {"struct_bench.txt",
       "[Main]\ntype=form\nwidth=1400\nheight=1200\n[Box]\ntype=panel\nwidth=800\nheight=900\n"
       "[I]\ntype=image\nmaster=Box\nalign=client\ncenter=1\nscale=1\nload=photo.jpg\n"},
      {"photo.jpg", photo}});
  ui::TSkForm form;
  ui::TSkStract script(&form, "struct_bench.txt");
  script.Build();
  form.show();
  ui::TSkImage* image = script.GetImage("I");
  QWidget* box = script.GetControl("Box");
  if (!image || image->OrigWidth != 4000) {
    std::fprintf(stderr, "the picture was not loaded\n");
    return 1;
  }
  const QImage stored = platform::LoadBitmap("photo.jpg");

  // Widths from 400 to 1390 change the target; heights from 900 to 1190 at width 800 keep it
  // (800 x 600 fits them all).
  std::vector<QSize> changing, keeping;
  for (int i = 0; i < kResizes; ++i) {
    changing.emplace_back(400 + (i * 10) % 1000, 1190);
    keeping.emplace_back(800, 900 + (i * 3) % 290);
  }
  auto resize = [&](const std::vector<QSize>& sizes) {
    std::vector<double> times;
    for (const QSize& size : sizes)
      times.push_back(bench::Seconds([&] { ui::SetBounds(box, QRect(box->pos(), size)); }));
    return bench::Median(times);
  };
  const int readsBefore = image->Reads(), resamplesBefore = image->Resamples();
  const double changed = resize(changing);
  const int reads = image->Reads() - readsBefore, resamples = image->Resamples() - resamplesBefore;
  ui::SetBounds(box, QRect(box->pos(), QSize(800, 900)));
  const int readsKept = image->Reads(), resamplesKept = image->Resamples();
  const double kept = resize(keeping);

  std::vector<double> floor;
  for (const QSize& size : changing) {
    const core::TImageTarget t =
        core::ImageTarget(stored.width(), stored.height(), size.width(), size.height(), 0, 0);
    floor.push_back(bench::Seconds([&] {
      const QImage scaled =
          stored.scaled(t.width, t.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      (void)scaled;
    }));
  }
  const double bare = bench::Median(floor);
  std::printf(
      "4000 x 3000 JPEG: resize changing the target %.2f ms (%d reads, %d resamplings in %d "
      "resizes), QImage::scaled alone %.2f ms, ratio %.2f\n"
      "resize keeping the target %.3f ms (%d reads, %d resamplings in %d resizes)\n"
      "load average %s\n",
      changed * 1e3, reads, resamples, kResizes, bare * 1e3, changed / bare, kept * 1e3,
      image->Reads() - readsKept, image->Resamples() - resamplesKept, kResizes,
      bench::LoadAverage().c_str());
  return 0;
}
