#pragma once
// TGridHtml: a table of text cells turned into the HTML lines of one table, with striped rows or
// columns, for the HTML table view; read from a book file whose first line gives the size
// ("rows#columns#") and whose following lines give the cells, row by row.
//
// The counts a book gives are bounded: at most kMaxTableRows rows, kMaxTableColumns columns and
// kMaxTableCells cells; a larger size is reported and leaves the table as it was.

#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

class TGridHtml {
 public:
  static constexpr int kMaxTableRows = 100000;
  static constexpr int kMaxTableColumns = 1000;
  static constexpr long long kMaxTableCells = 1000000;

  int TableWidth = 0;   // 0: "100%", negative: none, positive: pixels
  int TableHeight = 0;  // likewise
  bool NoTableTags = false;
  std::string BorderColor = "#FFFFFF";  // kept; no markup uses it
  int CellSpacing = 1;
  std::string OddColor = "#CCCCCC";
  std::string EvenColor = "#FFFFFF";
  int StripeByRows = 1;  // 1: the colours alternate from row to row; 0: from column to column
  int FirstColWidth = 0;
  int ColWidth = 0;

  int RowCount() const { return FRowCount; }
  int ColCount() const { return FColCount; }
  // Appends empty rows or drops rows from the end until there are n. A count out of bounds is
  // reported and changes nothing; false then.
  bool SetRows(int n);
  // Cuts every row to n cells, or pads it with cells holding one space.
  bool SetColumns(int n);
  bool SetSize(int rows, int columns);
  // Every cell becomes empty.
  void ClearCells();
  // The cells of row i; an index outside the table shows "Ошибка при обращение к таблице..." and
  // gives nothing.
  std::vector<std::string>* Row(int i);

  // The size line, then one cell a line. Nothing for no lines; a text with fewer cell lines
  // than the size asks for leaves the table as it was. A size part that is no whole number
  // throws TConvertError.
  void LoadTable(const std::vector<std::string>& lines);
  // The HTML lines of the table (empty when it has no rows or no columns).
  const std::vector<std::string>& BuildTable();

 private:
  bool Fits(long long rows, long long columns) const;

  int FRowCount = 0;
  int FColCount = 0;
  std::vector<std::vector<std::string>> FCells;
  std::vector<std::string> FOutput;
};

}  // namespace remont::core
