/*
 * Keeps each control twice, in its type's list and in the list of all controls. QPointers are
 * used, so entries for destroyed widgets read null and Find and OfType skip them. A type list is
 * created at the first Add of that type and is later looked up by exact type text.
 */
#include "ui/script/control_registry.h"

#include "core/cp1251.h"
#include "platform/qt_text.h"

namespace remont::ui {

void TControlRegistry::Add(QWidget* control, std::string_view type) {
  ListFor(type).members.emplace_back(control);
  all_.members.emplace_back(control);
}

const TControlRegistry::TList* TControlRegistry::ListOf(std::string_view type) const {
  // ListOf never creates a list: an unknown type gives nullptr, so Find returns nullptr and OfType
  // returns an empty vector.
  if (type.empty()) return &all_;
  for (const TList& list : lists_)
    if (list.type == type) return &list;
  return nullptr;
}

TControlRegistry::TList& TControlRegistry::ListFor(std::string_view type) {
  for (TList& list : lists_)
    if (list.type == type) return list;
  // A new type list goes at the end, so lists_ follows the order of each type's first Add.
  lists_.push_back({std::string(type), {}});
  return lists_.back();
}

QWidget* TControlRegistry::Find(std::string_view name, std::string_view type) const {
  const TList* list = ListOf(type);
  if (!list) return nullptr;
  for (const QPointer<QWidget>& control : list->members)
    if (control && core::SameText(platform::FromQ(control->objectName()), name)) return control;
  return nullptr;
}

std::vector<QWidget*> TControlRegistry::OfType(std::string_view type) const {
  std::vector<QWidget*> result;
  if (const TList* list = ListOf(type))
    for (const QPointer<QWidget>& control : list->members)
      if (control) result.push_back(control);
  return result;
}

void TControlRegistry::Clear() {
  // Children die with their containers; the pointers of those already gone read null.
  for (QPointer<QWidget>& control : all_.members) delete control.data();
  all_.members.clear();
  // The type lists refer to the same controls that were just deleted, so they are only emptied.
  lists_.clear();
}

}  // namespace remont::ui
