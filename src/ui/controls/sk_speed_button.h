#pragma once
// TSkSpeedButton, the script type "sp_button": a tool-bar button. Buttons of one parent with
// the same non-zero group index stay down one at a time; a button without a group never stays
// down. A drop-down arrow can open a popup menu beside the button's own click.

#include <QPointer>
#include <QToolButton>
#include <string>

class QMenu;

namespace remont::ui {

class TSkSpeedButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TSkSpeedButton(QWidget* parent = nullptr);

  // Action string run on a click.
  std::string Action;
  // The state "spbutton_down" and "sbutton_down" last asked for.
  bool DownState = false;

  // The group index; 0 (the default) is no group.
  void SetGroupIndex(int group);
  int GroupIndex() const { return group_; }
  // Puts the button down (the others of its group go up) or up. Without a group the button
  // stays up. Returns the resulting state.
  bool SetDown(bool down);
  bool Down() const { return isChecked(); }
  // "sbutton_down": down and DownState on when DownState was off, up and off when it was on.
  void ToggleDown();
  // "spbutton_down": SetDown, and DownState takes the resulting state.
  void SetDownState(bool down);

  // The drop-down arrow, with menu (may be null: the arrow shows and opens nothing).
  void SetDropDownMenu(QMenu* menu);

 protected:
  void nextCheckState() override;

 private:
  int group_ = 0;
  QMenu* emptyMenu_ = nullptr;
};

struct TObjectType;
// The script type "sp_button": 23 x 22, skin object "default", a click runs its action.
extern const TObjectType kSpeedButtonType;

}  // namespace remont::ui
