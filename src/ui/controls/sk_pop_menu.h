#pragma once
// TSkPopMenu, the script type "pop_menu": a popup menu whose items (TSkItem) each carry the
// action string a click on them sends. One menu serves as a window's system menu, a speed
// button's drop-down menu, the context menu of a page view (or any control, through
// AttachContextMenu), a menu popped up by "menu_show", a favorites menu or a history menu.
// The script object builds the items from the menu's section and keeps its favorites and
// history items; this class keeps the item list and the platform menu alike.
//
// Ownership: the menu owns its items; removing an item from the menu destroys it (after the
// event that removed it has finished, so an item may remove itself from its own click).

#include <QAction>
#include <QMenu>
#include <string>
#include <vector>

namespace remont::ui {

class TSkItem : public QAction {
  Q_OBJECT

 public:
  explicit TSkItem(QObject* parent) : QAction(parent) {}

  // The target a favorite item stands for; empty for items built from the section.
  std::string ItemName;
  // The action string a click sends, unchanged.
  std::string ItemAction;
};

class TSkPopMenu : public QMenu {
  Q_OBJECT

 public:
  explicit TSkPopMenu(QWidget* parent = nullptr);

  // Name of the page view or contents tree whose history the menu lists, and which history.
  std::string HistorySource;
  bool HistoryBack = false, HistoryForward = false, HistoryFull = false;
  // The item ticked once the menu is built; -1 for none.
  int CheckedIndex = -1;
  // The action of items that give none, and the template of favorites.
  std::string GlobalAction;
  // Items built from "caption" and from "last_caption".
  int MainCount = 0;
  int TailCount = 0;
  // Longest caption in characters (ShortenText); 0 for no limit.
  int CaptionLimit = 0;

  bool HasHistory() const { return HistoryBack || HistoryForward || HistoryFull; }

  // The item at i; nullptr out of range.
  TSkItem* ItemAt(int i) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  // Appends an item: its action, its caption shortened to CaptionLimit ("-" makes a separator
  // line), and the shortcut the key text names shown beside it (none for an empty or unknown
  // text). The shortcut is only shown: the window's hot key table runs it.
  TSkItem* AddItem(const std::string& caption, const std::string& action, const std::string& key);
  // Inserts the same kind of item at i (clamped to the items); appends to an empty menu.
  TSkItem* InsertItem(int i, const std::string& caption, const std::string& key,
                      const std::string& action);
  // Removes the first item whose ItemAction (or ItemName) equals the text without regard to
  // case; returns its index, or -1 when none matched. removedName, when given, receives the
  // removed item's ItemName.
  int RemoveByAction(const std::string& action, std::string* removedName = nullptr);
  int RemoveByName(const std::string& name);
  // Removes item i; nothing when i is out of range.
  void DeleteAt(int i);
  // Removes every item.
  void Clear();
  // Ticks item i; nothing out of range or for a separator.
  void CheckItem(int i);

 private:
  std::vector<TSkItem*> FItems;  // parallel to the platform menu's actions
};

// Pops menu up at a context-menu request (right button, menu key) on control and on its
// viewport when it is a scroll area; the control's own context menu no longer shows. A null
// menu detaches the one attached before. The attachment goes when either is destroyed.
void AttachContextMenu(QWidget* control, QMenu* menu);

struct TObjectType;
// The script type "pop_menu": made before the controls, built from its section by the script
// object; never shown until it pops up.
extern const TObjectType kPopMenuType;

}  // namespace remont::ui
