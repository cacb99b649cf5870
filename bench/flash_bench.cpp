// Our Flash player drawing a busy movie offscreen: 640 x 480 at 12 frames a second, 50 shapes
// (solid, gradient and curved with a stroke) moving on every frame and a bitmap, 600 frames
// stepped and painted into an image the control's size. Reports the time a frame takes
// against the frame period (83 ms at 12 fps) and the process's peak memory. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/flash_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_book.h"
#include "core/swf_movie.h"
#include "core/swf_player.h"
#include "swf_writer.h"
#include "ui/views/swf_painter.h"

using namespace remont;

namespace {

// Scans /proc/self/status for the line starting with field and parses the number after it; atol
// skips the padding and stops at " kB", so "VmRSS:   52340 kB" gives 52340. Returns 0 when the
// field or the file is missing.
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  return 0;
}

std::vector<std::uint8_t> BusyMovie() {
  // Sizes are given at 20 units per pixel, so 640 x 480 pixels becomes 12800 x 9600.
  tools::TSwfWriter w(8, 640 * 20, 480 * 20, 12);
  w.SetBackgroundColor(244, 241, 234);
  // A 128 x 96 opaque gradient: red is x*2 and green is y*2, at most 254 each, so neither spills
  // into the next byte.
  std::vector<std::uint32_t> pixels(128 * 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 128; ++x)
      pixels[static_cast<std::size_t>(y) * 128 + x] =
          0xFF000000u | (static_cast<std::uint32_t>(x * 2) << 16) | (y * 2u << 8) | 0x80u;
  w.DefineBitmap(1, 128, 96, pixels);
  w.DefineBitmapRectShape(2, 1, 0, 0, 128 * 20, 96 * 20);
  for (int i = 0; i < 50; ++i) {
    const int id = 10 + i;
    const std::uint32_t colour = 0x1C345600u | static_cast<std::uint32_t>(0x40 + i * 3);
    // The shapes rotate by i % 3 through solid, gradient and stroked curve. Their ids are 10 to
    // 59, clear of the bitmap's 1 and 2.
    if (i % 3 == 0)
      w.DefineRectShape(id, 0, 0, 1200, 900, colour | 0xFFu, 3);
    else if (i % 3 == 1)
      w.DefineGradientRectShape(id, 0, 0, 1600, 1000, 0xDFE4EAFF, 0x8F99A3FF);
    else
      w.DefineCurvedShape(id, 0xF2B33DFF, 40, 0x1F2428FF);
  }
  w.PlaceObject(1, 2, 6000, 4000);
  // The first argument is the slot that MovePlace later moves, and the second is the shape id. The
  // 50 shapes sit in a grid of 10 columns 1200 apart and 5 rows 1800 apart.
  for (int i = 0; i < 50; ++i) w.PlaceObject(2 + i, 10 + i, (i % 10) * 1200, (i / 10) * 1800);
  w.ShowFrame();
  // This adds frames 1 to 59 after frame 0, so the movie has 60 frames. For f = 30 each shape is
  // offset by 0 and 750.
  for (int f = 1; f < 60; ++f) {
    for (int i = 0; i < 50; ++i)
      w.MovePlace(2 + i, (i % 10) * 1200 + (f * 40) % 1200, (i / 10) * 1800 + (f * 25) % 900);
    w.ShowFrame();
  }
  return w.Finish(true);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // This is taken before the movie is built, so the figure excludes the movie.
  const long before = StatusKb("VmRSS:");
  const std::vector<std::uint8_t> bytes = BusyMovie();
  std::string error;
  std::shared_ptr<const core::TSwfMovie> movie =
      core::ReadSwf(std::string(bytes.begin(), bytes.end()), &error);
  if (!movie) {
    std::fprintf(stderr, "the movie was not read: %s\n", error.c_str());
    return 1;
  }
  core::TSwfPlayer player(movie);
  player.Start();
  ui::TSwfPainter painter(movie);
  QImage canvas(640, 480, QImage::Format_ARGB32_Premultiplied);
  constexpr int kFrames = 600;
  std::vector<double> times;
  for (int f = 0; f < kFrames; ++f) {
    // The QPainter ends with the lambda, so finishing the paint falls inside the timed span.
    times.push_back(bench::Seconds([&] {
      player.Advance();
      QPainter p(&canvas);
      painter.Paint(p, player, canvas.rect());
    }));
  }
  const double median = bench::Median(times) * 1e3;
  // Median sorted its own copy, so times is still in frame order until this sort.
  std::sort(times.begin(), times.end());
  const double worst = times.back() * 1e3;
  // The share of the period is median / (1000 / 12) * 100; a median of 8.33 ms prints 10.0 %.
  std::printf(
      "640 x 480, 50 shapes and a bitmap, %d frames: median %.2f ms a frame (%.1f %% of the 83.3 "
      "ms period), slowest %.2f ms; memory: %ld kB resident at the end, %ld kB peak, %ld kB "
      "before the movie; load average %s\n",
      kFrames, median, median / (1000.0 / 12) * 100, worst, StatusKb("VmRSS:"), StatusKb("VmHWM:"),
      before, bench::LoadAverage().c_str());
  return 0;
}
