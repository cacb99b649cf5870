#include "ui/window/cursors.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

#include "core/convert.h"
#include "core/cp1251.h"

namespace remont::ui {
namespace {

struct TStandardCursor {
  std::string_view name;
  int number;
  Qt::CursorShape shape;
};

constexpr TStandardCursor kStandardCursors[] = {
    {"crDefault", 0, Qt::ArrowCursor},
    {"crNone", -1, Qt::BlankCursor},
    {"crArrow", -2, Qt::ArrowCursor},
    {"crCross", -3, Qt::CrossCursor},
    {"crIBeam", -4, Qt::IBeamCursor},
    {"crSizeNESW", -6, Qt::SizeBDiagCursor},
    {"crSizeNS", -7, Qt::SizeVerCursor},
    {"crSizeNWSE", -8, Qt::SizeFDiagCursor},
    {"crSizeWE", -9, Qt::SizeHorCursor},
    {"crUpArrow", -10, Qt::UpArrowCursor},
    {"crHourGlass", -11, Qt::WaitCursor},
    {"crDrag", -12, Qt::DragMoveCursor},
    {"crNoDrop", -13, Qt::ForbiddenCursor},
    {"crHSplit", -14, Qt::SplitHCursor},
    {"crVSplit", -15, Qt::SplitVCursor},
    {"crMultiDrag", -16, Qt::DragCopyCursor},
    {"crSQLWait", -17, Qt::WaitCursor},
    {"crNo", -18, Qt::ForbiddenCursor},
    {"crAppStart", -19, Qt::BusyCursor},
    {"crHelp", -20, Qt::WhatsThisCursor},
    {"crHandPoint", -21, Qt::PointingHandCursor},
    {"crSizeAll", -22, Qt::SizeAllCursor},
};

std::map<int, QCursor>& ProgramCursors() {
  static std::map<int, QCursor> cursors;
  return cursors;
}

constexpr int kSize = 32;

QPixmap BlankPixmap() {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A magnifying glass with its lens centre at (12, 12); sign: 0 none, 1 plus, -1 minus.
QCursor Magnifier(int sign) {
  QPixmap pixmap = BlankPixmap();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(12, 12);
  // Handle: a thick dark bar with a light rim so that it shows on dark pages too.
  p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  p.setPen(QPen(QColor(40, 40, 40), 4.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  // Lens: a glassy disc with a dark ring.
  p.setPen(QPen(Qt::white, 5));
  p.setBrush(QColor(215, 232, 250, 200));
  p.drawEllipse(centre, 8.5, 8.5);
  p.setPen(QPen(QColor(40, 40, 40), 2.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, 8.5, 8.5);
  if (sign != 0) {
    p.setPen(QPen(QColor(20, 20, 20), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 12), QPointF(16, 12));
    if (sign > 0) p.drawLine(QPointF(12, 8), QPointF(12, 16));
  }
  p.end();
  return QCursor(pixmap, 12, 12);
}

// A hand seen from its back: open with spread fingers, or closed into a grip.
QCursor Hand(bool open) {
  QPixmap pixmap = BlankPixmap();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  hand.setFillRule(Qt::WindingFill);
  // Four fingers with a pixel of air between them when open; the outer ones are shorter.
  const qreal fingerLefts[] = {7, 11, 15, 19};
  const qreal openTops[] = {6, 3, 4, 7};
  for (int i = 0; i < 4; ++i) {
    const qreal top = open ? openTops[i] : 11 + (i == 0 || i == 3 ? 1 : 0);
    hand.addRoundedRect(QRectF(fingerLefts[i], top, 3, 18 - top), 1.5, 1.5);
  }
  // Thumb: out to the side when open, folded along the palm when closed.
  if (open)
    hand.addRoundedRect(QRectF(2, 13, 8, 3.5), 1.75, 1.75);
  else
    hand.addRoundedRect(QRectF(4, 14, 6, 3.5), 1.75, 1.75);
  hand.addRoundedRect(QRectF(6, 15, 17, 12), 4, 4);
  p.setPen(QPen(Qt::black, 1.4));
  p.setBrush(Qt::white);
  p.drawPath(hand.simplified());
  if (!open) {
    // Knuckle lines of the folded fingers.
    p.setPen(QPen(Qt::black, 1));
    for (qreal x : {10.5, 14.5, 18.5}) p.drawLine(QPointF(x, 12), QPointF(x, 16));
  }
  p.end();
  return QCursor(pixmap, 14, 16);
}

}  // namespace

void LoadProgramCursors() {
  auto& cursors = ProgramCursors();
  if (!cursors.empty()) return;
  cursors.emplace(kCursorZoom, Magnifier(0));
  cursors.emplace(kCursorZoomIn, Magnifier(1));
  cursors.emplace(kCursorZoomOut, Magnifier(-1));
  cursors.emplace(kCursorHandOpened, Hand(true));
  cursors.emplace(kCursorHandClosed, Hand(false));
}

QCursor CursorByNumber(int number) {
  for (const auto& c : kStandardCursors)
    if (c.number == number) return QCursor(c.shape);
  const auto& cursors = ProgramCursors();
  auto it = cursors.find(number);
  return it == cursors.end() ? QCursor(Qt::ArrowCursor) : it->second;
}

int CursorNumberFromText(std::string_view text) {
  for (const auto& c : kStandardCursors)
    if (core::SameText(text, c.name)) return c.number;
  return core::StrToInt(text);
}

void SetBusyCursor(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return;
  }
  if (!QApplication::overrideCursor()) return;
  QCoreApplication::processEvents();
  QApplication::restoreOverrideCursor();
}

}  // namespace remont::ui
