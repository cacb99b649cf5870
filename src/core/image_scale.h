#pragma once
// The arithmetic of an image control that scales its picture to its parent: the factor and the
// size the picture is shown at.

namespace remont::core {

struct TImageTarget {
  int width = 0;
  int height = 0;
  // The factor finally applied to the stored size: the width's (within the limits) or, when the
  // height did not fit, the one that makes it fit.
  double factor = 1.0;
};

// For a picture of width x height pixels in a parent of parentWidth x parentHeight: the factor
// that fits the width, kept within minScale and maxScale (0: no limit); the picture shrunk
// further, ignoring minScale, when it is then taller than the parent; each side rounded up to
// a whole pixel. Limits from books are bounded: a side never exceeds kMaxImageSide and the
// whole never kMaxImagePixels (the factor shrinks to keep within them), so no limit a book
// gives makes the program ask for a picture of gigabytes.
TImageTarget ImageTarget(int width, int height, int parentWidth, int parentHeight, double minScale,
                         double maxScale);

inline constexpr int kMaxImageSide = 16384;
inline constexpr long long kMaxImagePixels = 64LL * 1024 * 1024;

}  // namespace remont::core
