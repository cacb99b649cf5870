/*
 * Maps cursor names and numbers to Qt cursors. Standard cursors come from a fixed table of names,
 * numbers and Qt shapes. Program cursors are drawn once into 32 x 32 pixmaps by LoadProgramCursors
 * and kept in a map under their number constants. CursorNumberFromText turns a name or a numeric
 * string into a number, and CursorByNumber turns a number into a cursor, searching the table
 * before the map.
 */
#include "ui/cursors.h"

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

// Some entries share a Qt shape, such as crHourGlass and crSQLWait. Lookups stop at the first
// match in either direction, so the order of this table decides ties.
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

// A function-local static, created on first use and then shared by LoadProgramCursors and
// CursorByNumber.
std::map<int, QCursor>& ProgramCursors() {
  static std::map<int, QCursor> cursors;
  return cursors;
}

constexpr int kSize = 32;

QPixmap BlankPixmap() {
  QPixmap pixmap(kSize, kSize);
  // Filled transparent so that only the drawn strokes show around the cursor.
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
  // The same segment is drawn twice, first 7 wide in white and then 4.5 wide in dark grey, leaving
  // a light rim around the dark handle.
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  p.setPen(QPen(QColor(40, 40, 40), 4.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  // Lens: a glassy disc with a dark ring.
  p.setPen(QPen(Qt::white, 5));
  p.setBrush(QColor(215, 232, 250, 200));
  p.drawEllipse(centre, 8.5, 8.5);
  p.setPen(QPen(QColor(40, 40, 40), 2.2));
  p.setBrush(Qt::NoBrush);
  // The ring is drawn again with no brush, so the translucent fill stays under a dark outline.
  p.drawEllipse(centre, 8.5, 8.5);
  if (sign != 0) {
    p.setPen(QPen(QColor(20, 20, 20), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(8, 12), QPointF(16, 12));
    if (sign > 0) p.drawLine(QPointF(12, 8), QPointF(12, 16));
  }
  p.end();
  // The hotspot is the lens centre.
  return QCursor(pixmap, 12, 12);
}

// A hand seen from its back: open with spread fingers, or closed into a grip.
QCursor Hand(bool open) {
  QPixmap pixmap = BlankPixmap();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hand;
  const qreal fingerTop = open ? 4 : 11;
  const qreal fingerXs[] = {9, 13, 17, 21};
  const qreal fingerLengthCut[] = {2, 0, 0.5, 3};  // outer fingers are shorter
  for (int i = 0; i < 4; ++i) {
    // Closed fingers start lower and their length cuts shrink to 40%. Example: the first finger
    // starts at 4 + 2 = 6 when open and at 11 + 0.8 = 11.8 when closed.
    const qreal top = fingerTop + fingerLengthCut[i] * (open ? 1 : 0.4);
    // Each finger is 4 wide, centred on its x, and reaches y = 19, below the palm's top at 14, so
    // it overlaps the palm.
    hand.addRoundedRect(QRectF(fingerXs[i] - 2, top, 4, 17 - top + 2), 2, 2);
  }
  // Thumb: out to the side when open, folded across the palm when closed.
  if (open)
    hand.addRoundedRect(QRectF(2, 14, 9, 4), 2, 2);
  else
    hand.addRoundedRect(QRectF(5, 15, 7, 4), 2, 2);
  hand.addRoundedRect(QRectF(7, 14, 16, 13), 4, 4);
  hand.setFillRule(Qt::WindingFill);
  // The winding fill and simplified() merge the overlapping fingers, thumb and palm into one
  // outline, so the pen strokes only the outer edge.
  const QPainterPath outline = hand.simplified();
  p.setPen(QPen(Qt::black, 1.6));
  p.setBrush(Qt::white);
  p.drawPath(outline);
  if (!open) {
    // Knuckle lines of the folded fingers.
    p.setPen(QPen(Qt::black, 1));
    for (qreal x : {11.0, 15.0, 19.0}) p.drawLine(QPointF(x, fingerTop + 1), QPointF(x, 15));
  }
  p.end();
  // The hotspot (15, 16) lies inside the palm.
  return QCursor(pixmap, 15, 16);
}

}  // namespace

void LoadProgramCursors() {
  auto& cursors = ProgramCursors();
  // Only the first call draws; later calls return at once and keep the existing cursors.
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
  // Unknown numbers, and program numbers asked for before LoadProgramCursors, give the arrow.
  return it == cursors.end() ? QCursor(Qt::ArrowCursor) : it->second;
}

int CursorNumberFromText(std::string_view text) {
  for (const auto& c : kStandardCursors)
    if (core::SameText(text, c.name)) return c.number;
  return core::StrToInt(text);
}

}  // namespace remont::ui
