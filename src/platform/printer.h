#pragma once
// The system's default printer.

#include <string>

namespace remont::platform {

// Name of the default printer (cp1251), empty when there is none.
std::string DefaultPrinter();

// True when there is no default printer; then shows message unless it is empty.
bool PrinterMissing(const std::string& message);

}  // namespace remont::platform
