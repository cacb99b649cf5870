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
      if (!fragment.charFormat().isAnchor() || !fragment.text().startsWith(caption)) continue;
      QTextCursor cursor(viewer->document());
      cursor.setPosition(fragment.position() + fragment.length() / 2);
      viewer->setTextCursor(cursor);
      viewer->ensureCursorVisible();
      QTest::mouseClick(viewer->viewport(), Qt::LeftButton, Qt::NoModifier,
                        viewer->cursorRect(cursor).center());
      return true;
    }
  return false;
}

}  // namespace remont::test
