/*
 * Reads the system's default printer name through Qt, and lets callers test for its absence and
 * optionally warn the reader.
 */
#include "platform/printer.h"

#include <QPrinterInfo>

#include "core/messages.h"
#include "platform/qt_text.h"

namespace remont::platform {

std::string DefaultPrinter() { return FromQ(QPrinterInfo::defaultPrinterName()); }

bool PrinterMissing(const std::string& message) {
  // A printer exists, so no message is shown.
  if (!DefaultPrinter().empty()) return false;
  if (!message.empty()) core::ShowMessage(message);
  return true;
}

}  // namespace remont::platform
