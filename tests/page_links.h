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
// The same for the link (a picture or text) whose target is written href.
bool ClickLinkTo(ui::THtmlViewer* viewer, const QString& href);
// Moves the pointer over the middle of that link; false when there is none.
bool HoverLinkTo(ui::THtmlViewer* viewer, const QString& href);

}  // namespace remont::test
