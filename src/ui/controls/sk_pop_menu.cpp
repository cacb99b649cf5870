#include "ui/controls/sk_pop_menu.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QPointer>
#include <algorithm>

#include "core/cp1251.h"
#include "core/hot_keys.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/window/key_shortcut.h"

namespace remont::ui {

TSkPopMenu::TSkPopMenu(QWidget* parent) : QMenu(parent) {}

TSkItem* TSkPopMenu::ItemAt(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return FItems[static_cast<std::size_t>(i)];
}

TSkItem* TSkPopMenu::AddItem(const std::string& caption, const std::string& action,
                             const std::string& key) {
  return InsertItem(Count(), caption, key, action);
}

TSkItem* TSkPopMenu::InsertItem(int i, const std::string& caption, const std::string& key,
                                const std::string& action) {
  i = std::clamp(i, 0, Count());
  auto* item = new TSkItem(this);
  item->ItemAction = action;
  const std::string shown = CaptionLimit > 0
                                ? core::ShortenText(caption, static_cast<std::size_t>(CaptionLimit))
                                : caption;
  // A caption of one "-" is a separator line, as menus of the books' platform draw it.
  if (shown == "-")
    item->setSeparator(true);
  else
    item->setText(platform::ToQ(shown));
  if (!key.empty()) {
    const QKeySequence sequence = KeySequenceFromShortCut(core::TextToShortCut(key));
    if (!sequence.isEmpty()) {
      // Shown in the item; the window's hot key runs the action, so the menu's own shortcut
      // works only inside the open menu.
      item->setShortcut(sequence);
      item->setShortcutContext(Qt::WidgetShortcut);
      item->setShortcutVisibleInContextMenu(true);
    }
  }
  QAction* before = i < Count() ? FItems[static_cast<std::size_t>(i)] : nullptr;
  insertAction(before, item);
  FItems.insert(FItems.begin() + i, item);
  return item;
}

int TSkPopMenu::RemoveByAction(const std::string& action, std::string* removedName) {
  for (int i = 0; i < Count(); ++i) {
    if (!core::SameText(FItems[static_cast<std::size_t>(i)]->ItemAction, action)) continue;
    if (removedName) *removedName = FItems[static_cast<std::size_t>(i)]->ItemName;
    DeleteAt(i);
    return i;
  }
  return -1;
}

int TSkPopMenu::RemoveByName(const std::string& name) {
  for (int i = 0; i < Count(); ++i) {
    if (!core::SameText(FItems[static_cast<std::size_t>(i)]->ItemName, name)) continue;
    DeleteAt(i);
    return i;
  }
  return -1;
}

void TSkPopMenu::DeleteAt(int i) {
  if (i < 0 || i >= Count()) return;
  // A fixed item at either end going (a favorite of the same action, say) keeps the counts of
  // the fixed items right, so later items still go between them.
  if (i < MainCount)
    --MainCount;
  else if (i >= Count() - TailCount && TailCount > 0)
    --TailCount;
  TSkItem* item = FItems[static_cast<std::size_t>(i)];
  FItems.erase(FItems.begin() + i);
  removeAction(item);
  // The item may be the one whose click is running now.
  item->deleteLater();
}

void TSkPopMenu::Clear() {
  while (Count() > 0) DeleteAt(Count() - 1);
  clear();
  MainCount = 0;
  TailCount = 0;
}

void TSkPopMenu::CheckItem(int i) {
  TSkItem* item = ItemAt(i);
  if (!item || item->isSeparator()) return;
  item->setCheckable(true);
  item->setChecked(true);
}

namespace {

// Pops a menu up on the context-menu requests of the widgets it watches.
class TContextMenuLink : public QObject {
  Q_OBJECT

 public:
  TContextMenuLink(QWidget* control, QMenu* menu) : QObject(control), menu_(menu) {
    setObjectName("contextMenuLink");
    control->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
      area->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu || !menu_) return false;
    menu_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }

 private:
  QPointer<QMenu> menu_;
};

QWidget* MakePopMenu(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* menu = NewControl<TSkPopMenu>(parent, name, QSize(), true);
  // A history menu is current however it opens: by "menu_show" or a button's drop-down arrow.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [&script, menu] {
    if (menu->HasHistory()) script.ShowHistoryMenu(menu);
  });
  return menu;
}

using core::TValueKind;

// The keys of a menu's section, applied when the menu is built. "caption", "action" and "key"
// (and the "last_" ones) are ";"-separated lists, one entry per item.
constexpr core::TScriptKey kPopMenuKeys[] = {
    {"glob_action", TValueKind::Action}, {"check", TValueKind::Integer},
    {"length", TValueKind::Integer},     {"menu_system", TValueKind::Bool},
    {"favorite", TValueKind::Bool},      {"history_back", TValueKind::Text},
    {"history_prev", TValueKind::Text},  {"history_full", TValueKind::Text},
    {"skin", TValueKind::File, 2},       {"caption", TValueKind::Text},
    {"action", TValueKind::ActionList},  {"key", TValueKind::Text},
    {"last_caption", TValueKind::Text},  {"last_action", TValueKind::ActionList},
    {"last_key", TValueKind::Text}};

void LoadPopMenu(TSkStract& script, QWidget* control) {
  script.LoadMenu(qobject_cast<TSkPopMenu*>(control), platform::FromQ(control->objectName()));
}

}  // namespace

void AttachContextMenu(QWidget* control, QMenu* menu) {
  if (!control) return;
  delete control->findChild<TContextMenuLink*>(QString(), Qt::FindDirectChildrenOnly);
  if (menu) new TContextMenuLink(control, menu);
}

const TObjectType kPopMenuType{.keyword = "pop_menu",
                               .meta = &TSkPopMenu::staticMetaObject,
                               .list = "pop_menu",
                               .popup = true,
                               .make = MakePopMenu,
                               .afterKeys = LoadPopMenu,
                               .keys = kPopMenuKeys};

}  // namespace remont::ui

#include "sk_pop_menu.moc"
