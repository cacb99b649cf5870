// The reader's favorites: a list of "caption=target" entries, newest first, shown in the
// script's favorite menus and kept in the settings store under the form's "reg_dat".
#include <algorithm>

#include "core/action_template.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/registry.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/script/script_settings.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

constexpr int kMaxFavorites = 20;
// A saved entry longer than any a script or a contents file can give is damage, not a favorite.
constexpr std::size_t kMaxEntryLength = 4096;

std::string FavoriteValue(int n) { return "favorite_" + std::to_string(n); }

// The target of an entry: the text after its first "=" (empty without one).
std::string TargetOf(const std::string& entry) {
  const std::size_t eq = entry.find('=');
  return eq == std::string::npos ? std::string() : entry.substr(eq + 1);
}

}  // namespace

std::vector<std::string> TScriptSettings::Favorites() const {
  return FFavorites ? *FFavorites : std::vector<std::string>();
}

void TScriptSettings::ReadFavorite() {
  if (FFavoriteMenus.empty()) return;
  if (FRegistryKey.empty()) {
    FScript.ShowError(std::string("ReadFavorite. Укажите путь в реестре (reg_dat для form)"_cp));
    return;
  }
  FReadingFavorites = true;
  for (int n = kMaxFavorites; n >= 0; --n) {
    const std::string value = platform::TRegistry::ReadString(FRegistryKey, FavoriteValue(n));
    if (!value.empty() && value.size() <= kMaxEntryLength) AddFavorite(value);
  }
  FReadingFavorites = false;
}

void TScriptSettings::AddFavorite(const std::string& entry) {
  const std::vector<std::string>& menus = FFavoriteMenus;
  if (menus.empty()) {
    FScript.ShowError(
        std::string("AddFavorite. Укажите меню которое хранит избранное (favorite)"_cp));
    return;
  }
  if (!FFavorites) FFavorites = std::make_unique<std::vector<std::string>>();
  std::vector<std::string>& list = *FFavorites;
  for (const std::string& e : list)
    if (core::SameText(e, entry)) return;
  list.insert(list.begin(), entry);

  std::string target = entry;
  const std::string caption = core::SplitOff(target, "=");
  for (const std::string& name : menus) {
    TSkPopMenu* menu = FScript.GetPopMenu(name);
    if (!menu) continue;
    if (menu->GlobalAction.empty()) {
      FScript.ShowError(
          name +
          std::string(".AddFavorite. Пропишите в меню glob_action для работы избранного"_cp));
      break;
    }
    const std::string action = core::SameText(menu->GlobalAction, "nil")
                                   ? target
                                   : core::ApplyTemplate(menu->GlobalAction, target, true);
    // An item of the same action stands for an earlier entry of the same target: it leaves the
    // list with its item, so that the list and the menus stay alike.
    std::string removed;
    if (menu->RemoveByAction(action, &removed) >= 0) {
      for (std::size_t i = 1; i < list.size(); ++i)
        if (core::SameText(TargetOf(list[i]), removed)) {
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          break;
        }
    }
    TSkItem* item = menu->InsertItem(menu->MainCount, caption, "", action);
    item->ItemName = target;
    FScript.HookItem(item);
    if (menu->Count() > menu->MainCount + menu->TailCount + kMaxFavorites)
      menu->DeleteAt(menu->Count() - menu->TailCount - 1);
  }
  // Cut only now: an earlier entry of the same target may have left the list above, and then
  // the oldest stays, as it stays in the menus.
  while (static_cast<int>(list.size()) > kMaxFavorites) list.pop_back();
  if (!FReadingFavorites) SaveFavorites(false);
}

void TScriptSettings::DeleteFavorite(const std::string& text) {
  if (!FFavorites) return;
  const int index = core::FindInList(*FFavorites, text, 0, nullptr, false);
  if (index < 0) return;
  FFavorites->erase(FFavorites->begin() + index);
  for (const std::string& name : FFavoriteMenus)
    if (TSkPopMenu* menu = FScript.GetPopMenu(name)) menu->RemoveByName(text);
  SaveFavorites(false);
}

void TScriptSettings::SaveFavorites(bool freeList) {
  if (!FFavorites) return;
  const int count = static_cast<int>(FFavorites->size());
  if (FRegistryKey.empty()) {
    // Said once for the whole list: they are written at every change.
    WriteReg(FavoriteValue(0), {});
    if (freeList) FFavorites.reset();
    return;
  }
  // The whole list in one step: a program killed while it saves keeps either the list before
  // the change or the list after it, never a mix of the two.
  platform::TRegistry::TBatch batch;
  for (int i = 0; i < count; ++i)
    WriteReg(FavoriteValue(i), (*FFavorites)[static_cast<std::size_t>(i)]);
  for (int n = count; n < kMaxFavorites; ++n)
    if (platform::TRegistry::ValueExists(FRegistryKey, FavoriteValue(n)))
      DeleteReg(FavoriteValue(n));
  if (!batch.Commit()) ReportStoreFailure();
  if (freeList) FFavorites.reset();
}

}  // namespace remont::ui
