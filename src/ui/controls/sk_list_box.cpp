/*
 * Keeps a list box whose rows show only the caption part of each book line while Values holds the
 * whole line, so ValueOf can later cut out the text after the separator. LoadItems clears and
 * refills both from the book; a double click, connected after the keys, makes the script ask
 * ListBoxClickAction for the chosen item's value and fill the action template with it. One
 * application-wide event filter turns tooltip requests over too-wide rows into a hint with the
 * whole text. Rows and Values must stay in step, so adding or removing rows other than through
 * AddLine and ClearItems would shift the values off their rows.
 */
#include "ui/controls/sk_list_box.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>

#include "core/action_template.h"
#include "core/script_values.h"
#include "core/str_utils.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

namespace {
constexpr std::string_view kSeparator = core::kListItemSeparator;
}

TSkListBox::TSkListBox(QWidget* parent) : QListWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

void TSkListBox::ClearItems() {
  clear();
  Values.clear();
}

void TSkListBox::AddLine(const std::string& line) {
  // Without a separator find returns npos, so the min below keeps the whole line, cut to
  // kMaxCaptionLength, as the caption.
  const std::size_t at = line.find(kSeparator);
  addItem(platform::ToQ(line.substr(0, std::min(at, kMaxCaptionLength))));
  // The whole line is stored, not just the value, so a row's index is also its index in Values.
  Values.push_back(line);
}

void TSkListBox::LoadItems(const std::string& name) {
  ClearItems();
  for (const std::string& line : ReadBookLines(name)) AddLine(line);
}

std::string TSkListBox::ValueOf(int index) const {
  // An out-of-range index, including the -1 ChosenIndex gives when nothing is chosen, yields an
  // empty value.
  if (index < 0 || static_cast<std::size_t>(index) >= Values.size()) return {};
  const std::string& line = Values[static_cast<std::size_t>(index)];
  const std::size_t at = line.find(kSeparator);
  // The value is everything after the first separator, so any later separators stay in it; a line
  // without one has no value.
  return at == std::string::npos ? std::string() : line.substr(at + kSeparator.size());
}

int TSkListBox::ChosenIndex() const {
  // With multiple selection the current (focused) row stands for the choice; in single selection
  // only a selected item counts, so a focused but unselected row gives -1.
  if (selectionMode() != QAbstractItemView::SingleSelection) return currentRow();
  const QList<QListWidgetItem*> chosen = selectedItems();
  return chosen.isEmpty() ? -1 : row(chosen.first());
}

QString TSkListBox::LongItemAt(const QPoint& pos, QRect* row) const {
  const QListWidgetItem* entry = itemAt(pos);
  if (!entry) return {};
  // The default font of a fresh canvas, as the books' authors measured their items with.
  const QFontMetrics metrics{QFont()};
  // A row counts as long only when its text is wider than the box less 25 pixels; in a 200-pixel
  // box, text of 176 pixels or more gets the hint.
  if (metrics.horizontalAdvance(entry->text()) <= width() - 25) return {};
  if (row) *row = visualItemRect(entry);
  return entry->text();
}

namespace {

class TLongItemHints : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only tooltip events are handled; returning false lets every other event go on unchanged.
    if (event->type() != QEvent::ToolTip) return false;
    auto* box = qobject_cast<TSkListBox*>(watched->parent());
    // Tooltips arrive at the box's viewport, whose parent is the box; events on any other widget
    // pass through.
    if (!box || watched != box->viewport()) return false;
    QRect row;
    const QString text = box->LongItemAt(static_cast<QHelpEvent*>(event)->pos(), &row);
    if (text.isEmpty()) return false;
    // The hint is placed in screen coordinates and stays while the mouse is inside the row's
    // rectangle.
    QToolTip::showText(box->viewport()->mapToGlobal(row.topLeft()) - QPoint(2, 1), text,
                       box->viewport(), row);
    // Returning true stops the list box's own tooltip for this event.
    return true;
  }
};

}  // namespace

void InstallLongItemHints() {
  // The filter is owned by the application object; if it is destroyed the pointer turns null and a
  // later call installs a new one, while a call with one installed does nothing.
  static QPointer<TLongItemHints> installed;
  // Without an application object there is nothing to filter events or own the handler.
  if (installed || !QCoreApplication::instance()) return;
  installed = new TLongItemHints(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(installed);
}

namespace {

// A double click sends the action with the chosen item's value put in for "insert" (or added
// after "*"); an item without a value sends nothing.
bool ListBoxClickAction(TSkStract&, QWidget* control, core::RHelpAction& record) {
  auto* box = qobject_cast<TSkListBox*>(control);
  // An item without a value, or no chosen item at all, returns false and sends no action.
  const std::string value = box->ValueOf(box->ChosenIndex());
  if (value.empty()) return false;
  record.Action = core::ApplyTemplate(box->Action, value, true);
  return true;
}

QWidget* MakeListBox(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TSkListBox>(parent, name, QSize(121, 97), true);
}

using core::TValueKind;

// The keys of the type besides the common ones. Of "skin" only the skin object (the first
// field) is used: the value names no file.
constexpr core::TScriptKey kListBoxKeys[] = {{"anchor", TValueKind::Anchor},
                                             {"skin", TValueKind::Text},
                                             {"action", TValueKind::Action},
                                             {"load", TValueKind::ListFile},
                                             {"multiselect", TValueKind::Bool}};

void ApplyListBoxKey(TSkStract&, QWidget* control, const std::string& key,
                     const std::string& value) {
  auto* box = qobject_cast<TSkListBox*>(control);
  // The shared code handles the anchor and skin object keys first; any key it took is done.
  if (ApplySharedKey(box, kKeyAnchor | kKeySkinObject, key, value)) return;
  if (key == "action") {
    box->Action = value;
  } else if (key == "load") {
    // Loading replaces every row and value rather than adding to them.
    box->LoadItems(value);
  } else if (key == "multiselect") {
    // A value TextToBool reads as false, or cannot read (its default is false), gives single
    // selection.
    box->setSelectionMode(core::TextToBool(value, false) ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
  }
}

// The double click is connected after the keys.
void AfterListBoxKeys(TSkStract& script, QWidget* control) {
  auto* box = qobject_cast<TSkListBox*>(control);
  // The lambda holds the script by reference, so the script object has to outlive the box; the box
  // as context ends the connection when it is destroyed.
  QObject::connect(box, &QListWidget::itemDoubleClicked, box,
                   [&script, box] { script.ControlClick(box); });
}

}  // namespace

const TObjectType kListBoxType{.keyword = "list_box",
                               .meta = &TSkListBox::staticMetaObject,
                               .list = "list_box",
                               .make = MakeListBox,
                               .applyKey = ApplyListBoxKey,
                               .afterKeys = AfterListBoxKeys,
                               .clickAction = ListBoxClickAction,
                               .keys = kListBoxKeys};

}  // namespace remont::ui

#include "sk_list_box.moc"
