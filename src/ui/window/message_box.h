#pragma once
// Message boxes of the program: the core's plain messages shown as modal boxes.

#include <functional>
#include <string>

#include "core/messages.h"

namespace remont::ui {

// Shows each core message in a modal message box (information icon, OK button) titled with
// the application's name. Install one at start with core::SetMessageSink.
class TMessageBoxSink : public core::TMessageSink {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;
};

// Runs body; a failure that escapes it (a conversion error in a script, say) is shown in an
// error box instead of ending the program. Returns false when body failed.
bool RunGuarded(const std::function<void()>& body);

// An error box (error icon) with text; used at the event-loop boundary for failures that end
// an action.
void ShowErrorBox(const std::string& text);

}  // namespace remont::ui
