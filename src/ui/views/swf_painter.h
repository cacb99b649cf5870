#pragma once
// Paints what a Flash movie's player shows: the display list of the main timeline and of the
// sprites on it, with their matrices, colour transforms and masks, scaled into a rectangle
// with the movie's proportions kept, anti-aliased.

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <map>
#include <memory>

#include "core/swf_player.h"

class QPainter;

namespace remont::ui {

class TSwfPainter {
 public:
  // The pictures of the movie's bitmaps, decoded on first use and kept.
  explicit TSwfPainter(std::shared_ptr<const core::TSwfMovie> movie);

  // The movie's stage placed in area: scaled to fit, centred (pixels of the widget).
  QRectF StageRect(const QRect& area) const;
  // Paints the movie's background and every object on its stage into area.
  void Paint(QPainter& painter, core::TSwfPlayer& player, const QRect& area);
  // The topmost button under point (widget pixels) and the clip it is on; nothing when none.
  struct THit {
    const core::TSwfButton* button = nullptr;
    core::TSwfClip* clip = nullptr;
  };
  THit ButtonAt(core::TSwfPlayer& player, const QRect& area, QPointF point);
  // The button under the pointer shows its "over" look, or its "down" look while pressed;
  // every other button its "up" look. nullptr: none.
  void SetHotButton(const core::TSwfButton* button, bool pressed) {
    hot_ = button;
    pressed_ = pressed;
  }

 private:
  void PaintClip(QPainter& painter, const core::TSwfClip& clip, const core::TSwfMatrix& matrix,
                 const core::TSwfCxform& cxform, int nesting);
  void PaintCharacter(QPainter& painter, int id, const core::TSwfMatrix& matrix,
                      const core::TSwfCxform& cxform, const core::TSwfInstance* instance,
                      int nesting);
  void PaintShape(QPainter& painter, const core::TSwfShape& shape, const core::TSwfCxform& cxform);
  QPainterPath ShapeOutline(int id, const core::TSwfMatrix& matrix, int nesting) const;
  const QImage& Bitmap(int id);
  QTransform StageTransform(const QRect& area) const;

  std::shared_ptr<const core::TSwfMovie> movie_;
  std::map<int, QImage> bitmaps_;
  const core::TSwfButton* hot_ = nullptr;
  bool pressed_ = false;
};

// A path of the shape's commands (twips).
QPainterPath SwfPath(const core::TSwfPath& path);

}  // namespace remont::ui
