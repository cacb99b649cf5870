#include "ui/views/printer.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "core/messages.h"
#include "platform/qt_text.h"

namespace remont::ui {

namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> name;
  return name;
}

}  // namespace

std::string DefaultPrinter() {
  if (Override()) return *Override();
  return platform::FromQ(QPrinterInfo::defaultPrinterName());
}

bool PrinterMissing(const std::string& message) {
  if (!DefaultPrinter().empty()) return false;
  if (!message.empty()) core::ShowMessage(message);
  return true;
}

void OverrideDefaultPrinter(std::optional<std::string> name) { Override() = std::move(name); }

QPrinter& ProgramPrinter() {
  // Never destroyed: a static one would go after the application object, which its print
  // engine still needs on the way.
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

}  // namespace remont::ui
