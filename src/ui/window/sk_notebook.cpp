#include "ui/window/sk_notebook.h"

#include <QColor>
#include <QMouseEvent>

#include "platform/qt_text.h"

namespace remont::ui {

TSkNotebook::TSkNotebook(QWidget* parent) : QStackedWidget(parent) {
  setObjectName(QStringLiteral("Pages"));
  AddPage("p0");
}

QWidget* TSkNotebook::AddPage(const std::string& name) {
  auto* page = new QWidget(this);
  page->setObjectName(platform::ToQ(name));
  // Pages paint the background that a skin gives them.
  page->setAttribute(Qt::WA_StyledBackground);
  setCurrentIndex(addWidget(page));
  return page;
}

void TSkNotebook::SetPageIndex(int index) {
  if (index >= 0 && index < count()) setCurrentIndex(index);
}

void TSkNotebook::SetPageColor(int index, const QColor& color) {
  QWidget* page = widget(index);
  if (page == nullptr) return;
  // A sheet on the page itself, selecting only the page by its name, is stronger than the
  // window's skin and leaves the controls on the page alone.
  const QString name = page->objectName().isEmpty() ? QStringLiteral("Page") : page->objectName();
  page->setObjectName(name);
  page->setStyleSheet(
      QStringLiteral("QWidget#%1 { background-color: %2; }").arg(name, color.name()));
}

void TSkNotebook::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) {
    OnMouseDown(this, event);
    event->accept();
    return;
  }
  QStackedWidget::mousePressEvent(event);
}

}  // namespace remont::ui
