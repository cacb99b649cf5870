#include "ui/controls/parent_panel.h"

#include <QColor>
#include <QMouseEvent>
#include <QPalette>
#include <string>

#include "core/convert.h"
#include "ui/controls/sk_panel.h"
#include "ui/layout/vcl_layout.h"

namespace remont::ui {
namespace {

// Reads a size text: returns the number and tells whether it was a percentage.
int ParseSize(std::string_view text, bool& percent) {
  const std::size_t sign = text.find('%');
  percent = sign != std::string_view::npos;
  return core::StrToInt(percent ? text.substr(0, sign) : text);
}

// The percentage that length is of extent, in whole steps of extent div 100; the old one when
// extent is too small to have such steps.
int PercentOf(int length, int extent, int old) {
  const int step = extent / 100;
  return step == 0 ? old : length / step;
}

}  // namespace

TParentPanel::TParentPanel(QWidget* parent) : TCentredContainer<QWidget>(parent) {
  resize(100, 50);
  InstallAlignment(this);
}

void TParentPanel::SetWidthText(std::string_view text) { SetSizeText(text, WidthPercent, true); }

void TParentPanel::SetHeightText(std::string_view text) { SetSizeText(text, HeightPercent, false); }

void TParentPanel::SetSizeText(std::string_view text, int& percentField, bool horizontal) {
  bool percent = false;
  const int value = ParseSize(text, percent);
  percentField = percent ? value : 0;
  if (percent) {
    ApplyPercents();
    return;
  }
  const QSize size = horizontal ? QSize(value, height()) : QSize(width(), value);
  SetBounds(this, QRect(pos(), size));
}

void TParentPanel::ApplyPercents() {
  const QWidget* parent = parentWidget();
  if (!parent) return;
  const QRect client = parent->contentsRect();
  QSize size = this->size();
  // The division comes first, as the books were laid out with: 50% of 750 is 350.
  if (WidthPercent != 0 && client.width() != 0) size.setWidth(client.width() / 100 * WidthPercent);
  if (HeightPercent != 0 && client.height() != 0)
    size.setHeight(client.height() / 100 * HeightPercent);
  if (size != this->size()) SetBounds(this, QRect(pos(), size));
}

void TParentPanel::RecordPercents() {
  const QWidget* parent = parentWidget();
  if (!parent) return;
  if (WidthPercent != 0) WidthPercent = PercentOf(width(), parent->width(), WidthPercent);
  if (HeightPercent != 0) HeightPercent = PercentOf(height(), parent->height(), HeightPercent);
}

void TParentPanel::SetColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
  setAutoFillBackground(true);
}

void TParentPanel::mousePressEvent(QMouseEvent* event) {
  if (!OnMouseDown) return QWidget::mousePressEvent(event);
  // Handled here, so that a container further up does not start a second drag.
  event->accept();
  OnMouseDown(this, event);
}

}  // namespace remont::ui
