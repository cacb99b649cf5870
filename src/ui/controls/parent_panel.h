#pragma once
// TParentPanel, the script type "parent_panel": a plain container whose children align in it,
// whose width and height may be a percentage of its parent's, and that can keep itself centred
// in its parent.

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "ui/layout/centred_container.h"

class QColor;
class QMouseEvent;

namespace remont::ui {

class TParentPanel : public TCentredContainer<QWidget> {
  Q_OBJECT

 public:
  // A container 100 x 50 pixels; parent (may be null) owns it.
  explicit TParentPanel(QWidget* parent = nullptr);

  // Kept for the script; no event of the parent panel runs it.
  std::string Action;
  // Width and height in percent of the parent's; 0 means a fixed size.
  int WidthPercent = 0;
  int HeightPercent = 0;

  // A width text: a number sets a fixed width (and drops a percentage); a number followed by
  // "%" becomes WidthPercent and is applied at once. Text that is not a number throws
  // core::TConvertError and changes nothing.
  void SetWidthText(std::string_view text);
  void SetHeightText(std::string_view text);

  // Sizes the panel by its percentages: width = (parent client width div 100) * WidthPercent,
  // only when WidthPercent and the parent's client width are not 0; height likewise.
  void ApplyPercents();
  // Takes the current size as the percentages, so that a size the user changed survives the
  // next ApplyPercents: WidthPercent = width div (parent width div 100), only for a non-zero
  // percentage; a parent narrower than 100 pixels keeps the old percentage. Height likewise.
  void RecordPercents();

  // Background colour of the panel.
  void SetColor(const QColor& color);
  void SetMinWidth(int width) { setMinimumWidth(width); }
  void SetMinHeight(int height) { setMinimumHeight(height); }

 private:
  // A size text for one axis: a percentage goes into percentField and is applied; a number
  // clears percentField and sets that axis's size.
  void SetSizeText(std::string_view text, int& percentField, bool horizontal);
};

struct TObjectType;
// The script type "parent_panel": a container whose "width" and "height" may be percentages.
extern const TObjectType kParentPanelType;

}  // namespace remont::ui
