#pragma once
// The bar diagram's arithmetic: its data file of "name=value" lines, and where a bar's filled
// part, text and separator strip go.

#include <string>
#include <utility>
#include <vector>

namespace remont::core {

struct TDiagramLine {
  std::string name;
  double value = 0;
};

// The lines of a data file: the name before the first "=", the value after it, a real number
// with "," or "." as the decimal separator (books were written with either); a value that is no
// number counts as 0. Every line keeps its own value, also when names repeat. At most
// kMaxDiagramBars lines are read.
std::vector<TDiagramLine> ParseDiagram(const std::vector<std::string>& lines);
inline constexpr std::size_t kMaxDiagramBars = 1000;

// A value as a bar shows it: the shortest general form, "," before the fraction.
std::string DiagramValueText(double value);

struct TBarRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const TBarRect&) const = default;
};

struct TBarLayout {
  double scale = 0;  // pixels per value unit
  TBarRect bar, text, strip;
};

// The layout of a bar width x height showing value against maxValue (0: nothing is filled),
// with its inner margin and separator strip. The filled part runs from the margin to
// scale x value (rounded half to even), not shifted by the margin.
TBarLayout LayoutBar(int width, int height, int margin, int stripHeight, double maxValue,
                     double value);

}  // namespace remont::core
