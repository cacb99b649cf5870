/*
 * Builds the script type "tree_ex", a check list loaded from a book file, with lines that carry a
 * link getting a record and, when check boxes are on, a mark. Selecting an item runs
 * OnItemSelected and a click runs OnClick, each through RunGuarded. Top-level branches work as an
 * accordion: opening one closes every other expanded item. Next/Previous moving and following a
 * linked page view go through FocusItem. The flags AutoExpand, FSyncing and FClosingBranches are
 * set around these calls to hold back auto-expanding, the selection event and nested closing.
 */
#include "ui/views/sk_tree_ex.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

#include "core/action_template.h"
#include "core/contents_file.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_html.h"
#include "ui/window/message_box.h"

namespace remont::ui {

namespace {

// An item of the tree and its record (none for a line without a link).
class TCheckItem : public QTreeWidgetItem {
 public:
  // UserType + 12 differs from the contents tree's node type, so AsCheckItem rejects items of any
  // other kind.
  static constexpr int kType = QTreeWidgetItem::UserType + 12;
  explicit TCheckItem(const QString& caption) : QTreeWidgetItem(QStringList{caption}, kType) {}
  // Points into FRecords; when several linked lines merge into one item, the last of their records
  // wins, while the earlier records still refer to the item.
  TSkTreeEx::TData* Data = nullptr;
};

// Null for a null item or an item of another type.
const TCheckItem* AsCheckItem(const QTreeWidgetItem* item) {
  return item && item->type() == TCheckItem::kType ? static_cast<const TCheckItem*>(item) : nullptr;
}

// Paints the item under the mouse on the tree's track colour.
class TTrackDelegate : public QStyledItemDelegate {
 public:
  explicit TTrackDelegate(TSkTreeEx* tree) : QStyledItemDelegate(tree), tree_(tree) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // A default QColor is invalid, so there is no hover background until "color_track" sets one; a
    // selected item keeps its selection look.
    if ((option->state & QStyle::State_MouseOver) && !(option->state & QStyle::State_Selected) &&
        tree_->TrackColor.isValid())
      option->backgroundBrush = tree_->TrackColor;
  }

 private:
  TSkTreeEx* tree_;
};

}  // namespace

TSkTreeEx::TSkTreeEx(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setRootIsDecorated(false);  // no expand buttons: branches open by selection and double click
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  setItemDelegate(new TTrackDelegate(this));
  // Runs the accordion for each branch opened, whether by the reader or by code.
  connect(this, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { ItemExpanded(item); });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
    QTreeWidgetItem* item = currentItem();
    // A change that leaves nothing selected runs nothing.
    if (!item || !item->isSelected()) return;
    // GoNext and GoPrev clear AutoExpand, so stepping does not open the branch reached; expanding
    // a top-level item here also closes the others.
    if (AutoExpand && item->childCount() > 0) item->setExpanded(true);
    // During SyncPage the page is already shown, so opening it again is skipped; the auto-expand
    // above still happens.
    if (FSyncing) return;
    // The toolkit's signals carry no failure through them (it leaks and may leave the selection
    // half made): a page that cannot be opened is reported here.
    if (OnItemSelected) RunGuarded(OnItemSelected);
  });
  connect(this, &QTreeWidget::itemClicked, this, [this] {
    if (OnClick) RunGuarded(OnClick);
  });
}

TSkTreeEx::~TSkTreeEx() {
  // Clearing the items must not run the selection handler into a half-destroyed tree.
  disconnect(this, nullptr, this, nullptr);
  QTreeWidget::clear();
}

void TSkTreeEx::LoadContents(const std::string& name) {
  {
    // Removing the old items emits no selection change, so no page opens for an item that is
    // going; the items go while their records still exist.
    const QSignalBlocker quiet(this);
    QTreeWidget::clear();
  }
  FRecords.clear();
  const std::vector<std::string> lines = ReadBookLines(name);
  std::vector<TCheckItem*> items;
  items.reserve(lines.size());
  QList<QTreeWidgetItem*> topLevel;
  core::TOutlinePlacer placer;
  for (const std::string& line : lines) {
    core::TContentsLine entry = core::ParseCheckListLine(line);
    const core::TOutlinePlacer::TPlace place = placer.Place(entry.level);
    TCheckItem* item;
    if (place.newNode) {
      item = new TCheckItem(platform::ToQ(entry.caption.substr(0, kMaxCaptionLength)));
      if (place.parent < 0)
        topLevel.append(item);
      else
        items[static_cast<std::size_t>(place.parent)]->addChild(item);
      items.push_back(item);
    } else {
      // Previous() is the index in items of the item this line merges into.
      item = items[static_cast<std::size_t>(placer.Previous())];
    }
    // A line without a link keeps its item but gets no record and no check box.
    if (entry.link.empty()) continue;
    FRecords.push_back(std::make_unique<TData>(TData{std::move(entry.link), item}));
    item->Data = FRecords.back().get();
    // The flag is read here as each item is built.
    if (FShowCheckboxes) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    }
  }
  // All top-level items are joined in one step after building.
  addTopLevelItems(topLevel);
}

std::string TSkTreeEx::SelectedLink() const {
  const TCheckItem* item = AsCheckItem(currentItem());
  // The current item can be left unselected, and then no link is given.
  if (!item || !item->Data || selectedItems().isEmpty()) return {};
  return item->Data->Link;
}

std::string TSkTreeEx::SelectedCaption() const {
  const QTreeWidgetItem* item = currentItem();
  return item ? platform::FromQ(item->text(0)) : std::string();
}

QTreeWidgetItem* TSkTreeEx::FindItemByLink(std::string_view link) const {
  // A linear search in file order, Latin letters folded; the first match wins.
  for (const auto& record : FRecords)
    if (core::SameLatinText(record->Link, link)) return record->Item;
  return nullptr;
}

void TSkTreeEx::FocusItem(QTreeWidgetItem* item) {
  setCurrentItem(item);
  if (item) scrollToItem(item);
}

void TSkTreeEx::GoNext() {
  // AutoExpand is set back to true afterwards, whatever it was before.
  AutoExpand = false;
  if (QTreeWidgetItem* item = currentItem())
    if (QTreeWidgetItem* next = itemBelow(item)) FocusItem(next);
  AutoExpand = true;
}

void TSkTreeEx::GoPrev() {
  AutoExpand = false;
  if (QTreeWidgetItem* item = currentItem())
    if (QTreeWidgetItem* prev = itemAbove(item)) FocusItem(prev);
  AutoExpand = true;
}

// Hides a shown tree and shows a hidden one.
void TSkTreeEx::ShowOrHide() { setVisible(isHidden()); }

bool TSkTreeEx::HasCheckBox(const QTreeWidgetItem* item) {
  // Only LoadContents sets check states, so only linked items built with check boxes on report
  // one.
  return item && item->data(0, Qt::CheckStateRole).isValid();
}

void TSkTreeEx::SetAllMarks(Qt::CheckState state) {
  // The iterator walks every item, collapsed ones too.
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (HasCheckBox(*it)) (*it)->setCheckState(0, state);
}

void TSkTreeEx::CheckAll() { SetAllMarks(Qt::Checked); }
void TSkTreeEx::UncheckAll() { SetAllMarks(Qt::Unchecked); }

bool TSkTreeEx::FocusedHasCheckBox() const { return HasCheckBox(currentItem()); }

bool TSkTreeEx::FocusedChecked() const {
  // False for an item without a check box, even if it has one in another sense.
  return FocusedHasCheckBox() && currentItem()->checkState(0) == Qt::Checked;
}

void TSkTreeEx::SetFocusedMark(bool checked) {
  if (FocusedHasCheckBox()) currentItem()->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TSkTreeEx::ItemExpanded(QTreeWidgetItem* item) {
  // Only top-level items start the accordion; the flag skips any call while the closing loop runs.
  if (item->parent() || FClosingBranches) return;
  FClosingBranches = true;
  // Every other item closes, the opened item's own sub-branches too: they start collapsed.
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (*it != item && (*it)->isExpanded()) (*it)->setExpanded(false);
  FClosingBranches = false;
}

void TSkTreeEx::OpenBranchTo(QTreeWidgetItem* item) {
  // The branch opens from the top down, so the accordion closes the other branches first and
  // never the deeper ones just opened (the view's own scrolling opens them bottom up).
  std::vector<QTreeWidgetItem*> parents;
  // Ancestors are collected from the nearest up; a null item gives none.
  for (QTreeWidgetItem* p = item ? item->parent() : nullptr; p; p = p->parent())
    parents.push_back(p);
  // Reversed, the top-level ancestor opens first, so the accordion runs before the deeper ones
  // open, and those, having parents, start no accordion.
  for (auto p = parents.rbegin(); p != parents.rend(); ++p) (*p)->setExpanded(true);
  // A null item clears the current item.
  FocusItem(item);
}

void TSkTreeEx::GoToLink(std::string_view link) {
  setFocus();
  OpenBranchTo(FindItemByLink(link));
}

void TSkTreeEx::LinkHtml(TSkHtml* view) {
  view->FTreeEx = this;
  view->OnSyncTreeEx = [tree = QPointer<TSkTreeEx>(this)](const std::string& name) {
    if (tree) tree->SyncPage(name);
  };
}

void TSkTreeEx::SyncPage(const std::string& name) {
  // The same link in any case leaves the selection alone, so the page does not reopen.
  if (core::SameText(SelectedLink(), name)) return;
  FSyncing = true;
  OpenBranchTo(FindItemByLink(name));
  FSyncing = false;
}

void TSkTreeEx::keyPressEvent(QKeyEvent* event) {
  if (OnKeyDown) {
    // Every key goes to the script's handler before the view sees it.
    OnKeyDown(event->key());
    // Space sets the mark through the key handler; the view must not toggle it a second time.
    if (event->key() == Qt::Key_Space) {
      event->accept();
      return;
    }
  }
  QTreeWidget::keyPressEvent(event);
}

// Nothing is drawn in the branch area.
void TSkTreeEx::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {}

void TSkTreeEx::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // A press left of the item's text rectangle falls in the indent where a branch button would be.
  if (index.isValid() && event->position().x() < visualRect(index).x()) {
    // Where the view would draw the branch's button: select the item, leave the branch alone.
    setCurrentIndex(index);
    return;
  }
  QTreeWidget::mousePressEvent(event);
}

void TSkTreeEx::mouseDoubleClickEvent(QMouseEvent* event) {
  // The view handles the double click first; then a left double click inverts the mark of a
  // check-box item.
  QTreeWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton && FocusedHasCheckBox()) SetFocusedMark(!FocusedChecked());
}

namespace {

bool TreeExClickAction(TSkStract&, QWidget* control, core::RHelpAction& record) {
  auto* tree = qobject_cast<TSkTreeEx*>(control);
  const std::string link = tree->SelectedLink();
  // An item without a link sends no action.
  if (link.empty()) return false;
  record.Action = core::ApplyTemplate(tree->ActionTemplate, link, true);
  return true;
}

// Space on an item with a check box inverts its mark.
void TreeExKeyDown(TSkStract&, QWidget* control, int key) {
  auto* tree = qobject_cast<TSkTreeEx*>(control);
  // Space on an item without a check box does nothing here.
  if (key == Qt::Key_Space && tree->FocusedHasCheckBox())
    tree->SetFocusedMark(!tree->FocusedChecked());
}

QWidget* MakeTreeEx(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* tree = NewControl<TSkTreeEx>(parent, name, QSize(121, 97), false);
  tree->OnClick = [&script, tree] { script.ControlClick(tree); };
  tree->OnItemSelected = [&script, tree] { script.TreeExItemSelected(tree, true); };
  tree->OnKeyDown = [&script, tree](int key) { script.ControlKeyDown(tree, key); };
  return tree;
}

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const std::string& value) {
  QPalette palette = widget->palette();
  const QColor colour = ColorFromWindows(core::TextToColor(value));
  // Both colour groups are set so the colour holds when the tree loses the focus.
  palette.setColor(QPalette::Active, role, colour);
  palette.setColor(QPalette::Inactive, role, colour);
  widget->setPalette(palette);
}

using core::TValueKind;

// The keys of the type besides the common ones; "skin" is taken and changes nothing here.
constexpr core::TScriptKey kTreeExKeys[] = {
    {"anchor", TValueKind::Anchor},      {"action", TValueKind::Action},
    {"load", TValueKind::CheckList},     {"check", TValueKind::Bool},
    {"bordur", TValueKind::Bool},        {"link_html", TValueKind::Text},
    {"color_bg", TValueKind::Colour},    {"color_bg_select", TValueKind::Colour},
    {"color_text", TValueKind::Colour},  {"color_text_select", TValueKind::Colour},
    {"color_track", TValueKind::Colour}, {"color_scroll", TValueKind::Colour},
    {"min_width", TValueKind::Integer},  {"min_height", TValueKind::Integer},
    {"skin", TValueKind::Text}};

void ApplyTreeExKey(TSkStract& script, QWidget* control, const std::string& key,
                    const std::string& value) {
  auto* tree = qobject_cast<TSkTreeEx*>(control);
  if (ApplySharedKey(tree, kKeyAnchor, key, value)) return;
  if (key == "action") {
    tree->ActionTemplate = value;
  } else if (key == "load") {
    tree->LoadContents(value);
  } else if (key == "check") {
    tree->SetShowCheckboxes(core::TextToBool(value, true));
  } else if (key == "bordur") {
    tree->setFrameShape(core::TextToBool(value, true) ? QFrame::StyledPanel : QFrame::NoFrame);
  } else if (key == "link_html") {
    if (TSkHtml* view = script.GetHtml(value)) tree->LinkHtml(view);
  } else if (key == "color_bg") {
    SetPaletteColor(tree, QPalette::Base, value);
  } else if (key == "color_bg_select") {
    SetPaletteColor(tree, QPalette::Highlight, value);
  } else if (key == "color_text") {
    SetPaletteColor(tree, QPalette::Text, value);
  } else if (key == "color_text_select") {
    SetPaletteColor(tree, QPalette::HighlightedText, value);
  } else if (key == "color_track") {
    tree->TrackColor = ColorFromWindows(core::TextToColor(value));
  } else if (key == "color_scroll") {
    // Each scroll bar is coloured through its Button and Window roles.
    for (QScrollBar* bar : {tree->horizontalScrollBar(), tree->verticalScrollBar()}) {
      SetPaletteColor(bar, QPalette::Button, value);
      SetPaletteColor(bar, QPalette::Window, value);
    }
  } else if (key == "min_width") {
    SetMinimumWidthFromScript(tree, value);
  } else if (key == "min_height") {
    SetMinimumHeightFromScript(tree, value);
  }
  // "skin" is accepted and changes nothing on this tree.
}

}  // namespace

const TObjectType kTreeExType{.keyword = "tree_ex",
                              .meta = &TSkTreeEx::staticMetaObject,
                              .list = "tree_ex",
                              .make = MakeTreeEx,
                              .applyKey = ApplyTreeExKey,
                              .clickAction = TreeExClickAction,
                              .keyDown = TreeExKeyDown,
                              .keys = kTreeExKeys};

}  // namespace remont::ui
