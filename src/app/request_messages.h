#pragma once
// Messages raised while a page request of another program is handled. A request must not wait
// for the reader: a modal box per request would hold its connection open, and a program sending
// requests for missing pages would soon fill the channel. So the first message is shown in a box
// that does not wait, and messages that come while it is open are only counted; when the reader
// closes it, one more box tells how many were not shown.
// Window thread only.

#include <QMessageBox>
#include <QPointer>
#include <string>

#include "core/messages.h"

namespace remont::app {

class TRequestMessages : public core::TMessageSink {
 public:
  ~TRequestMessages() override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;

  // The box shown now (null when none), and the messages counted while it is open.
  QMessageBox* Box() const { return box_; }
  int Skipped() const { return skipped_; }

 private:
  void Show(bool error, const std::string& title, const std::string& text);
  void Closed();

  QPointer<QMessageBox> box_;
  int skipped_ = 0;
};

// Installs sink as the message sink while it lives, then puts the previous one back.
class TMessageSinkScope {
 public:
  explicit TMessageSinkScope(core::TMessageSink* sink) : previous_(core::SetMessageSink(sink)) {}
  ~TMessageSinkScope() { core::SetMessageSink(previous_); }
  TMessageSinkScope(const TMessageSinkScope&) = delete;
  TMessageSinkScope& operator=(const TMessageSinkScope&) = delete;

 private:
  core::TMessageSink* previous_;
};

}  // namespace remont::app
