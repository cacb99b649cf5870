#pragma once
// TSkTree, the script type "tree": the book's table of contents, loaded from a contents file.
// Each node carries a link (as a rule a page of the book); a click on a node, or a key released
// in the tree, runs the tree's action with the link put in. The tree keeps a history of the
// nodes visited (newest first, 20 at most), drives a pair of Next/Previous speed buttons,
// follows the page a linked page view shows, and searches its captions.
//
// All texts are cp1251. Window thread only.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace remont::ui {

class TSkHtml;
class TSkSpeedButton;

class TSkTree : public QTreeWidget {
  Q_OBJECT

 public:
  // One record per line of the contents file, in file order. A line more than one level deeper
  // than the node before makes no node: its record refers to that node, and the node takes the
  // line's link and picture.
  struct TData {
    std::string Link;  // trimmed; may be empty
    QTreeWidgetItem* Node = nullptr;
  };

  explicit TSkTree(QWidget* parent = nullptr);
  ~TSkTree() override;

  // The tree's action template ("action"); "insert" stands for the node's link.
  std::string ActionTemplate;
  // The click event: run by a click on a node, a key release, GoNext/GoPrev and GoHistory.
  // The script object points it at its click handler.
  std::function<void()> OnClick;
  // Background of the selected node: the system highlight colour (or the skin's) until one is
  // set; a colour set wins over the skin.
  void SetSelectColor(const QColor& colour);
  const QColor& SelectColor() const { return FSelectColor; }
  bool SelectColorSet() const { return FSelectColorSet; }
  // Font and text colour of the node under the mouse: underlined, red.
  QFont HotFont;
  QColor HotFontColor = Qt::red;

  // Replaces the nodes with the entries of the book file name (through the archive). A missing
  // file shows the archive's message and leaves the tree empty; a missing or unreadable picture
  // leaves its nodes without one (the archive's message shows once per picture). In open-block
  // mode the tree is then expanded whole. The history and the pictures loaded stay.
  void LoadContents(const std::string& name);
  // Removes every node and record; keeps the pictures and the history.
  void Clear();

  // The selected node, or nullptr.
  QTreeWidgetItem* Selected() const { return currentItem(); }
  // The link of the selected node's record; empty without a selection or record.
  std::string SelectedLink() const;
  // The action template with every "insert" replaced by SelectedLink (the template itself when
  // it has none); empty when SelectedLink or the template is empty.
  std::string SelectedTarget() const;
  // The selected node's caption; empty without a selection.
  std::string SelectedCaption() const;
  // The node of the first record (file order) whose link is link, Latin letters folded; nullptr
  // when none. Constant time on average.
  QTreeWidgetItem* FindNodeByLink(std::string_view link) const;
  // The same for the record's target (its link put into the action template); records without
  // a link are passed over.
  QTreeWidgetItem* FindNodeByTarget(std::string_view target) const;

  // The next (previous) visible node after the selected one is selected and the click event
  // runs; nothing at the last (first) visible node or without a selection. Selecting does not
  // expand a branch.
  void GoNext();
  void GoPrev();

  // The history: HistoryPos counts back from the newest entry (0). Captions newest first,
  // targets oldest first; both always hold the same number of entries, 20 at most.
  int HistoryPos() const { return FHistoryPos; }
  const std::vector<std::string>& HistoryCaptions() const { return FHistoryCaptions; }
  const std::vector<std::string>& HistoryTargets() const { return FHistoryTargets; }
  // False only while GoHistory selects: its selection adds nothing to the history.
  bool Recording() const { return FRecording; }
  // The target of history entry position (0 the newest); empty for an invalid position.
  std::string HistoryTarget(int position) const;
  // Moves to history entry position: selects the node of its target and runs the click event.
  // Nothing for an empty tree or an invalid position; the position moves even when the node is
  // gone.
  void GoHistory(int position);

  // Hides the tree, remembering its place, or shows it there again.
  void ShowOrHide();
  // Expand (collapse) every node with the tree hidden; expanding scrolls to the selected node.
  void ExpandAll();
  void CollapseAll();
  // Open-block mode: the whole tree expanded and no expand/collapse buttons drawn. Off shows
  // the buttons again; the nodes keep their state.
  void SetOpenBlock(bool on);
  bool OpenBlock() const { return FOpenBlock; }

  // Appends "caption=link" to out for each record, in file order, whose node's caption holds
  // text, ignoring case (Latin and Cyrillic).
  void FindCaptions(const std::string& text, std::vector<std::string>& out) const;

  // The Next and Previous buttons: enabled exactly when a next (previous) visible node exists;
  // left as they are while nothing is selected.
  void SetNextButton(TSkSpeedButton* button);
  void SetPrevButton(TSkSpeedButton* button);
  void UpdateNavButtons();

  // Makes this tree the contents tree of view: the view's page changes select its node.
  void LinkHtml(TSkHtml* view);
  // Selects the node of the page name (program-relative), unless the selected node's link is
  // already name (any case). A page without a node leaves nothing selected.
  void SyncPage(const std::string& name);

  const std::vector<std::unique_ptr<TData>>& Records() const { return FRecords; }
  // The distinct pictures loaded for nodes (the image list's size).
  int ImageCount() const { return static_cast<int>(FImages.size()); }
  // The picture index of node (-1: none).
  int ImageIndex(const QTreeWidgetItem* node) const;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

 private:
  void NodeChanged(QTreeWidgetItem* node);
  // Index of the picture in FImages, loading it on first use; -1 when it cannot be read.
  int PictureIndex(const std::string& name);
  void RunClick();
  // Visible node after (before) node in display order.
  QTreeWidgetItem* NextVisible(QTreeWidgetItem* node) const;
  QTreeWidgetItem* PrevVisible(QTreeWidgetItem* node) const;

  std::vector<QIcon> FImages;
  // Picture key (lower case, trimmed) -> index in FImages, or -1 for one that failed.
  std::unordered_map<std::string, int> FImageCache;
  // Pictures of the contents file being loaded that the book lacks: the first few are named in
  // messages, the rest only counted, and one message gives the count at the end.
  int FMissingPictures = 0;
  std::vector<std::unique_ptr<TData>> FRecords;
  // Link with Latin letters folded -> the node of its first record.
  std::unordered_map<std::string, QTreeWidgetItem*> FLinkIndex;
  int FSavedLeft = 0, FSavedTop = 0;
  bool FOpenBlock = false;
  int FHistoryPos = 0;
  bool FRecording = true;
  std::vector<std::string> FHistoryCaptions;  // newest first
  std::vector<std::string> FHistoryTargets;   // oldest first
  QPointer<TSkSpeedButton> FNextButton, FPrevButton;
  QColor FSelectColor;
  bool FSelectColorSet = false;
};

struct TObjectType;
// The script type "tree": 121 x 97, skin object "default".
extern const TObjectType kTreeType;

}  // namespace remont::ui
