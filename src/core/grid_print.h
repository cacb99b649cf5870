#pragma once
// The print document of a grid: its columns in tables of a few data columns each, every table
// led by the fixed first column, with the grid's colours as HTML colours.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace remont::core {

struct TGridPrint {
  // The cells, row by row; column 0 is the fixed one, row 0 the heading.
  std::vector<std::vector<std::string>> cells;
  // Data columns in each table; 0 (or more than there are) puts all of them in one.
  int printColumns = 0;
  // Colours in the Windows order (0x00BBGGRR); none for a colour not set.
  std::optional<std::uint32_t> fixedColor, evenColor, oddColor;
  bool stripeByRows = true;
};

// "RRGGBB" of a colour in the Windows order.
std::string HtmlColor(std::uint32_t color);

// The lines of the document: "<html>", "<head></head>", "<body >", the tables, "</body>",
// "</html>".
std::vector<std::string> GridPrintDocument(const TGridPrint& grid);

}  // namespace remont::core
