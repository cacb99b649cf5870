#pragma once
// The windows the program builds anew from a script each time the reader asks for them (about,
// thesaurus): built, shown modally, then gone, the script object before its window.

#include <functional>
#include <memory>
#include <string>

#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

namespace remont::app {

// Builds scriptName into window (a build that fails is reported and the window shows what was
// built), hands the script to prepare (when given: to install its handler, say), activates it,
// shows the window modally and destroys both, the script first; closed is called just before.
void ShowModalScriptWindow(std::unique_ptr<ui::TSkForm> window, const std::string& scriptName,
                           const std::function<void(ui::TSkStract&)>& prepare = {},
                           const std::function<void()>& closed = {});

}  // namespace remont::app
