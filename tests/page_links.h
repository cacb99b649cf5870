#pragma once
// Clicking a link of a page as the reader does: with the mouse, where the page shows it.

#include <QString>

namespace remont::ui {
class THtmlViewer;
}

namespace remont::test {

// Scrolls the link whose text starts with caption into view and clicks its middle with the left
// button through the window system. False when the page has no such link.
bool ClickLink(ui::THtmlViewer* viewer, const QString& caption);

}  // namespace remont::test
