#pragma once
// TScriptSettings: what one interface script keeps in the settings store under its form's
// "reg_dat": the reader's favorites (and the menus that show them), single values, and the
// window's saved place. The script object owns one and reaches it through Settings(); it asks
// the script for its popup menus, its window and its error box, and nothing else.

#include <memory>
#include <string>
#include <vector>

namespace remont::ui {

class TSkStract;

class TScriptSettings {
 public:
  explicit TScriptSettings(TSkStract& script) : FScript(script) {}
  TScriptSettings(const TScriptSettings&) = delete;
  TScriptSettings& operator=(const TScriptSettings&) = delete;

  // --- Favorites ---
  // Reads the favorites saved under "reg_dat" (oldest first) into the favorite menus.
  void ReadFavorite();
  // Adds entry ("caption=target") at the top of the favorites (20 at most, the oldest dropped)
  // and of every favorite menu, where its item sends the target put into the menu's global
  // action (the target itself for "nil"). An entry already listed (any case) changes nothing;
  // an item of the same action moves to the top, its earlier entry leaving the list. Written to
  // the settings store at once.
  void AddFavorite(const std::string& entry);
  // Removes the first favorite that contains text (any case) from the list, and the items
  // whose target is text from every favorite menu; written at once.
  void DeleteFavorite(const std::string& text);
  // Writes the favorites as "favorite_0" (newest) on and deletes the values left over from a
  // longer list; with freeList the list goes too.
  void SaveFavorites(bool freeList);
  // The favorites, newest first (empty before the first).
  std::vector<std::string> Favorites() const;

  // --- Values and the window's place ---
  // One string value under "reg_dat". Without "reg_dat" a message and nothing done (""). A
  // store that cannot be written is reported once and the program goes on.
  void WriteReg(const std::string& name, const std::string& text);
  std::string ReadReg(const std::string& name);
  // The window's place, size and maximised state as "pos_" + the window's name; and read back:
  // the window takes them, kept on a screen that exists. A value that is not four numbers is
  // reported and left alone.
  void SavePosition();
  void ReadPosition();

  // Set by the form's and menus' keys.
  // Names of the favorite menus, in the order the script named them.
  std::vector<std::string> FFavoriteMenus;
  // Whether the window's place is read at the end of the build and written when it goes.
  bool FSavePosition = false;
  // The key under which the values are kept; empty when the form names none.
  std::string FRegistryKey;

 private:
  // Removes one value under "reg_dat"; a store that cannot be written is reported once.
  void DeleteReg(const std::string& name);
  // Reports, once for each settings file, that the file cannot be written.
  void ReportStoreFailure();

  TSkStract& FScript;
  // Favorite entries, newest first; made on first use.
  std::unique_ptr<std::vector<std::string>> FFavorites;
  // While true (reading them back), favorites are not written.
  bool FReadingFavorites = false;
};

}  // namespace remont::ui
