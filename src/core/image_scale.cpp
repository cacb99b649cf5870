#include "core/image_scale.h"

#include <algorithm>
#include <cmath>

namespace remont::core {

namespace {

// The whole part, plus one when a fraction remains; a rounding error of the division below a
// millionth of a pixel is no fraction.
int Ceiling(double value) {
  const double whole = std::floor(value);
  return static_cast<int>(value - whole > 1e-6 ? whole + 1 : whole);
}

}  // namespace

TImageTarget ImageTarget(int width, int height, int parentWidth, int parentHeight, double minScale,
                         double maxScale) {
  TImageTarget target;
  if (width <= 0 || height <= 0) return target;
  double s = static_cast<double>(parentWidth) / width;
  if (minScale != 0 && s < minScale) s = minScale;
  if (maxScale != 0 && s > maxScale) s = maxScale;
  s = std::max(s, 0.0);  // a negative limit shows nothing rather than a mirrored size
  double w = width * s, h = height * s;
  if (h > parentHeight) {
    const double f = parentHeight / h;
    w *= f;
    h *= f;
    s *= f;
  }
  // Bounds against limits no picture needs.
  const double side = std::max(w, h);
  if (side > kMaxImageSide) {
    const double f = kMaxImageSide / side;
    w *= f;
    h *= f;
    s *= f;
  }
  if (w * h > static_cast<double>(kMaxImagePixels)) {
    const double f = std::sqrt(static_cast<double>(kMaxImagePixels) / (w * h));
    w *= f;
    h *= f;
    s *= f;
  }
  target.width = std::max(0, Ceiling(w));
  target.height = std::max(0, Ceiling(h));
  target.factor = s;
  return target;
}

}  // namespace remont::core
