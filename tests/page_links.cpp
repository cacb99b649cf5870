/*
 * Finds links in a THtmlViewer's document by walking the fragments of every block, then clicks or
 * hovers them with QTest mouse events on the viewport where the link is drawn. ClickLink matches a
 * fragment's text by prefix. ClickLinkTo and HoverLinkTo share LinkPoint, which matches the
 * anchor's href. Each scrolls the link into view before reading cursor rectangles, because those
 * rectangles are in viewport coordinates and must be taken after scrolling.
 */
#include "page_links.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "ui/views/html_viewer.h"

namespace remont::test {

bool ClickLink(ui::THtmlViewer* viewer, const QString& caption) {
  for (QTextBlock b = viewer->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Only the first matching fragment is used; a link whose text is split across fragments is
      // matched on its first fragment alone.
      if (!fragment.charFormat().isAnchor() || !fragment.text().startsWith(caption)) continue;
      QTextCursor cursor(viewer->document());
      // A fragment at position 100 with length 10 puts the cursor at 105, the middle character.
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      viewer->setTextCursor(cursor);
      viewer->ensureCursorVisible();
      QTest::mouseClick(viewer->viewport(), Qt::LeftButton, Qt::NoModifier,
                        viewer->cursorRect(cursor).center());
      return true;
    }
  return false;
}

namespace {

// The middle of the first link to href, scrolled into view; false when there is none.
bool LinkPoint(ui::THtmlViewer* viewer, const QString& href, QPoint* point) {
  for (QTextBlock b = viewer->document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref() != href) continue;
      QTextCursor start(viewer->document()), end(viewer->document());
      start.setPosition(fragment.position());
      end.setPosition(fragment.position() + fragment.length());
      // The cursor is placed at the link's end to scroll it into view; both rectangles are read
      // afterwards so they share the scrolled coordinates.
      viewer->setTextCursor(end);
      viewer->ensureCursorVisible();
      const QRect left = viewer->cursorRect(start), right = viewer->cursorRect(end);
      *point = QPoint((left.left() + right.right()) / 2, (left.top() + left.bottom()) / 2);
      return true;
    }
  return false;
}

}  // namespace

bool ClickLinkTo(ui::THtmlViewer* viewer, const QString& href) {
  QPoint point;
  if (!LinkPoint(viewer, href, &point)) return false;
  QTest::mouseClick(viewer->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  return true;
}

bool HoverLinkTo(ui::THtmlViewer* viewer, const QString& href) {
  QPoint point;
  if (!LinkPoint(viewer, href, &point)) return false;
  QTest::mouseMove(viewer->viewport(), point);
  return true;
}

}  // namespace remont::test
