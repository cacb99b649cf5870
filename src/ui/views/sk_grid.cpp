/*
 * Shows text cells in a QTableWidget whose row 0 and column 0 count as headings, with a delegate
 * that takes over cell painting once a colour key sets CustomPaint. LoadTable refills the cells
 * from a book table file parsed by TGridHtml. PrintGrid gathers the cells and colour settings
 * through PrintDocument into HTML lines, loads them into a hidden TSkHtml and opens the print
 * preview on it. The script type "grid" maps its keys onto the grid's public fields and setters,
 * and its one action prints.
 */
#include "ui/views/sk_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "core/convert.h"
#include "core/grid_html.h"
#include "core/grid_print.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/layout/sk_value_syntax.h"
#include "ui/script/action_table.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_print.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"

namespace remont::ui {

namespace {

// The grid's own cell painting, once a colour key asks for it: the fixed cells in the fixed
// colour and font, the others striped by row (or column), the text 3 pixels in and 1 down,
// broken at words.
class TGridCellPainter : public QStyledItemDelegate {
 public:
  // The delegate is parented to the grid and keeps a raw pointer to it, so both live and die
  // together.
  explicit TGridCellPainter(TSkGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Until a colour key sets CustomPaint the standard item painting applies, so font keys alone
    // change nothing visible.
    if (!grid_->CustomPaint) return QStyledItemDelegate::paint(painter, option, index);
    const int row = index.row(), column = index.column();
    const bool fixed = grid_->IsFixed(row, column);
    // Parity is by row, or by column when StripeByRows is off: in row mode cell (3, 2) is odd and
    // takes OddColor, cell (2, 1) takes EvenColor; an unset colour paints white.
    const std::optional<std::uint32_t>& brush =
        fixed
            ? grid_->FixedColor
            : ((grid_->StripeByRows ? row : column) % 2 == 0 ? grid_->EvenColor : grid_->OddColor);
    // save and restore keep this cell's font and pen from reaching the next cell painted.
    painter->save();
    painter->fillRect(option.rect, brush ? ColorFromWindows(*brush) : QColor(Qt::white));
    painter->setFont(fixed ? grid_->FixedFont : grid_->CellFont);
    painter->setPen(fixed ? grid_->FixedTextColor : grid_->CellTextColor);
    painter->drawText(option.rect.adjusted(3, 1, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, index.data().toString());
    painter->restore();
  }

 private:
  TSkGrid* grid_;
};

// New columns from setColumnCount in LoadTable start at the default section size, which
// SetColWidth replaces.
constexpr int kDefaultColumnWidth = 64;
constexpr int kDefaultRowHeight = 24;

}  // namespace

TSkGrid::TSkGrid(QWidget* parent) : QTableWidget(5, 5, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Columns and rows the reader may resize, as the books' grid allowed; cells are read only.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(true);
  // Both fonts start as the widget font, so each font key changes only the part it names.
  FixedFont = CellFont = font();
  setItemDelegate(new TGridCellPainter(this));
}

void TSkGrid::SetFirstColWidth(int width) {
  FirstColWidth = width;
  // Kept so SetColWidth and LoadTable can put column 0 back after resizing columns; 0 means column
  // 0 has no width of its own.
  setColumnWidth(0, width);
}

void TSkGrid::SetColWidth(int width) {
  // Changing the default too makes columns added later by LoadTable start at this width.
  horizontalHeader()->setDefaultSectionSize(width);
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, width);
  // The loop overwrote column 0: after width_fix 120 and width_cell 80, column 0 is 120 and the
  // others 80.
  if (FirstColWidth != 0) setColumnWidth(0, FirstColWidth);
}

void TSkGrid::LoadTable(const std::string& name) {
  core::TGridHtml table;
  table.LoadTable(ReadBookLines(name));
  // A table with no rows or no columns returns before clearContents, so the grid keeps its earlier
  // cells and size.
  if (table.RowCount() == 0 || table.ColCount() == 0) return;
  clearContents();
  setRowCount(table.RowCount());
  setColumnCount(table.ColCount());
  for (int r = 0; r < table.RowCount(); ++r) {
    const std::vector<std::string>& row = *table.Row(r);
    for (int c = 0; c < table.ColCount(); ++c)
      setItem(r, c, new QTableWidgetItem(platform::ToQ(row[static_cast<std::size_t>(c)])));
  }
  // Column 0 gets its own width back after the column count changed.
  if (FirstColWidth != 0) setColumnWidth(0, FirstColWidth);
}

std::string TSkGrid::CellText(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  // A cell never filled has no item, so null reads as empty text.
  return cell ? platform::FromQ(cell->text()) : std::string();
}

// Every cell goes in row by row, the fixed row and column included, together with the print
// settings.
std::vector<std::string> TSkGrid::PrintDocument() const {
  core::TGridPrint print;
  for (int r = 0; r < rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < columnCount(); ++c) row.push_back(CellText(r, c));
    print.cells.push_back(std::move(row));
  }
  print.printColumns = PrintColumns;
  print.fixedColor = FixedColor;
  print.evenColor = EvenColor;
  print.oddColor = OddColor;
  print.stripeByRows = StripeByRows;
  return core::GridPrintDocument(print);
}

void TSkGrid::PrintGrid() {
  // The hidden view and the preview hang under the grid's parent when there is one, else under the
  // grid.
  QWidget* owner = parentWidget() ? parentWidget() : this;
  // The view lives on this stack frame, so the preview must be finished with it before PrintGrid
  // returns.
  TSkHtml view(owner);
  view.hide();
  QFont font = view.Viewer()->BaseFont();
  font.setFamily(CellFont.family());
  // A font set in pixels has point size −1, so the viewer keeps its own size then.
  if (CellFont.pointSize() > 0) font.setPointSize(CellFont.pointSize());
  view.Viewer()->SetBaseFont(font);
  view.LoadLines(PrintDocument());
  ShowPrintPreview(owner, view.Viewer());
}

namespace {

QWidget* MakeGrid(TSkStract&, QWidget* parent, const std::string& name) {
  auto* grid = new TSkGrid(parent);
  grid->setObjectName(platform::ToQ(name));
  return grid;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kGridKeys[] = {{"anchor", TValueKind::Anchor},
                                          {"action", TValueKind::Action},
                                          {"font_fix", TValueKind::Font},
                                          {"font_cell", TValueKind::Font},
                                          {"color_noteven", TValueKind::Colour},
                                          {"color_even", TValueKind::Colour},
                                          {"color_fix", TValueKind::Colour},
                                          {"draw_line", TValueKind::Bool},
                                          {"width_fix", TValueKind::Integer},
                                          {"print_column", TValueKind::Integer},
                                          {"width_cell", TValueKind::Integer},
                                          {"skin", TValueKind::File, 2},
                                          {"load", TValueKind::File}};

void ApplyGridKey(TSkStract& script, QWidget* control, const std::string& key,
                  const std::string& value) {
  auto* grid = qobject_cast<TSkGrid*>(control);
  if (ApplySharedKey(grid, kKeyAnchor, key, value)) return;
  // Any colour key switches on custom painting and repaints the cells at once.
  auto colour = [&](std::optional<std::uint32_t>& field) {
    field = core::TextToColor(value);
    grid->CustomPaint = true;
    grid->viewport()->update();
  };
  if (key == "action") {
    grid->Action = value;
  } else if (key == "font_fix") {
    ApplyFontTo(grid->FixedFont, &grid->FixedTextColor, value);
  } else if (key == "font_cell") {
    ApplyFontTo(grid->CellFont, &grid->CellTextColor, value);
  } else if (key == "color_noteven") {
    // color_noteven feeds OddColor and color_even EvenColor.
    colour(grid->OddColor);
  } else if (key == "color_even") {
    colour(grid->EvenColor);
  } else if (key == "color_fix") {
    colour(grid->FixedColor);
  } else if (key == "draw_line") {
    // The grid stripes by rows until draw_line is given; a value read as false switches to stripes
    // by column.
    grid->StripeByRows = core::TextToBool(value, false);
  } else if (key == "width_fix") {
    // Widths clamp to 0..10000: −5 gives 0, which also drops column 0's own width, and 20000 gives
    // 10000.
    grid->SetFirstColWidth(std::clamp(core::StrToInt(value), 0, 10000));
  } else if (key == "print_column") {
    // A negative count becomes 0, which prints all columns in one table.
    grid->PrintColumns = std::max(0, core::StrToInt(value));
  } else if (key == "width_cell") {
    grid->SetColWidth(std::clamp(core::StrToInt(value), 0, 10000));
  } else if (key == "skin") {
    ApplySkinObjectAndFile(script, grid, value);
  } else if (key == "load") {
    grid->LoadTable(value);
  }
}

void GridPrint(TActionCall& call) {
  // A target that names no grid does nothing.
  if (TSkGrid* grid = call.script.GetGrid(call.target)) grid->PrintGrid();
}

const TAction kGridActions[] = {{"grid_print", GridPrint, {TArgument::Control, "grid"}}};

}  // namespace

// Ties the keyword "grid" to the maker, key applier, print action and keys above.
const TObjectType kGridType{.keyword = "grid",
                            .meta = &TSkGrid::staticMetaObject,
                            .list = "grid",
                            .make = MakeGrid,
                            .applyKey = ApplyGridKey,
                            .actions = kGridActions,
                            .keys = kGridKeys};

}  // namespace remont::ui
