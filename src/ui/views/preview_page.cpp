/*
 * Paints one recorded page of a TMetaFilePrinter: the whole widget is filled with the base colour
 * first, then the page is scaled from paper size to widget size and shifted by the printable
 * offset. SetPage keeps only a non-owning pointer and an index, so the printer must stay alive
 * while it is set. Mouse presses, moves and releases go only to whichever callbacks are set.
 */
#include "ui/views/preview_page.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/views/meta_file_printer.h"

namespace remont::ui {

TPreviewPage::TPreviewPage(QWidget* parent) : QWidget(parent) {
  // Opaque painting is promised because paintEvent fills the whole rect before any early return.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewPage::SetPage(const TMetaFilePrinter* pages, int index) {
  pages_ = pages;
  index_ = index;
  update();
}

bool TPreviewPage::HasPage() const { return pages_ && pages_->Page(index_); }

void TPreviewPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  if (!HasPage() || width() <= 0 || height() <= 0) return;
  const QSize paper = pages_->PaperSize();
  if (paper.isEmpty()) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The paper onto the box, the page's origin at the printable area's corner.
  painter.scale(width() / static_cast<double>(paper.width()),
                height() / static_cast<double>(paper.height()));
  painter.translate(pages_->PrintableOffset());
  painter.drawPicture(0, 0, *pages_->Page(index_));
}

void TPreviewPage::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event);
}

void TPreviewPage::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void TPreviewPage::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event);
}

}  // namespace remont::ui
