/*
 * Lays a grid out for printing as a series of HTML tables. The widest row sets the number of data
 * columns, which are split into groups of printColumns. Each group becomes one table that repeats
 * column 0 and every row. Colours become hex text once, up front. A cell in row 0 or column 0
 * takes the fixed colour; any other takes the even or odd one by its row or column number.
 */
#include "core/grid_print.h"

#include <algorithm>
#include <cstdio>

namespace remont::core {

std::string HtmlColor(std::uint32_t color) {
  char text[8];
  // Red sits in the low byte, so the bytes are written from low to high: 0x00336699 gives
  // "996633".
  std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                (color >> 16) & 0xFF);
  return text;
}

std::vector<std::string> GridPrintDocument(const TGridPrint& grid) {
  auto colourText = [](const std::optional<std::uint32_t>& c) {
    return c ? HtmlColor(*c) : std::string();
  };
  const std::string fixed = colourText(grid.fixedColor), even = colourText(grid.evenColor),
                    odd = colourText(grid.oddColor);
  std::size_t columns = 0;
  for (const std::vector<std::string>& row : grid.cells) columns = std::max(columns, row.size());
  const int data = columns > 1 ? static_cast<int>(columns) - 1 : 0;
  // For example, 7 columns give 6 data columns, and printColumns 4 then gives tables of columns
  // 1-4 and 5-6. A grid with one column or none gets no table.
  const int group = grid.printColumns <= 0 || grid.printColumns > data ? data : grid.printColumns;

  auto cell = [&](std::vector<std::string>& lines, std::size_t r, std::size_t c) {
    const std::string& colour =
        c == 0 || r == 0 ? fixed : ((grid.stripeByRows ? r : c) % 2 == 0 ? even : odd);
    lines.push_back("     <td" + (colour.empty() ? std::string() : " bgcolor=\"#" + colour + "\"") +
                    ">");
    const std::vector<std::string>& row = grid.cells[r];
    // Rows shorter than the widest are read as empty cells.
    const std::string text = c < row.size() ? row[c] : std::string();
    lines.push_back(text.empty() ? std::string("&nbsp") : text);
    lines.push_back("      </td>");
  };

  std::vector<std::string> lines = {"<html>", "<head></head>", "<body >"};
  for (int first = 1; first <= data && group > 0; first += group) {
    const int last = std::min(data, first + group - 1);
    lines.push_back("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
    for (std::size_t r = 0; r < grid.cells.size(); ++r) {
      lines.push_back("  <tr>");
      cell(lines, r, 0);
      for (int c = first; c <= last; ++c) cell(lines, r, static_cast<std::size_t>(c));
      lines.push_back("  </tr>");
    }
    lines.push_back("</table><p>");
  }
  lines.push_back("</body>");
  lines.push_back("</html>");
  return lines;
}

}  // namespace remont::core
