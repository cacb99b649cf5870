/*
 * Keeps the cells as rows of strings, with FRowCount and FColCount updated by every resize. Each
 * resize first asks Fits, which reports a size out of bounds through ShowMessage and refuses it.
 * LoadTable reads the size line, checks the bounds and the number of lines, then rebuilds the
 * table and fills it row by row. BuildTable walks the cells once into FOutput, which it clears and
 * returns by reference, so its contents change with the next call.
 */
#include "core/grid_html.h"

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"

namespace remont::core {

bool TGridHtml::Fits(long long rows, long long columns) const {
  // The product is formed in long long only after both counts pass their bounds, so it cannot
  // overflow; negative counts fail as well.
  if (rows >= 0 && columns >= 0 && rows <= kMaxTableRows && columns <= kMaxTableColumns &&
      rows * columns <= kMaxTableCells)
    return true;
  ShowMessage(std::string("Размер таблицы "_cp) + std::to_string(rows) + "#" +
              std::to_string(columns) +
              std::string(" не поддерживается: не больше 100000 строк, 1000 столбцов и "
                          "1000000 ячеек"_cp));
  return false;
}

bool TGridHtml::SetRows(int n) {
  if (!Fits(n, FColCount)) return false;
  FRowCount = n;
  FCells.resize(static_cast<std::size_t>(n));
  // New rows have as many cells as the others, each one space, as a column count sets them.
  for (std::vector<std::string>& row : FCells)
    if (row.empty() && FColCount > 0) row.assign(static_cast<std::size_t>(FColCount), " ");
  return true;
}

bool TGridHtml::SetColumns(int n) {
  if (!Fits(FRowCount, n)) return false;
  FColCount = n;
  for (std::vector<std::string>& row : FCells) row.resize(static_cast<std::size_t>(n), " ");
  return true;
}

bool TGridHtml::SetSize(int rows, int columns) {
  if (!Fits(rows, columns)) return false;
  // Checking the whole size first means neither step can be refused halfway. SetRows pads new rows
  // to the old column count, then SetColumns brings every row to the new one.
  return SetRows(rows) && SetColumns(columns);
}

void TGridHtml::ClearCells() {
  for (std::vector<std::string>& row : FCells)
    for (std::string& cell : row) cell.clear();
}

std::vector<std::string>* TGridHtml::Row(int i) {
  if (i >= 0 && i < static_cast<int>(FCells.size())) return &FCells[static_cast<std::size_t>(i)];
  ShowMessage(std::string("Ошибка при обращение к таблице.\r\nСтрока: "_cp) + std::to_string(i) +
              std::string(". Размер таблицы: "_cp) + std::to_string(FRowCount) + "," +
              std::to_string(FColCount));
  return nullptr;
}

void TGridHtml::LoadTable(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::string size = lines[0];
  // Each SplitOff takes the text before the next "#", so "3#4#" gives "3" and "4". An empty part
  // counts as 0.
  const std::string rowsText = SplitOff(size, "#");
  const std::string columnsText = SplitOff(size, "#");
  const long long rows = rowsText.empty() ? 0 : StrToInt(rowsText);
  const long long columns = columnsText.empty() ? 0 : StrToInt(columnsText);
  if (!Fits(rows, columns)) return;
  // At least rows x columns lines must follow the size line; extra lines are ignored. For example,
  // "2#3#" needs seven lines in all.
  if (static_cast<long long>(lines.size()) - 1 < rows * columns) return;
  // The new size as a whole: the rows first against the old column count could be refused.
  FRowCount = FColCount = 0;
  FCells.clear();
  if (!SetSize(static_cast<int>(rows), static_cast<int>(columns))) return;
  ClearCells();
  // next starts at 1 to skip the size line. The line-count check keeps it inside lines.
  std::size_t next = 1;
  for (std::vector<std::string>& row : FCells)
    for (std::string& cell : row) cell = lines[next++];
}

const std::vector<std::string>& TGridHtml::BuildTable() {
  FOutput.clear();
  if (FRowCount == 0 || FColCount == 0) return FOutput;
  if (!NoTableTags) {
    // With a first-column width, the total counts that width once plus ColWidth for each other
    // column. FirstColWidth 100, ColWidth 50 and 4 columns give 250. A nonzero total takes the
    // place of TableWidth.
    const long long columnTotal =
        FirstColWidth != 0 ? FirstColWidth + static_cast<long long>(FColCount - 1) * ColWidth
                           : static_cast<long long>(FColCount) * ColWidth;
    std::string width;
    if (columnTotal != 0)
      width = std::to_string(columnTotal);
    else if (TableWidth == 0)
      width = "100%";
    else if (TableWidth > 0)
      width = std::to_string(TableWidth);
    // Height has no column total: 0 gives "100%", a positive value pixels, and a negative one
    // leaves the attribute out.
    std::string height = TableHeight == 0  ? "100%"
                         : TableHeight > 0 ? std::to_string(TableHeight)
                                           : "";
    std::string tag = "<table";
    if (!width.empty()) tag += " width=\"" + width + "\"";
    if (!height.empty()) tag += " height=\"" + height + "\"";
    tag += " border=\"0\" cellpadding=\"5\" cellspacing=\"" + std::to_string(CellSpacing) + "\">";
    FOutput.push_back(tag);
  }
  for (int r = 0; r < FRowCount; ++r) {
    FOutput.push_back("<tr>");
    const std::vector<std::string>& row = FCells[static_cast<std::size_t>(r)];
    for (int c = 0; c < FColCount; ++c) {
      // StripeByRows 1 counts rows and any other value counts columns. Index 0, the first, takes
      // OddColor and index 1 takes EvenColor.
      const int counted = StripeByRows == 1 ? r : c;
      const std::string& colour = (counted + 1) % 2 == 0 ? EvenColor : OddColor;
      std::string width;
      // Only cells of row 0 carry a Width attribute. Column 0 takes FirstColWidth when that is
      // set, and every other cell takes ColWidth.
      if (r == 0 && c == 0 && FirstColWidth != 0)
        width = "Width=\"" + std::to_string(FirstColWidth) + "\" ";
      else if (r == 0 && ColWidth != 0)
        width = "Width=\"" + std::to_string(ColWidth) + "\" ";
      const std::string& text = row[static_cast<std::size_t>(c)];
      FOutput.push_back("<td " + width + "bgcolor=\"" + colour + "\">" +
                        (text.empty() ? std::string("&nbsp;") : text) + "</td>");
    }
    FOutput.push_back("</tr>");
  }
  if (!NoTableTags) FOutput.push_back("</table>");
  return FOutput;
}

}  // namespace remont::core
