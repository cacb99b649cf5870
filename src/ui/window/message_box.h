#pragma once
// Message boxes of the program: the core's plain messages shown as modal boxes, and the
// program's name, which titles the boxes that have no caption of their own.

#include <functional>
#include <string>

#include "core/messages.h"

namespace remont::ui {

// The program's name (cp1251): the caption of message boxes shown without one of their own, and
// the name the desktop knows the program by (the application name). It is never added to window
// titles: a window shows exactly its caption. "Ремонт" until set.
void SetProgramTitle(const std::string& cp1251Title);
std::string ProgramTitle();

// Shows each core message in a modal message box (information icon, OK button) titled with
// the program's name. Install one at start with core::SetMessageSink.
class TMessageBoxSink : public core::TMessageSink {
 public:
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;
};

// Runs body; a failure that escapes it (a conversion error in a script, say) is shown in an
// error box instead of ending the program. Returns false when body failed.
bool RunGuarded(const std::function<void()>& body);

// An error box (error icon) with text, titled with the program's name; used at the event-loop
// boundary for failures that end an action.
void ShowErrorBox(const std::string& text);

}  // namespace remont::ui
