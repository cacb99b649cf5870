/*
 * Puts an HTML viewer over the whole widget and decides both scroll-bar policies after every load,
 * resize, position change or new viewer layout. FViewer and FArea point to one object: FViewer is
 * used for loading, FArea for geometry, bars and positions.
 */
#include "ui/views/html_ex.h"

#include <QScrollBar>

#include "core/str_utils.h"
#include "ui/views/html_viewer.h"

namespace remont::ui {

THtmlEx::THtmlEx(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  // The viewer is held twice: once through its renderer interface and once as a scroll area.
  auto* viewer = new THtmlViewer(this);
  FViewer = viewer;
  FArea = viewer;
  FArea->setGeometry(rect());
  // Whenever the viewer lays the page out again, the bars are decided again.
  viewer->OnLayoutChange = [this] { SyncScrollBars(); };
  SyncScrollBars();
}

// Window colours the widget itself, and Base colours the viewer's area behind the page.
void THtmlEx::SetPageColor(const QColor& colour) {
  QPalette own = palette();
  own.setColor(QPalette::Window, colour);
  setPalette(own);
  QPalette page = FArea->palette();
  page.setColor(QPalette::Base, colour);
  FArea->setPalette(page);
}

void THtmlEx::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FArea->setGeometry(rect());
  SyncScrollBars();
}

void THtmlEx::LoadPage(const std::string& name) {
  FViewer->LoadFile(name);
  SyncScrollBars();
}

void THtmlEx::LoadText(const std::string& html) {
  FViewer->ShowText(html, core::IncludeBackslash(core::ProgramFolder()));
  SyncScrollBars();
}

void THtmlEx::LoadLines(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last one included, ends with "\n".
  for (const std::string& line : lines) text += line + "\n";
  FViewer->ShowText(text, "");
  SyncScrollBars();
}

void THtmlEx::LoadAligned(const std::string& text, const std::string& alignment) {
  // With an empty alignment, the block uses align="center".
  LoadLines({"<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"" +
                 (alignment.empty() ? std::string("center") : alignment) + "\">",
             text, "</div></td></tr></table>"});
}

void THtmlEx::SetHorzAllowed(bool allowed) {
  FHorzAllowed = allowed;
  SyncScrollBars();
}

void THtmlEx::SetVertAllowed(bool allowed) {
  FVertAllowed = allowed;
  SyncScrollBars();
}

int THtmlEx::HorzPosition() const { return FArea->horizontalScrollBar()->value(); }

void THtmlEx::SetHorzPosition(int position) {
  FArea->horizontalScrollBar()->setValue(position);
  SyncScrollBars();
}

int THtmlEx::DocPosition() const { return FArea->verticalScrollBar()->value(); }

void THtmlEx::SetDocPosition(int position) {
  FArea->verticalScrollBar()->setValue(position);
  SyncScrollBars();
}

void THtmlEx::SyncScrollBars() {
  // The viewer's own bars are the skinned ones: shown when allowed and the page needs them. A
  // page that fits the whole area needs none, even where each bar would take the room the other
  // calls for (the scroll area alone keeps both then).
  const QSize page = FViewer->LaidOutSize();
  // The page fits only if it fits both ways. For example, a page of 500×300 in a 400×400 area does
  // not fit, so each allowed bar is left as needed.
  const bool fits = page.width() <= FArea->width() && page.height() <= FArea->height();
  FArea->setHorizontalScrollBarPolicy(FHorzAllowed && !fits ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
  FArea->setVerticalScrollBarPolicy(FVertAllowed && !fits ? Qt::ScrollBarAsNeeded
                                                          : Qt::ScrollBarAlwaysOff);
}

}  // namespace remont::ui
