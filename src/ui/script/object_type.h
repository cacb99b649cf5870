#pragma once
// The vocabulary of script object types: one entry per type keyword, each declared in the file
// of its control (or of what the section stands for) and listed once in the table of
// object_types.cpp. The factory and the key walk of the script object only look entries up:
// a new control type is one new file pair and one table line.
//
// Entries are constant and live for the whole program. Window thread only.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/help_action.h"
#include "core/script_values.h"
#include "ui/script/action_table.h"

class QObject;
class QWidget;
struct QMetaObject;

namespace remont::ui {

class TSkStract;

struct TObjectType {
  // The type keyword, lower case.
  std::string_view keyword;
  // The class of the control it makes, for the typed lookups (TSkStract::Get); nullptr for
  // types that make no control.
  const QMetaObject* meta = nullptr;
  // The control list of the script object the control joins (besides the list of all
  // controls); empty for types that make no control.
  std::string_view list;
  // Children may name an object of this type as their "master".
  bool container = false;
  // While the window's "moving" flag is on, a press on the control drags the window.
  bool dragsWindow = false;
  // A popup (a menu): not shown when made, and the common keys (place, size, visibility) do not
  // apply to it.
  bool popup = false;

  // For a type that makes no control ("form", "hot_key", "none"): what its section does.
  void (*declare)(TSkStract& script, const std::string& section) = nullptr;

  // Makes the control in parent and names it, connects its events to the script object, gives
  // it its skin object and does the type's preparatory step; the keys come after. The control
  // is shown unless a key hides it.
  QWidget* (*make)(TSkStract& script, QWidget* parent, const std::string& name) = nullptr;
  // Applies one key of the type (name lower case) after the common keys. Keys it does not know
  // are ignored. Conversion errors throw core::TConvertError.
  void (*applyKey)(TSkStract& script, QWidget* control, const std::string& key,
                   const std::string& value) = nullptr;
  // The common keys "width" and "height", for a type that reads them itself; nullptr: Integer.
  void (*applySize)(QWidget* control, const std::string& key, const std::string& value) = nullptr;
  // The step that comes after the keys, if the type has one.
  void (*afterKeys)(TSkStract& script, QWidget* control) = nullptr;
  // For a container whose objects go on an inner widget (a scroll box's content): that widget.
  QWidget* (*childParent)(QWidget* control) = nullptr;

  // The action a click (double click, change, choice) of the control sends: fills record and
  // returns true, or returns false when nothing is to run. Types without one send nothing.
  bool (*clickAction)(TSkStract& script, QWidget* control, core::RHelpAction& record) = nullptr;
  // What a key pressed in the control does (Enter in an edit box runs its action).
  void (*keyDown)(TSkStract& script, QWidget* control, int key) = nullptr;
  // The dispatcher's commands on controls of the type ("img_load" for images), if it has any.
  std::span<const TAction> actions = {};
  // The keys the type takes besides the common ones ("top", "left", "width", "height",
  // "enabled", "cursor", "visible", "align") and "type" and "master", with the kind of value
  // each takes: what a book is checked against.
  std::span<const core::TScriptKey> keys = {};
};

// Tags object with the entry it was made by; ObjectTypeOf gives it back (nullptr when untagged).
void SetObjectType(QObject* object, const TObjectType* type);
const TObjectType* ObjectTypeOf(const QObject* object);

// The entry of a type keyword (lower case); nullptr for a word outside the vocabulary.
const TObjectType* FindObjectType(std::string_view keyword);
// The keyword of the type whose controls are of the class meta; empty when no type makes them.
std::string_view TypeKeywordOf(const QMetaObject& meta);
// Every entry, in the table's order.
std::span<const TObjectType* const> ObjectTypes();

// The keys every type that makes a control takes, and those of the "form" section (which
// include the common ones it applies again), with the kinds of their values.
std::span<const core::TScriptKey> CommonKeys();
std::vector<core::TScriptKey> FormKeys();

// The entries of the types that make no control.
extern const TObjectType kFormType;
extern const TObjectType kHotKeyType;
extern const TObjectType kNoneType;

}  // namespace remont::ui
