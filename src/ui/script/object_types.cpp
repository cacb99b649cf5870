// The table of script object types: one line per type.
#include <QObject>
#include <QVariant>

#include "ui/controls/parent_panel.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_check_box.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_panel.h"
#include "ui/controls/sk_pic.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/controls/sk_progress_bar.h"
#include "ui/controls/sk_radio_button.h"
#include "ui/controls/sk_scroll_box.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/controls/sk_spin_edit.h"
#include "ui/controls/sk_splitter.h"
#include "ui/controls/sk_track_bar.h"
#include "ui/script/object_type.h"
#include "ui/views/diagram.h"
#include "ui/views/html_grid.h"
#include "ui/views/list_img.h"
#include "ui/views/sk_flash.h"
#include "ui/views/sk_gif.h"
#include "ui/views/sk_grid.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_image.h"
#include "ui/views/sk_media.h"
#include "ui/views/sk_tree.h"
#include "ui/views/sk_tree_ex.h"

namespace remont::ui {
namespace {

// One line per type.
// clang-format off
const TObjectType* const kObjectTypes[] = {
    &kFormType,
    &kHotKeyType,
    &kNoneType,
    &kButtonType,
    &kSpeedButtonType,
    &kPanelType,
    &kParentPanelType,
    &kHtmlType,
    &kSplitterType,
    &kLabelType,
    &kTrackBarType,
    &kListBoxType,
    &kScrollBoxType,
    &kEditBoxType,
    &kCheckBoxType,
    &kRadioButtonType,
    &kProgressBarType,
    &kComboBoxType,
    &kPicType,
    &kSpinEditType,
    &kTreeType,
    &kTreeExType,
    &kPopMenuType,
    &kImageType,
    &kMediaType,
    &kGifType,
    &kListImgType,
    &kGridType,
    &kHtmlGridType,
    &kDiagramType,
    &kFlashType,
};
// clang-format on

}  // namespace

// The entry's address is stored as an integer in a dynamic property. Entries are constant and live
// for the whole program, so the address read back by ObjectTypeOf stays valid.
void SetObjectType(QObject* object, const TObjectType* type) {
  object->setProperty("remontObjectType", QVariant::fromValue(reinterpret_cast<quintptr>(type)));
}

// An object that was never tagged has no such property; its QVariant is invalid, so the result is
// nullptr.
const TObjectType* ObjectTypeOf(const QObject* object) {
  const QVariant tag = object->property("remontObjectType");
  return tag.isValid() ? reinterpret_cast<const TObjectType*>(tag.value<quintptr>()) : nullptr;
}

// This is a linear search for an exact match, and the first match in table order wins. The
// keywords are lower case, so a caller must lower-case the word first.
const TObjectType* FindObjectType(std::string_view keyword) {
  for (const TObjectType* type : kObjectTypes)
    if (type->keyword == keyword) return type;
  return nullptr;
}

// The whole table, in its declared order, including the three types that make no control.
std::span<const TObjectType* const> ObjectTypes() { return kObjectTypes; }

// The match is by the QMetaObject's address, so only the exact class matches, not a subclass.
// Entries whose meta is nullptr can never match a real class.
std::string_view TypeKeywordOf(const QMetaObject& meta) {
  for (const TObjectType* type : kObjectTypes)
    if (type->meta == &meta) return type->keyword;
  return {};
}

}  // namespace remont::ui
