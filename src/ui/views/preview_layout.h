#pragma once
// The arithmetic of the print preview: the zoom of each entry of the zoom list, the size and
// place of the page panels in the page area, the steps of the mouse zoom and of the print
// zoom, and page indices.

#include <QRect>
#include <QSize>

namespace remont::ui {

// The paper in printer dots and the printer's dots per inch (both at least 1 where used).
struct TPreviewPaper {
  int width = 1, height = 1;
  int resolutionX = 1, resolutionY = 1;
};

// Entries of the zoom list with a meaning of their own; 3 to 11 are fixed factors.
inline constexpr int kZoomFitPage = 0;
inline constexpr int kZoomFitWidth = 1;
inline constexpr int kZoomManual = 2;
inline constexpr int kZoomItemCount = 12;

// The zoom at which the paper's width fits client (less 20 pixels of margin) on a screen of
// ppi pixels per inch; at least 0.01, however small the client.
double FitWidthZoom(const TPreviewPaper& paper, int ppi, QSize client);
// The zoom at which the whole paper fits client: the height fit unless the width fit is
// smaller.
double FitPageZoom(const TPreviewPaper& paper, int ppi, QSize client);
// The zoom of zoom-list entry item: the fits, current for "manual", the factor of entries 3 to
// 11 (25 % to 400 %), 1.0 for any other.
double ZoomOfItem(int item, double current, const TPreviewPaper& paper, int ppi, QSize client);

// Where the page panels go in the page area.
struct TPreviewPlacement {
  QRect page1, page2;  // page2 is meaningful in two-page view only
  QSize area;          // the page area
};
// Pages at zoom on a screen of ppi: each trunc(ppi × zoom × paper / resolution) (kept within
// what a widget can be), 20 pixels apart and 10 from the edges of the page area, which is at
// least one pixel smaller than client each way; pages that leave room are centred in it.
TPreviewPlacement PlacePages(const TPreviewPaper& paper, int ppi, double zoom, bool twoPages,
                             QSize client);

// One step of the mouse zoom in (×1.25 while below 20) or out (÷1.25 while above 0.1).
double MouseZoomIn(double zoom);
double MouseZoomOut(double zoom);
// One step of the print zoom, shown as 100 / scale %: smaller print (scale ×1.25 while the
// display is above 50 %) or larger (scale ÷1.25 while it is below 150 %).
double PrintScaleSmaller(double scale);
double PrintScaleLarger(double scale);

// requested limited to the pages 0 .. count − 1 (0 when there are none).
int ClampPage(int requested, int count);

}  // namespace remont::ui
