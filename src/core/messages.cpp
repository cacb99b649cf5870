/*
 * Hands each message to the installed sink, or with none installed converts it with ToUtf8 and
 * writes it to standard error; SetMessageSink swaps the sink and returns the old one.
 */
#include "core/messages.h"

#include <cstdio>

#include "core/cp1251.h"

namespace remont::core {
namespace {
TMessageSink* gSink = nullptr;
}

TMessageSink* SetMessageSink(TMessageSink* sink) {
  TMessageSink* previous = gSink;
  gSink = sink;
  return previous;
}

void ShowMessage(std::string_view text) {
  if (gSink) {
    gSink->ShowMessage(std::string(text));
    return;
  }
  std::string utf8 = ToUtf8(text);
  std::fprintf(stderr, "%s\n", utf8.c_str());
}

void ShowError(std::string_view title, std::string_view text) {
  if (gSink) {
    gSink->ShowError(std::string(title), std::string(text));
    return;
  }
  // Without a sink the title is dropped and only the text reaches standard error.
  ShowMessage(text);
}

}  // namespace remont::core
