#pragma once
// TSkListBox, the script type "list_box": items with a hidden value each, loaded from a book
// file whose lines are "caption#;#value". A double click runs the action with the value put in;
// items too long for the box show their whole text as a hint.

#include <QListWidget>
#include <string>
#include <vector>

namespace remont::ui {

class TSkListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TSkListBox(QWidget* parent = nullptr);

  // Action template run on a double click, "insert" standing for the item's value.
  std::string Action;
  // One line per item: its caption, "#;#", its value.
  std::vector<std::string> Values;

  // Replaces the items with the lines of the book file name, split at the first "#;#" (a line
  // without one is all caption); every line is an item, an empty one too. A missing file shows
  // the archive's message and leaves the box empty.
  void LoadItems(const std::string& name);
  // Adds one item from a line of such a file.
  void AddLine(const std::string& line);
  // Removes every item and value.
  void ClearItems();
  // The value of item index; empty when there is none.
  std::string ValueOf(int index) const;
  // The item the reader chose: the focused one with multiple selection, else the selected one;
  // -1 when none.
  int ChosenIndex() const;

  // The whole text of the item at pos (viewport coordinates) and its row, when that text is
  // wider (in the default font) than the box less 25 pixels; an empty text otherwise.
  QString LongItemAt(const QPoint& pos, QRect* row) const;
};

// Installs, once for the application, the hint handler of list boxes: a hint about to show over
// an item of a list box whose text LongItemAt finds too long shows that whole text over the
// item's row instead (2 pixels left of and 1 above its top-left corner). Other hints are left
// as they are.
void InstallLongItemHints();

struct TObjectType;
// The script type "list_box": 121 x 97, skin object "default".
extern const TObjectType kListBoxType;

}  // namespace remont::ui
