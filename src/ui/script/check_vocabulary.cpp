/*
 * Gathers what a book check needs into one vocabulary: each object type with its keys and own
 * commands, the dispatcher's command tables, the no-op "nil", then the keys every object shares
 * and the form's keys.
 */
#include "ui/script/check_vocabulary.h"

#include "ui/script/action_table.h"
#include "ui/script/object_type.h"

namespace remont::ui {

core::TCheckVocabulary ScriptVocabulary() {
  core::TCheckVocabulary v;
  for (const TObjectType* type : ObjectTypes()) {
    v.types.push_back({type->keyword, type->list, type->container, type->popup, type->keys});
    for (const TAction& action : type->actions)
      v.commands.push_back({action.name, action.target, action.value});
  }
  // Entries are appended in table order after the type commands, with no removal of duplicates.
  for (std::span<const TAction> table :
       {WindowActions(), ControlActions(), PageActions(), TreeActions(), MenuActions()})
    for (const TAction& action : table)
      v.commands.push_back({action.name, action.target, action.value});
  // "nil" does nothing, in any script.
  v.commands.push_back({"nil", {}, {}});
  const std::span<const core::TScriptKey> common = CommonKeys();
  v.commonKeys.assign(common.begin(), common.end());
  v.formKeys = FormKeys();
  return v;
}

}  // namespace remont::ui
