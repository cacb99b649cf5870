#pragma once
// TSkTreeEx, the script type "tree_ex": a contents tree whose items with a link can carry a check
// box (a checklist), loaded from a contents file without pictures. Only one top-level branch is
// open at a time. Selecting an item opens its page through the tree's action; the tree keeps no
// history. Check marks are shown only: nothing else reads them.
//
// All texts are cp1251. Window thread only.

#include <QColor>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace remont::ui {

class TSkHtml;

class TSkTreeEx : public QTreeWidget {
  Q_OBJECT

 public:
  // One record per line with a link, in file order.
  struct TData {
    std::string Link;  // everything after the line's first ";", untrimmed
    QTreeWidgetItem* Item = nullptr;
  };

  explicit TSkTreeEx(QWidget* parent = nullptr);
  ~TSkTreeEx() override;

  // The tree's action template ("action"); "insert" stands for the item's link.
  std::string ActionTemplate;
  // The events the script object serves: a click, the focused item becoming selected, a key
  // pressed (Space included: the mark is the key handler's to set).
  std::function<void()> OnClick;
  std::function<void()> OnItemSelected;
  std::function<void(int key)> OnKeyDown;
  // Selecting an item expands it (off while GoNext/GoPrev move).
  bool AutoExpand = true;
  // Colour of the item under the mouse (invalid: the style's own).
  QColor TrackColor;

  // Replaces the items and records with the entries of the book file name. Items with a link
  // get a check box without a mark when ShowCheckboxes is on. A missing file shows the
  // archive's message and leaves the tree empty.
  void LoadContents(const std::string& name);
  // Whether items loaded from now on get check boxes ("check"); off at first.
  void SetShowCheckboxes(bool on) { FShowCheckboxes = on; }
  bool ShowCheckboxes() const { return FShowCheckboxes; }

  // The focused item's link when some item is selected and the focused one has a record.
  std::string SelectedLink() const;
  // The focused item's caption; empty without one.
  std::string SelectedCaption() const;
  // The item of the first record whose link equals link, Latin letters folded; nullptr when none.
  QTreeWidgetItem* FindItemByLink(std::string_view link) const;

  // The next (previous) visible item after the focused one is focused and selected, without
  // expanding it; nothing at the end or without a focused item.
  void GoNext();
  void GoPrev();
  // Hides or shows the tree.
  void ShowOrHide();
  // Sets (clears) the mark of every item that has a check box.
  void CheckAll();
  void UncheckAll();
  // Sets the focused item's mark, when it has a check box.
  void SetFocusedMark(bool checked);
  // Whether the focused item has a check box, and its mark.
  bool FocusedHasCheckBox() const;
  bool FocusedChecked() const;
  static bool HasCheckBox(const QTreeWidgetItem* item);

  // Focuses the tree and selects the item of link, its branch opened and scrolled into view;
  // no such item leaves nothing selected.
  void GoToLink(std::string_view link);
  // Makes this tree the checkable contents tree of view.
  void LinkHtml(TSkHtml* view);
  // Focuses the item of the page name (program-relative), its branch opened and scrolled into
  // view, unless the selected link is already name (any case). The page view shows that page
  // already: the tree's action does not run.
  void SyncPage(const std::string& name);

  const std::vector<std::unique_ptr<TData>>& Records() const { return FRecords; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // No expand buttons on any level: branches open by selection and double click, and a press
  // where a button would be selects the item without toggling its branch.
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Accordion: a top-level item opening closes every other branch, all levels deep.
  void ItemExpanded(QTreeWidgetItem* item);
  void FocusItem(QTreeWidgetItem* item);
  // Opens the branches down to the item, top first, and focuses it.
  void OpenBranchTo(QTreeWidgetItem* item);
  void SetAllMarks(Qt::CheckState state);

  std::vector<std::unique_ptr<TData>> FRecords;
  bool FShowCheckboxes = false;
  bool FClosingBranches = false;
  // Set while the page view moves the tree: the selection then opens no page.
  bool FSyncing = false;
};

struct TObjectType;
// The script type "tree_ex": 121 x 97.
extern const TObjectType kTreeExType;

}  // namespace remont::ui
