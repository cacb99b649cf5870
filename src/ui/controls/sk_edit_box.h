#pragma once
// TSkEditBox, the script type "edit_box": a line of text; Enter runs its action. A number-only
// box takes digits alone and can be the lower bound of another: its value is that box's
// minimum.

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <string>

namespace remont::ui {

class TSkEditBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TSkEditBox(QWidget* parent = nullptr);

  // Action string run when Enter is pressed in the box.
  std::string Action;
  // Digits only: every other typed character is dropped, Backspace too (Delete and the cursor
  // keys still work).
  bool OnlyNumber = false;
  // The box whose minimum this box's value is; none by default.
  QPointer<TSkEditBox> MinLink;
  int MinValue = 0;

  // The text as an integer for a number-only box with a text that converts; 0 otherwise.
  int Value() const;
  // Number-only boxes: the text becomes n, then the value goes on to the linked box.
  void SetValue(int n);
  // MinValue := m; a value below it is raised to it (which goes on to the linked box).
  void SetMinValue(int m);
  // "min_link": other becomes MinLink when it is number-only at this moment, else none.
  void SetLink(TSkEditBox* other);
  // The linked box's minimum becomes this box's value.
  void PushValue();

  // Runs for every key pressed in the box (the action handler checks for Enter).
  std::function<void(TSkEditBox* sender, int key)> OnKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

struct TObjectType;
// The script type "edit_box": 121 x 21, empty.
extern const TObjectType kEditBoxType;

}  // namespace remont::ui
