/*
 * Builds the script type "html_grid": a page view that turns a table file and the key values into
 * HTML table lines through Table, then shows them either raw or centred. The factory switches
 * rendering off, so each key only changes Table or the flags. AfterHtmlGridKeys switches it on
 * once the section's keys are applied, which renders the table once. After that, LoadTable and
 * SetRenderEnabled(true) render again at once.
 */
#include "ui/views/html_grid.h"

#include "core/convert.h"
#include "core/str_utils.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/views/html_renderer.h"

namespace remont::ui {

TskHtmlGrid::TskHtmlGrid(QWidget* parent) : TSkHtml(parent) { SetPageColor(Qt::white); }

// Rendering happens only when enabled is true; Render returns at once otherwise.
void TskHtmlGrid::SetRenderEnabled(bool enabled) {
  RenderEnabled = enabled;
  Render();
}

// While rendering is off, as it is during the keys, the table is only read and the display waits.
void TskHtmlGrid::LoadTable(const std::string& name) {
  Table.LoadTable(ReadBookLines(name));
  Render();
}

void TskHtmlGrid::Render() {
  if (!RenderEnabled) return;
  const std::vector<std::string>& lines = Table.BuildTable();
  // When not centred, the built lines go to the view as they are, each ending in "\n", with no
  // base folder.
  if (!Centered) {
    LoadLines(lines);
    return;
  }
  std::string joined;
  // When centred, the lines are joined with "\r\n" and placed in a full-size table with a centred
  // block.
  for (const std::string& line : lines) (joined += line) += "\r\n";
  LoadAligned(joined, "center");
}

namespace {

QWidget* MakeHtmlGrid(TSkStract&, QWidget* parent, const std::string& name) {
  auto* grid = NewControl<TskHtmlGrid>(parent, name, QSize(105, 105), false);
  // Keys change the table one by one; it is shown once, after all of them.
  grid->RenderEnabled = false;
  return grid;
}

using core::TValueKind;

// The keys of the type besides the common ones; "font_name" and "font_size" are the page
// view's.
constexpr core::TScriptKey kHtmlGridKeys[] = {{"anchor", TValueKind::Anchor},
                                              {"width_table", TValueKind::Integer},
                                              {"height_table", TValueKind::Integer},
                                              {"center", TValueKind::Bool},
                                              {"load", TValueKind::File},
                                              {"line", TValueKind::Integer},
                                              {"row", TValueKind::Integer},
                                              {"color_bordur", TValueKind::Text},
                                              {"color_even", TValueKind::Text},
                                              {"color_noteven", TValueKind::Text},
                                              {"color_line", TValueKind::Bool},
                                              {"size_bordur", TValueKind::Integer},
                                              {"font_name", TValueKind::Text},
                                              {"font_size", TValueKind::Integer},
                                              {"width_one_row", TValueKind::Integer},
                                              {"width_row", TValueKind::Integer}};

// Anchor goes to the shared handler, and keys missing from the list are ignored. Most keys only
// set Table fields, which show at the next Render. "center" reads as false and "color_line" as
// true when TextToBool falls back to its second argument.
void ApplyHtmlGridKey(TSkStract& script, QWidget* control, const std::string& key,
                      const std::string& value) {
  auto* grid = qobject_cast<TskHtmlGrid*>(control);
  core::TGridHtml& table = grid->Table;
  if (ApplySharedKey(grid, kKeyAnchor, key, value)) return;
  if (key == "width_table") {
    table.TableWidth = core::StrToInt(value);
  } else if (key == "height_table") {
    table.TableHeight = core::StrToInt(value);
  } else if (key == "center") {
    grid->Centered = core::TextToBool(value, false);
  } else if (key == "load") {
    grid->LoadTable(value);
  } else if (key == "line") {
    table.SetRows(core::StrToInt(value));
  } else if (key == "row") {
    table.SetColumns(core::StrToInt(value));
  } else if (key == "color_bordur") {
    table.BorderColor = value;
  } else if (key == "color_even") {
    table.EvenColor = value;
  } else if (key == "color_noteven") {
    table.OddColor = value;
  } else if (key == "color_line") {
    // 1 stripes the table by rows and 0 by columns.
    table.StripeByRows = core::TextToBool(value, true) ? 1 : 0;
  } else if (key == "size_bordur") {
    table.CellSpacing = core::StrToInt(value);
  } else if (key == "font_name" || key == "font_size") {
    // The page view's own keys.
    kHtmlType.applyKey(script, control, key, value);
  } else if (key == "width_one_row") {
    table.FirstColWidth = core::StrToInt(value);
  } else if (key == "width_row") {
    table.ColWidth = core::StrToInt(value);
  }
}

// Enables rendering, which builds and shows the table once with every key applied.
void AfterHtmlGridKeys(TSkStract&, QWidget* control) {
  qobject_cast<TskHtmlGrid*>(control)->SetRenderEnabled(true);
}

}  // namespace

// Registers the keyword with its factory, its key handler, the step run after its keys, and its
// key table.
const TObjectType kHtmlGridType{.keyword = "html_grid",
                                .meta = &TskHtmlGrid::staticMetaObject,
                                .list = "html_grid",
                                .make = MakeHtmlGrid,
                                .applyKey = ApplyHtmlGridKey,
                                .afterKeys = AfterHtmlGridKeys,
                                .keys = kHtmlGridKeys};

}  // namespace remont::ui
