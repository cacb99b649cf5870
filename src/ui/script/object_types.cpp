// The table of script object types: one line per type.
#include "ui/controls/parent_panel.h"
#include "ui/controls/sk_panel.h"
#include "ui/script/object_type.h"

namespace remont::ui {
namespace {

const TObjectType* const kObjectTypes[] = {
    &kFormType,
    &kHotKeyType,
    &kNoneType,
    &kPanelType,
    &kParentPanelType,
};

}  // namespace

const TObjectType* FindObjectType(std::string_view keyword) {
  for (const TObjectType* type : kObjectTypes)
    if (type->keyword == keyword) return type;
  return nullptr;
}

}  // namespace remont::ui
