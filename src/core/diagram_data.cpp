#include "core/diagram_data.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/str_utils.h"

namespace remont::core {

namespace {

double ParseValue(std::string text) {
  text = Trim(text);
  for (char& c : text)
    if (c == ',') c = '.';
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  // Read the same whatever the process's locale says about the decimal point.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only a whole number counts: "12abc" is no value; nor are the infinities and NaN that
  // "inf" or "nan" would give.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return 0;
  return value;
}

// Rounds half to even, as the books' run-time library rounds, within what an int holds.
int RoundHalfEven(double value) {
  const double clamped = std::fmax(-2147483647.0, std::fmin(2147483647.0, value));
  return static_cast<int>(std::nearbyint(clamped));
}

}  // namespace

std::vector<TDiagramLine> ParseDiagram(const std::vector<std::string>& lines) {
  std::vector<TDiagramLine> result;
  for (const std::string& line : lines) {
    if (result.size() >= kMaxDiagramBars) break;
    std::string rest = line;
    TDiagramLine entry;
    entry.name = SplitOff(rest, "=");
    entry.value = ParseValue(rest);
    result.push_back(std::move(entry));
  }
  return result;
}

std::string DiagramValueText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  std::string result = text;
  for (char& c : result)
    if (c == '.') c = ',';
  return result;
}

TBarLayout LayoutBar(int width, int height, int margin, int stripHeight, double maxValue,
                     double value) {
  TBarLayout layout;
  layout.scale = maxValue != 0 ? (width - 2.0 * margin) / maxValue : 0;
  layout.bar = {margin, margin, RoundHalfEven(layout.scale * value), height - margin - stripHeight};
  layout.text = {margin + 5, margin, width - 2 * margin, layout.bar.bottom};
  layout.strip = {0, height - stripHeight, width, height};
  return layout;
}

}  // namespace remont::core
