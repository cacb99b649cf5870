#pragma once
// TSkComboBox, the script type "combo_box": items with a hidden value each, loaded from a book
// file whose lines are "caption;value". Choosing an item runs the action with its value put in.
// The mouse wheel never changes the choice.

#include <QComboBox>
#include <string>
#include <vector>

namespace remont::ui {

class TSkComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TSkComboBox(QWidget* parent = nullptr);

  // Action template run when the reader chooses an item, "insert" standing for its value.
  std::string Action;
  // The values of the items, in their order.
  std::vector<std::string> Values;

  // Replaces the items with the lines of the book file name, split at the first ";" (a line
  // without one is all caption, with an empty value); a line with an empty caption is skipped.
  // A missing file shows the archive's message and leaves the box empty. Chooses nothing.
  void LoadItems(const std::string& name);
  // The value of the chosen item; empty when none is chosen or it has no value.
  std::string ChosenValue() const;
  // True: the text can only be chosen, not typed.
  void SetReadOnly(bool on);
  bool ReadOnly() const { return !isEditable(); }

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

struct TObjectType;
// The script type "combo_box": 145 x 21, editable.
extern const TObjectType kComboBoxType;

}  // namespace remont::ui
