// Popup menus of a script: building one from its section, and the history menus rebuilt each
// time they open.
#include <algorithm>

#include "core/action_template.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/script/control_keys.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

namespace remont::ui {

using core::operator""_cp;

// Every menu item built here (by AddMenuItems and ShowHistoryMenu) goes through this hook, so a
// chosen item runs through ControlClick with the item itself, the same path a control's click
// takes.
void TSkStract::HookItem(TSkItem* item) {
  connect(item, &QAction::triggered, this, [this, item] { ControlClick(item); });
}

// A null menu is ignored. The keys are compared in lower case, applied first, and only then are
// the main and tail items added, so keys such as glob_action are already set when the items read
// them.
void TSkStract::LoadMenu(TSkPopMenu* menu, const std::string& section) {
  if (!menu) return;
  const std::vector<std::string> keys = FProfile->ReadSectionKeys(section);
  std::vector<std::string> lowered;
  for (const std::string& k : keys) lowered.push_back(core::AnsiLowerCase(k));
  auto has = [&](std::string_view key) {
    return std::find(lowered.begin(), lowered.end(), key) != lowered.end();
  };
  // A section needs either glob_action or both caption and action; an empty section passes this
  // check and gives a menu with no items.
  if (!keys.empty() && !has("glob_action") && (!has("caption") || !has("action"))) {
    core::ShowMessage(std::string("Для меню "_cp) + section +
                      std::string(" надо указать все параметры:"_cp) + "\r\n" +
                      std::string("Caption, Action и можно Key"_cp));
    return;
  }
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A key repeated in the section, in any case, is applied only at its first appearance.
    if (std::find(seen.begin(), seen.end(), lowered[i]) != seen.end()) continue;
    seen.push_back(lowered[i]);
    const std::string value = FProfile->ReadString(section, keys[i], "");
    // ApplyMenuKey receives the lower-cased key, so its comparisons are exact.
    ApplyInContext(section, keys[i], [&] { ApplyMenuKey(menu, lowered[i], value); });
  }
  auto read = [&](const char* key) { return FProfile->ReadString(section, key, ""); };
  // MainCount and TailCount record how many items each group added, with the main items placed
  // before the tail items.
  menu->MainCount = AddMenuItems(menu, read("caption"), read("action"), read("key"));
  menu->TailCount = AddMenuItems(menu, read("last_caption"), read("last_action"), read("last_key"));
  // The check is applied only after the items exist, because the "check" key is read during the
  // key walk, when the menu has no items yet.
  if (menu->CheckedIndex != -1) menu->CheckItem(menu->CheckedIndex);
}

void TSkStract::ApplyMenuKey(TSkPopMenu* menu, const std::string& key, const std::string& value) {
  if (key == "glob_action") {
    menu->GlobalAction = value;
  } else if (key == "check") {
    // The value is clamped into -1 (no checked item) to 2^20, so a value of 5000000 becomes
    // 1048576 and still fits in an int.
    menu->CheckedIndex =
        static_cast<int>(std::clamp<long long>(core::StrToInt(value), -1, 1 << 20));
  } else if (key == "length") {
    menu->CaptionLimit = static_cast<int>(std::clamp<long long>(core::StrToInt(value), 0, 1 << 20));
  } else if (key == "menu_system") {
    // A false value gives the window its own system menu back instead of this one.
    FWindow->SkinForm().SetSystemMenu(core::TextToBool(value, false) ? menu
                                                                     : FWindow->SystemMenu());
  } else if (key == "favorite") {
    if (core::TextToBool(value, false))
      FSettings.FFavoriteMenus.push_back(platform::FromQ(menu->objectName()));
  } else if (key == "history_back" || key == "history_prev" || key == "history_full") {
    // All three history keys share one HistorySource, and a later key replaces it. Their flags add
    // up, so a menu can list both back and forward entries.
    menu->HistorySource = value;
    (key == "history_back"   ? menu->HistoryBack
     : key == "history_prev" ? menu->HistoryForward
                             : menu->HistoryFull) = true;
  } else if (key == "skin") {
    ApplySkinObjectAndFile(*this, menu, value);
  }
}

int TSkStract::AddMenuItems(TSkPopMenu* menu, std::string captions, std::string actions,
                            std::string keys) {
  int count = 0;
  // The captions drive the loop. Actions or keys beyond the last caption are never used.
  while (!captions.empty()) {
    const std::string caption = core::SplitOff(captions, ";");
    std::string action = core::SplitOff(actions, ";");
    const std::string key = core::SplitOff(keys, ";");
    // A caption whose action is left empty sends the menu's global action.
    if (action.empty()) action = menu->GlobalAction;
    HookItem(menu->AddItem(caption, action, key));
    if (!key.empty()) FWindow->AddHotKey(key + "*" + action);
    ++count;
  }
  return count;
}

// The menu is cleared first, so it shows only history items. If the source names neither a page
// view nor a tree, the menu stays empty.
void TSkStract::ShowHistoryMenu(TSkPopMenu* menu) {
  if (!menu || !menu->HasHistory()) return;
  menu->Clear();
  TSkHtml* view = nullptr;
  TSkTree* tree = nullptr;
  {
    // The lookups are quiet, so a source that is a tree is not reported as a missing page view.
    const TQuietLookups quiet(*this);
    view = GetHtml(menu->HistorySource);
    if (!view) tree = GetTree(menu->HistorySource);
  }
  const std::string& source = menu->HistorySource;
  if (view) {
    const THtmlRenderer* viewer = view->Viewer();
    const std::vector<std::string>& files = viewer->HistoryFiles();
    const std::vector<std::string>& titles = viewer->HistoryTitles();
    // The shorter of the two lists bounds the index, so neither files nor titles is read past its
    // end.
    const int last = static_cast<int>(std::min(files.size(), titles.size())) - 1;
    auto add = [&](int i) {
      const std::string& file = files[static_cast<std::size_t>(i)];
      std::string caption = titles[static_cast<std::size_t>(i)];
      // A page without a title is listed by its file name rather than as a blank line.
      if (caption.empty()) caption = core::ExtractFileName(file);
      // The item sends html_go_history with the index, which GoHistory reads back. For example,
      // source "view" and i = 2 give "html_go_history*view*2".
      std::string action = "html_go_history*" + source + "*" + std::to_string(i);
      const std::string then = core::ApplyTemplate(menu->GlobalAction, file, true);
      if (!then.empty()) action += "//" + then;
      HookItem(menu->AddItem(caption, action, ""));
    };
    if (menu->HistoryBack)
      for (int i = viewer->HistoryIndex() + 1; i <= last; ++i) add(i);
    if (menu->HistoryForward)
      for (int i = 0; i <= std::min(viewer->HistoryIndex() - 1, last); ++i) add(i);
  } else if (tree) {
    const std::vector<std::string>& captions = tree->HistoryCaptions();
    const int last = static_cast<int>(captions.size()) - 1;
    const std::string selected = tree->SelectedTarget();
    auto add = [&](int i, bool tick) {
      const std::string target = tree->HistoryTarget(i);
      // Entries without a target are skipped, so the item positions can differ from the history
      // indices. The item just added is at Count() - 1.
      if (target.empty()) return;
      TSkItem* item = menu->AddItem(captions[static_cast<std::size_t>(i)],
                                    "tree_go_history*" + source + "*" + std::to_string(i), "");
      HookItem(item);
      // Only the full listing ticks an item: the one whose target matches the tree's current
      // selection.
      if (tick && target == selected) menu->CheckItem(menu->Count() - 1);
    };
    if (menu->HistoryBack)
      for (int i = tree->HistoryPos() + 1; i <= last; ++i) add(i, false);
    if (menu->HistoryForward)
      for (int i = 0; i <= std::min(tree->HistoryPos() - 1, last); ++i) add(i, false);
    if (menu->HistoryFull)
      for (int i = 0; i <= last; ++i) add(i, true);
  }
}

}  // namespace remont::ui
