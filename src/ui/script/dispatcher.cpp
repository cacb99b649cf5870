// The dispatcher: action strings parsed and run command by command, and the event handlers
// that turn control events into action strings.
#include <QScopeGuard>
#include <QWidget>
#include <array>
#include <stdexcept>

#include "core/cp1251.h"
#include "core/sk_command.h"
#include "core/str_utils.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/script/action_table.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_image.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

// Actions run actions ("click_but" clicks a button whose action clicks another, "form_show"
// builds a script whose start action shows a window): a book whose actions come back round
// would nest without end. Deeper than this, the whole chain is refused with an exception.
constexpr int kMaxNesting = 32;
int nesting = 0;

const TAction* FindAction(std::string_view name) {
  for (std::span<const TAction> table :
       {WindowActions(), ControlActions(), PageActions(), TreeActions(), MenuActions()})
    for (const TAction& action : table)
      if (action.name == name) return &action;
  // The commands a control type brings with it.
  for (const TObjectType* type : ObjectTypes())
    for (const TAction& action : type->actions)
      if (action.name == name) return &action;
  return nullptr;
}

}  // namespace

void TSkStract::RunAction(const std::string& action) {
  core::RHelpAction record;
  record.Action = action;
  ExecuteAction(record);
}

void TSkStract::ExecuteAction(core::RHelpAction& action) {
  if (nesting >= kMaxNesting) {
    // Thrown, not reported and returned: every level above (a window each, for "form_show")
    // must give up too, and the event loop shows the one message.
    throw std::runtime_error(
        FScriptName + "\r\n" +
        std::string("ExecuteAction. Действия вызывают друг друга по кругу: "_cp) +
        core::ShortenText(action.Action, 200));
  }
  if (action.Action.size() > kMaxActionLength)
    throw std::runtime_error(FScriptName + "\r\n" +
                             std::string("ExecuteAction. Строка действий длиннее 65536 байт: "_cp) +
                             core::ShortenText(action.Action, 200));
  ++nesting;
  const auto level = qScopeGuard([] { --nesting; });
  const TBusy busy(*this);
  const core::TSkCommand commands(action.Action);
  for (int i = 0; i < commands.Count(); ++i) {
    // A command closed the window that owns this object: the rest of the string does not run.
    if (FReleased) return;
    const core::RCommand& command = commands[i];
    // Both are read for every command: an open_file(...) argument opens its dialog even for a
    // command that does not use it.
    const std::string target = core::GetArgument(command.Args, 0);
    const std::string value = core::GetArgument(command.Args, 1);
    if (command.Name == "nil") continue;
    if (const TAction* known = FindAction(command.Name)) {
      TActionCall call{*this, action, command, target, value};
      known->run(call);
      if (call.stop) return;
      continue;
    }
    if (!OnUnhandledAction) continue;
    // The rest of the string belongs to the owner.
    core::RHelpAction forwarded = action;
    forwarded.Action = commands.CommandText(i);
    const std::string_view rest = commands.Rest(i);
    if (!rest.empty()) (forwarded.Action += "//") += rest;
    auto handler = OnUnhandledAction;  // the handler may replace itself while it runs
    handler(forwarded);
    return;
  }
}

void TSkStract::ControlClick(QObject* sender) {
  if (auto* item = qobject_cast<TSkItem*>(sender)) {
    // A copy: the action may remove the item (a favorite moved, a history menu rebuilt).
    RunAction(std::string(item->ItemAction));
    return;
  }
  auto* control = qobject_cast<QWidget*>(sender);
  const TObjectType* type = ObjectTypeOf(sender);
  if (!control || !type || !type->clickAction) return;
  core::RHelpAction record;
  if (type->clickAction(*this, control, record)) ExecuteAction(record);
}

void TSkStract::ControlKeyDown(QWidget* sender, int key) {
  const TObjectType* type = ObjectTypeOf(sender);
  if (type && type->keyDown) type->keyDown(*this, sender, key);
}

void TSkStract::TreeExItemSelected(QWidget* tree, bool selected) {
  if (selected) ControlClick(tree);
}

void TSkStract::SuspendImages(bool suspend) {
  for (QWidget* control : FControls.OfType("image"))
    if (auto* image = qobject_cast<TSkImage*>(control))
      suspend ? image->SuspendScale() : image->ResumeScale();
}

}  // namespace remont::ui
