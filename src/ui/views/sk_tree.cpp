#include "ui/views/sk_tree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>

#include "core/action_template.h"
#include "core/archive_reader.h"
#include "core/contents_file.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/picture.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_html.h"
#include "ui/window/message_box.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

constexpr int kHistoryMax = 20;
// Pictures are kept no larger than this: the tree shows them at 16 x 16, and a book's giant
// picture must not be held whole for every tree.
constexpr int kPictureKeep = 64;
// Missing pictures named one by one in messages before the rest are only counted.
constexpr int kMissingPicturesShown = 5;

// A node of the tree: its record and its picture index.
class TTreeNode : public QTreeWidgetItem {
 public:
  static constexpr int kType = QTreeWidgetItem::UserType + 11;
  explicit TTreeNode(const QString& caption) : QTreeWidgetItem(QStringList{caption}, kType) {}
  TSkTree::TData* Data = nullptr;
  int ImageIndex = -1;
};

TTreeNode* AsNode(const QTreeWidgetItem* item) {
  return item && item->type() == TTreeNode::kType
             ? static_cast<TTreeNode*>(const_cast<QTreeWidgetItem*>(item))
             : nullptr;
}

// Draws the selected node on SelectColor and the node under the mouse in HotFont.
class TNodeDelegate : public QStyledItemDelegate {
 public:
  explicit TNodeDelegate(TSkTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!(option.state & QStyle::State_Selected) || !tree_->SelectColorSet()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // A colour the book set is painted here, so that a skin's own selection colour does not
    // cover it; the node is then drawn on it as an ordinary one.
    painter->fillRect(option.rect, tree_->SelectColor());
    QStyleOptionViewItem plain(option);
    plain.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
    QStyledItemDelegate::paint(painter, plain, index);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->state & QStyle::State_Selected) {
      // The selection stays shown when the tree loses the focus.
      option->palette.setColor(QPalette::Active, QPalette::Highlight, tree_->SelectColor());
      option->palette.setColor(QPalette::Inactive, QPalette::Highlight, tree_->SelectColor());
    }
    if (option->state & QStyle::State_MouseOver) {
      option->font = tree_->HotFont;
      option->palette.setColor(QPalette::Text, tree_->HotFontColor);
      option->palette.setColor(QPalette::HighlightedText, tree_->HotFontColor);
    }
  }

 private:
  TSkTree* tree_;
};

}  // namespace

TSkTree::TSkTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFrameShape(QFrame::NoFrame);
  setIconSize(QSize(16, 16));
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  // The tree toggles branches on a double click itself.
  setExpandsOnDoubleClick(false);
  FSelectColor = palette().color(QPalette::Active, QPalette::Highlight);
  HotFont = font();
  HotFont.setUnderline(true);
  setItemDelegate(new TNodeDelegate(this));
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { NodeChanged(current); });
  // A failure of the click's action is reported here: the toolkit's signals carry none.
  connect(this, &QTreeWidget::itemClicked, this, [this] { RunGuarded([this] { RunClick(); }); });
  connect(this, &QTreeWidget::itemExpanded, this, [this] { UpdateNavButtons(); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this] { UpdateNavButtons(); });
  UpdateNavButtons();
}

TSkTree::~TSkTree() {
  // The nodes go before the records they point at, without selection changes reaching the
  // history on the way.
  disconnect(this, nullptr, this, nullptr);
  QTreeWidget::clear();
}

void TSkTree::SetSelectColor(const QColor& colour) {
  FSelectColor = colour;
  FSelectColorSet = true;
  viewport()->update();
}

void TSkTree::Clear() {
  QTreeWidget::clear();
  FRecords.clear();
  FLinkIndex.clear();
}

int TSkTree::PictureIndex(const std::string& name) {
  const std::string key = core::Trim(core::AnsiLowerCase(name));
  if (const auto found = FImageCache.find(key); found != FImageCache.end()) return found->second;
  // A picture the book lacks is named in a message, but a file naming thousands of them (or a
  // binary file read as contents) must not put up thousands of boxes.
  if (!core::EntryExists(name)) {
    if (++FMissingPictures <= kMissingPicturesShown)
      core::ShowMessage(std::string("Не найден файл \r\n"_cp) + name);
    FImageCache.emplace(key, -1);
    return -1;
  }
  const QImage image = platform::LoadBitmap(name);
  int index = -1;
  if (!image.isNull()) {
    const QImage kept = image.width() > kPictureKeep || image.height() > kPictureKeep
                            ? image.scaled(kPictureKeep, kPictureKeep, Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation)
                            : image;
    index = static_cast<int>(FImages.size());
    FImages.emplace_back(QPixmap::fromImage(kept));
  }
  // A picture that cannot be read is remembered too, so its message shows once.
  FImageCache.emplace(key, index);
  return index;
}

void TSkTree::LoadContents(const std::string& name) {
  Clear();
  FMissingPictures = 0;
  const std::vector<std::string> lines = ReadBookLines(name);
  std::vector<TTreeNode*> nodes;
  nodes.reserve(lines.size());
  QList<QTreeWidgetItem*> topLevel;
  core::TOutlinePlacer placer;
  // The nodes are built apart from the tree and joined to it in one step at the end.
  auto join = [&] {
    addTopLevelItems(topLevel);
    if (FOpenBlock) {
      setUpdatesEnabled(false);
      expandAll();
      setUpdatesEnabled(true);
    }
  };
  try {
    for (const std::string& line : lines) {
      core::TContentsLine entry = core::ParseContentsLine(line);
      const core::TOutlinePlacer::TPlace place = placer.Place(entry.level);
      TTreeNode* node;
      if (place.newNode) {
        node = new TTreeNode(platform::ToQ(entry.caption.substr(0, kMaxCaptionLength)));
        if (place.parent < 0)
          topLevel.append(node);
        else
          nodes[static_cast<std::size_t>(place.parent)]->addChild(node);
        nodes.push_back(node);
      } else {
        node = nodes[static_cast<std::size_t>(placer.Previous())];
      }
      auto record = std::make_unique<TData>(TData{std::move(entry.link), node});
      node->Data = record.get();
      FLinkIndex.emplace(core::FoldLatin(record->Link), node);
      FRecords.push_back(std::move(record));
      // A node that takes over another line's record takes its picture, or none, too.
      const int image = entry.picture.empty() ? -1 : PictureIndex(entry.picture);
      if (image >= 0)
        node->setIcon(0, FImages[static_cast<std::size_t>(image)]);
      else if (node->ImageIndex >= 0)
        node->setIcon(0, QIcon());
      node->ImageIndex = image;
    }
  } catch (...) {
    // The nodes made so far stay.
    join();
    throw;
  }
  join();
  if (FMissingPictures > kMissingPicturesShown)
    core::ShowMessage(std::string("Не найдено в книге ещё рисунков оглавления: "_cp) +
                      std::to_string(FMissingPictures - kMissingPicturesShown));
}

std::string TSkTree::SelectedLink() const {
  const TTreeNode* node = AsNode(currentItem());
  return node && node->Data ? node->Data->Link : std::string();
}

std::string TSkTree::SelectedTarget() const {
  const std::string link = SelectedLink();
  return link.empty() ? std::string() : core::ApplyTemplate(ActionTemplate, link, false);
}

std::string TSkTree::SelectedCaption() const {
  const QTreeWidgetItem* node = currentItem();
  return node ? platform::FromQ(node->text(0)) : std::string();
}

QTreeWidgetItem* TSkTree::FindNodeByLink(std::string_view link) const {
  const auto found = FLinkIndex.find(core::FoldLatin(link));
  return found == FLinkIndex.end() ? nullptr : found->second;
}

QTreeWidgetItem* TSkTree::FindNodeByTarget(std::string_view target) const {
  for (const auto& record : FRecords)
    if (!record->Link.empty() &&
        core::SameLatinText(core::ApplyTemplate(ActionTemplate, record->Link, false), target))
      return record->Node;
  return nullptr;
}

int TSkTree::ImageIndex(const QTreeWidgetItem* node) const {
  const TTreeNode* own = AsNode(node);
  return own ? own->ImageIndex : -1;
}

void TSkTree::NodeChanged(QTreeWidgetItem* node) {
  if (FRecording) {
    FHistoryPos = 0;
    const std::string target = SelectedTarget();
    if (!target.empty()) {
      FHistoryTargets.push_back(target);
      FHistoryCaptions.insert(FHistoryCaptions.begin(),
                              node ? platform::FromQ(node->text(0)) : std::string());
      if (static_cast<int>(FHistoryTargets.size()) > kHistoryMax) {
        FHistoryTargets.erase(FHistoryTargets.begin());
        FHistoryCaptions.pop_back();
      }
    }
  }
  UpdateNavButtons();
}

std::string TSkTree::HistoryTarget(int position) const {
  const int count = static_cast<int>(FHistoryTargets.size());
  if (position < 0 || position >= count) return {};
  return FHistoryTargets[static_cast<std::size_t>(count - 1 - position)];
}

void TSkTree::GoHistory(int position) {
  const int count = static_cast<int>(FHistoryTargets.size());
  if (topLevelItemCount() == 0 || position < 0 || position >= count) return;
  FRecording = false;
  const auto resume = qScopeGuard([this] { FRecording = true; });
  FHistoryPos = position;
  if (QTreeWidgetItem* node =
          FindNodeByTarget(FHistoryTargets[static_cast<std::size_t>(count - 1 - position)])) {
    setCurrentItem(node);
    scrollToItem(node);
    RunClick();
  }
}

void TSkTree::RunClick() {
  if (OnClick) OnClick();
}

QTreeWidgetItem* TSkTree::NextVisible(QTreeWidgetItem* node) const {
  return node ? itemBelow(node) : nullptr;
}

QTreeWidgetItem* TSkTree::PrevVisible(QTreeWidgetItem* node) const {
  return node ? itemAbove(node) : nullptr;
}

void TSkTree::GoNext() {
  if (QTreeWidgetItem* next = NextVisible(currentItem())) {
    setCurrentItem(next);
    scrollToItem(next);
    RunClick();
  }
}

void TSkTree::GoPrev() {
  if (QTreeWidgetItem* prev = PrevVisible(currentItem())) {
    setCurrentItem(prev);
    scrollToItem(prev);
    RunClick();
  }
}

void TSkTree::SetNextButton(TSkSpeedButton* button) {
  FNextButton = button;
  UpdateNavButtons();
}

void TSkTree::SetPrevButton(TSkSpeedButton* button) {
  FPrevButton = button;
  UpdateNavButtons();
}

void TSkTree::UpdateNavButtons() {
  QTreeWidgetItem* node = currentItem();
  if (!node) return;
  if (FNextButton) FNextButton->setEnabled(NextVisible(node) != nullptr);
  if (FPrevButton) FPrevButton->setEnabled(PrevVisible(node) != nullptr);
}

void TSkTree::ShowOrHide() { ToggleVisibleKeepingPlace(this, &FSavedLeft, &FSavedTop); }

void TSkTree::ExpandAll() {
  // Updates are held instead of hiding the tree, so a tree the reader hid stays hidden.
  setUpdatesEnabled(false);
  expandAll();
  setUpdatesEnabled(true);
  if (QTreeWidgetItem* node = currentItem()) scrollToItem(node);
}

void TSkTree::CollapseAll() {
  setUpdatesEnabled(false);
  collapseAll();
  setUpdatesEnabled(true);
}

void TSkTree::SetOpenBlock(bool on) {
  FOpenBlock = on;
  if (on) {
    setUpdatesEnabled(false);
    expandAll();
    setUpdatesEnabled(true);
  }
  viewport()->update();
}

void TSkTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  // A selection colour the book set covers the whole row, the branch area too.
  if (FSelectColorSet && selectionModel()->isSelected(index)) painter->fillRect(rect, FSelectColor);
  // In open-block mode no expand/collapse buttons are drawn.
  if (!FOpenBlock) QTreeWidget::drawBranches(painter, rect, index);
}

void TSkTree::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QTreeWidget::mouseDoubleClickEvent(event);
    return;
  }
  // One level, the children keep their own state; in open-block mode too.
  if (QTreeWidgetItem* node = currentItem()) {
    setUpdatesEnabled(false);
    node->setExpanded(!node->isExpanded());
    setUpdatesEnabled(true);
  }
  event->accept();
}

void TSkTree::keyReleaseEvent(QKeyEvent* event) {
  QTreeWidget::keyReleaseEvent(event);
  // A held key sends one release when it comes up, as the system the books were made for does:
  // the page of the node reached opens once.
  // A modifier coming up after a hot key (Alt after Alt+Left) has moved nothing: running the
  // click then would load the page shown once more and cut the page view's newer history.
  const int key = event->key();
  const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                        key == Qt::Key_Meta || key == Qt::Key_AltGr;
  if (!event->isAutoRepeat() && !modifier) RunClick();
}

void TSkTree::changeEvent(QEvent* event) {
  QTreeWidget::changeEvent(event);
  // The node under the mouse is drawn in the tree's own font, underlined.
  if (event->type() == QEvent::FontChange) {
    HotFont = font();
    HotFont.setUnderline(true);
  }
}

void TSkTree::FindCaptions(const std::string& text, std::vector<std::string>& out) const {
  // An empty text is found nowhere.
  if (text.empty()) return;
  const std::string low = core::AnsiLowerCase(text);
  for (const auto& record : FRecords) {
    const std::string caption = platform::FromQ(record->Node->text(0));
    if (core::AnsiLowerCase(caption).find(low) != std::string::npos)
      out.push_back(caption + "=" + record->Link);
  }
}

void TSkTree::LinkHtml(TSkHtml* view) {
  view->FTree = this;
  view->OnSyncTree = [tree = QPointer<TSkTree>(this)](const std::string& name) {
    if (tree) tree->SyncPage(name);
  };
}

void TSkTree::SyncPage(const std::string& name) {
  if (core::SameText(SelectedLink(), name)) return;
  QTreeWidgetItem* node = FindNodeByLink(name);
  setCurrentItem(node);
  if (node) scrollToItem(node);
}

namespace {

// A click sends the action with the selected node's link put in; a node without a link sends
// nothing.
bool TreeClickAction(TSkStract&, QWidget* control, core::RHelpAction& record) {
  auto* tree = qobject_cast<TSkTree*>(control);
  const std::string link = tree->SelectedLink();
  if (link.empty()) return false;
  record.Action = core::ApplyTemplate(tree->ActionTemplate, link, true);
  return true;
}

QWidget* MakeTree(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* tree = NewControl<TSkTree>(parent, name, QSize(121, 97), true);
  tree->OnClick = [&script, tree] { script.ControlClick(tree); };
  return tree;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kTreeKeys[] = {
    {"anchor", TValueKind::Anchor},       {"font", TValueKind::Font},
    {"action", TValueKind::Action},       {"load", TValueKind::Contents},
    {"bordur", TValueKind::Bool},         {"open_block", TValueKind::Bool},
    {"link_html", TValueKind::Text},      {"color", TValueKind::Colour},
    {"color_select", TValueKind::Colour}, {"but_next", TValueKind::Text},
    {"but_prev", TValueKind::Text},       {"skin", TValueKind::File, 2},
    {"min_width", TValueKind::Integer},   {"min_height", TValueKind::Integer},
    {"max_width", TValueKind::Integer},   {"max_height", TValueKind::Integer}};

void ApplyTreeKey(TSkStract& script, QWidget* control, const std::string& key,
                  const std::string& value) {
  auto* tree = qobject_cast<TSkTree*>(control);
  if (ApplySharedKey(tree, kKeyAnchor | kKeyFont, key, value)) return;
  if (key == "action") {
    tree->ActionTemplate = value;
  } else if (key == "load") {
    tree->LoadContents(value);
  } else if (key == "bordur") {
    tree->setFrameShape(core::TextToBool(value, true) ? QFrame::StyledPanel : QFrame::NoFrame);
  } else if (key == "open_block") {
    tree->SetOpenBlock(core::TextToBool(value, false));
  } else if (key == "link_html") {
    if (TSkHtml* view = script.GetHtml(value)) tree->LinkHtml(view);
  } else if (key == "color") {
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, ColorFromWindows(core::TextToColor(value)));
    tree->setPalette(palette);
  } else if (key == "color_select") {
    tree->SetSelectColor(ColorFromWindows(core::TextToColor(value)));
  } else if (key == "but_next") {
    if (TSkSpeedButton* button = script.GetSpeedButton(value)) tree->SetNextButton(button);
  } else if (key == "but_prev") {
    if (TSkSpeedButton* button = script.GetSpeedButton(value)) tree->SetPrevButton(button);
  } else if (key == "skin") {
    ApplySkinObjectAndFile(script, tree, value);
  } else if (key == "min_width") {
    SetMinimumWidthFromScript(tree, value);
  } else if (key == "min_height") {
    SetMinimumHeightFromScript(tree, value);
  } else if (key == "max_width") {
    SetMaximumWidthFromScript(tree, value);
  } else if (key == "max_height") {
    tree->setMaximumHeight(ClampSize(core::StrToInt(value)));
  }
}

}  // namespace

const TObjectType kTreeType{.keyword = "tree",
                            .meta = &TSkTree::staticMetaObject,
                            .list = "tree",
                            .make = MakeTree,
                            .applyKey = ApplyTreeKey,
                            .clickAction = TreeClickAction,
                            .keys = kTreeKeys};

}  // namespace remont::ui
