/*
 * Computes the print preview's screen arithmetic without touching any widget. Paper sizes in
 * printer dots become inches through the printer's resolution, then screen pixels through the
 * screen's ppi and the zoom. Each result follows from its arguments alone.
 */
#include "ui/views/preview_layout.h"

#include <algorithm>
#include <cmath>

namespace remont::ui {

namespace {

// Lower bound of the fit zooms, reached when the client is too small to give a positive zoom.
constexpr double kMinZoom = 0.01;
// A panel no larger than a widget may be; zoom 22.7 on an A0 sheet stays well inside.
constexpr double kMaxPanel = 1'000'000;

double PaperInches(int dots, int resolution) {
  // Both values are raised to at least 1: 4960 dots at 600 dpi give about 8.27 inches, and a zero
  // resolution cannot divide.
  return std::max(dots, 1) / static_cast<double>(std::max(resolution, 1));
}

int PanelSize(int ppi, double zoom, int dots, int resolution) {
  return static_cast<int>(
      std::clamp(std::trunc(ppi * zoom * PaperInches(dots, resolution)), 0.0, kMaxPanel));
}

}  // namespace

double FitWidthZoom(const TPreviewPaper& paper, int ppi, QSize client) {
  // Example: client width 820 at 96 ppi with that sheet gives (800 / 96) / 8.27, about 1.01.
  const double zoom = ((client.width() - 20) / static_cast<double>(std::max(ppi, 1))) /
                      PaperInches(paper.width, paper.resolutionX);
  return std::max(zoom, kMinZoom);
}

double FitPageZoom(const TPreviewPaper& paper, int ppi, QSize client) {
  const double height = ((client.height() - 20) / static_cast<double>(std::max(ppi, 1))) /
                        PaperInches(paper.height, paper.resolutionY);
  // The smaller fit wins, so a wide sheet in a tall client follows its width.
  return std::max(std::min(height, FitWidthZoom(paper, ppi, client)), kMinZoom);
}

double ZoomOfItem(int item, double current, const TPreviewPaper& paper, int ppi, QSize client) {
  // Entries 3 to 11 map in order, so entry 3 is 0.25 and entry 11 is 4.0.
  static constexpr double kFactors[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
  switch (item) {
    case kZoomFitPage:
      return FitPageZoom(paper, ppi, client);
    case kZoomFitWidth:
      return FitWidthZoom(paper, ppi, client);
    case kZoomManual:
      return current;
    default:
      return item >= 3 && item < kZoomItemCount ? kFactors[item - 3] : 1.0;
  }
}

TPreviewPlacement PlacePages(const TPreviewPaper& paper, int ppi, double zoom, bool twoPages,
                             QSize client) {
  const int height = PanelSize(ppi, zoom, paper.height, paper.resolutionY);
  const int width = PanelSize(ppi, zoom, paper.width, paper.resolutionX);
  // Each page counts 20 for its gap or margin.
  const int total = width + 20 + (twoPages ? width + 20 : 0);
  TPreviewPlacement place;
  // A page that fits leaves the area one pixel short of the client; otherwise the area grows to
  // page plus 20.
  place.area.setHeight(height + 20 < client.height() ? client.height() - 1 : height + 20);
  place.area.setWidth(total < client.width() ? client.width() - 1 : total);
  const int top = place.area.height() > height + 20 ? place.area.height() / 2 - height / 2 : 10;
  // total − 20 spans the pages and the gap between them. Example: two pages 400 wide in a
  // 1001-wide client give total 840 and area 1000. left = 500 − 410 = 90, and page2 starts at 510.
  const int left = total < place.area.width() ? place.area.width() / 2 - (total - 20) / 2 : 10;
  place.page1 = QRect(left, top, width, height);
  place.page2 = QRect(left + width + 20, top, width, height);
  return place;
}

double MouseZoomIn(double zoom) { return zoom < 20 ? zoom * 1.25 : zoom; }
double MouseZoomOut(double zoom) { return zoom > 0.1 ? zoom / 1.25 : zoom; }
// Display is 100 / scale %. Scale 1 (100 %) becomes 1.25 (80 %). At scale 2 the display is exactly
// 50 %, so it stays.
double PrintScaleSmaller(double scale) { return 100 / scale > 50 ? scale * 1.25 : scale; }
double PrintScaleLarger(double scale) { return 100 / scale < 150 ? scale / 1.25 : scale; }

int ClampPage(int requested, int count) {
  return count <= 0 ? 0 : std::clamp(requested, 0, count - 1);
}

}  // namespace remont::ui
