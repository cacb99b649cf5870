#pragma once
// The windows the program builds anew from a script each time the reader asks for them (about,
// thesaurus): built, shown modally, then gone, the script object before its window.

#include <memory>
#include <string>

#include "ui/window/sk_form.h"

namespace remont::app {

// Builds scriptName into window (a build that fails is reported and the window shows what was
// built), activates the script, shows the window modally and destroys both, the script first.
void ShowModalScriptWindow(std::unique_ptr<ui::TSkForm> window, const std::string& scriptName);

}  // namespace remont::app
