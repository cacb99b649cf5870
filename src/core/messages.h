#pragma once
// The one way the core shows a message to the reader. The program installs a sink that shows a
// message box; tests install one that records. Texts are cp1251. Without a sink, messages are
// written to standard error so that nothing is lost silently. The installed sink is process-wide
// state: window thread only (it is set and read without locking, and a message box must be
// shown from the window thread anyway).

#include <string>
#include <string_view>

namespace remont::core {

class TMessageSink {
 public:
  virtual ~TMessageSink() = default;
  // A plain message box with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // An error box (error icon, one "Yes" button) titled title. Defaults to a plain message.
  virtual void ShowError(const std::string& title, const std::string& text) {
    (void)title;
    ShowMessage(text);
  }
};

// Installs sink (not owned; nullptr restores the standard-error fall-back). Returns the previous
// one.
TMessageSink* SetMessageSink(TMessageSink* sink);
void ShowMessage(std::string_view text);
void ShowError(std::string_view title, std::string_view text);

}  // namespace remont::core
