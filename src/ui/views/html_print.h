#pragma once
// Printing the page a view shows: the system print dialog, then the chosen pages.

class QPrinter;
class QTextDocument;

namespace remont::ui {

class THtmlViewer;

// Asks the reader with the system print dialog (pages 1 to the number the page takes at the
// printer's page size) and prints what was chosen: all pages, or the range. Failures on the way
// are swallowed after the busy cursor is restored; nothing is reported.
void PrintHtmlView(THtmlViewer* viewer);

// Prints pages first to last (1-based; a last beyond the document's pages means to its end) of
// document on printer. Returns the number of pages the document takes on that printer.
int PrintDocumentPages(const QTextDocument& document, QPrinter& printer, int first, int last);

}  // namespace remont::ui
