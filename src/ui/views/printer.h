#pragma once
// The system's default printer, and the one printer the program prints on (Qt's printers belong
// to its widget library, so they live here and not with the operating-system layer).

#include <optional>
#include <string>

class QPrinter;

namespace remont::ui {

// Name of the default printer (cp1251), empty when there is none.
std::string DefaultPrinter();

// True when there is no default printer; then shows message unless it is empty.
bool PrinterMissing(const std::string& message);

// Makes DefaultPrinter answer name instead of asking the system (tests run the print preview
// on machines without a printer this way); nullopt gives the system's answer again.
void OverrideDefaultPrinter(std::optional<std::string> name);

// The printer every print-out and preview of the program uses, made on first use at high
// resolution: the system's default printer, or a printer that writes PDF when the system has
// none. Settings made on it (the reader's choices in a print dialog, a preview's orientation)
// stay for the session. Needs the application object; lives until the program ends.
QPrinter& ProgramPrinter();

}  // namespace remont::ui
