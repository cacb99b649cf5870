/*
 * Checks ImageTarget, which fits a picture's stored size into its parent. The width is fitted
 * first, then the height may shrink the result further. Minimum and maximum scale limits override
 * the width step, fractional pixels round up, and the result stays within the side and pixel
 * bounds.
 */
#include "core/image_scale.h"

#include <gtest/gtest.h>

using namespace remont::core;

namespace {

TEST(ImageTarget, WidthFirstWithinTheLimitsThenTheHeightAndCeilings) {
  struct Case {
    const char* what;
    int w, h, parentW, parentH;
    double minScale, maxScale;
    int width, height;
    double factor;
  };
  // A zero minScale or maxScale leaves that limit unset. In the last case 100 × 163.84 reaches the
  // side bound, and 10 × 163.84 = 1638.4 rounds up to 1639.
  const Case cases[] = {
      {"the width fits", 800, 600, 400, 1000, 0, 0, 400, 300, 0.5},
      {"then the height halves it again", 800, 600, 400, 150, 0, 0, 200, 150, 0.25},
      {"max 100 % keeps the stored size", 800, 600, 2000, 2000, 0, 1.0, 800, 600, 1.0},
      {"min 50 % although the width does not fit", 800, 600, 200, 2000, 0.5, 0, 400, 300, 0.5},
      {"min 50 %, the height step still shrinks", 800, 600, 200, 150, 0.5, 0, 200, 150, 0.25},
      {"a fraction of a pixel rounds up", 300, 200, 100, 1000, 0, 0, 100, 67, 1.0 / 3},
      {"max 400 %", 10, 10, 1000, 1000, 0, 4.0, 40, 40, 4.0},
      {"min 25 %", 1000, 1000, 10, 1000, 0.25, 0, 250, 250, 0.25},
      {"an empty picture", 0, 600, 400, 400, 0, 0, 0, 0, 1.0},
      {"a negative limit shows nothing", 100, 100, 400, 400, 0, -2.0, 0, 0, 0.0},
      {"a huge limit stays within the side bound", 100, 10, 1, 100000, 1e9, 0, kMaxImageSide, 1639,
       163.84},
  };
  for (const Case& c : cases) {
    const TImageTarget t = ImageTarget(c.w, c.h, c.parentW, c.parentH, c.minScale, c.maxScale);
    EXPECT_EQ(t.width, c.width) << c.what;
    EXPECT_EQ(t.height, c.height) << c.what;
    EXPECT_NEAR(t.factor, c.factor, 1e-9) << c.what;
  }
  // Both sides could reach the side bound here, so only the area is checked, against the pixel
  // bound.
  const TImageTarget square = ImageTarget(1, 1, 1, 100000, 1e9, 0);
  EXPECT_LE(static_cast<long long>(square.width) * square.height, kMaxImagePixels);
}

}  // namespace
