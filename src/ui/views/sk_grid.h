#pragma once
// TSkGrid, the script type "grid": a table of text cells whose first row and column are fixed
// (headings), painted in stripes with the script's colours and fonts, filled from a table file
// of the book ("rows#columns#", then one cell a line), and printed through the print preview as
// HTML tables of a few columns each.

#include <QColor>
#include <QFont>
#include <QTableWidget>
#include <cstdint>
#include <optional>
#include <string>

namespace remont::ui {

class TSkGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TSkGrid(QWidget* parent = nullptr);

  // Kept for the script; no event of the grid sends it.
  std::string Action;
  int FirstColWidth = 0;
  // Data columns in each printed table; 0: all in one.
  int PrintColumns = 0;
  QFont FixedFont, CellFont;
  QColor FixedTextColor = Qt::black, CellTextColor = Qt::black;
  // Colours in the Windows order; none while not set. The first one set switches the grid to
  // painting its cells itself.
  std::optional<std::uint32_t> OddColor, EvenColor, FixedColor;
  bool StripeByRows = true;
  bool CustomPaint = false;

  // The width of column 0, kept: "width_cell" leaves it.
  void SetFirstColWidth(int width);
  // The width of every column but a column 0 given its own.
  void SetColWidth(int width);
  // Fills the grid from a table file of the book; a file that does not hold every cell leaves
  // the grid as it was.
  void LoadTable(const std::string& name);
  // The cell's text ("" for none).
  std::string CellText(int row, int column) const;
  // The print preview of the grid as HTML tables of PrintColumns data columns, each led by the
  // fixed column.
  void PrintGrid();
  // The lines of that document.
  std::vector<std::string> PrintDocument() const;
  // Whether (row, column) is a fixed cell.
  bool IsFixed(int row, int column) const { return row < 1 || column < 1; }
};

struct TObjectType;
// The script type "grid": 5 x 5 cells, the first row and column fixed; "grid_print".
extern const TObjectType kGridType;

}  // namespace remont::ui
