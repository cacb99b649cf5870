#pragma once
// TskHtmlGrid, the script type "html_grid": a page view showing one table built from a table
// file of the book ("rows#columns#", then one cell a line), with striped rows or columns. The
// table is rendered once, after all the keys of its section.

#include "core/grid_html.h"
#include "ui/views/sk_html.h"

namespace remont::ui {

class TskHtmlGrid : public TSkHtml {
  Q_OBJECT

 public:
  explicit TskHtmlGrid(QWidget* parent = nullptr);

  bool RenderEnabled = true;
  bool Centered = false;
  core::TGridHtml Table;

  void SetRenderEnabled(bool enabled);
  // Reads the table file from the book, then renders.
  void LoadTable(const std::string& name);
  // Shows the built table (in the middle of the view when Centered) while rendering is on.
  void Render();
};

struct TObjectType;
// The script type "html_grid": a white page; renders after its keys.
extern const TObjectType kHtmlGridType;

}  // namespace remont::ui
