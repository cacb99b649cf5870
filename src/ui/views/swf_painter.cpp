/*
 * Renders the state of a Flash movie's player with QPainter. Paint fits the stage into the widget
 * area, fills the background, clips to the stage and walks the root display list. PaintClip
 * applies masks and descends into sprites, PaintCharacter picks the drawing for shapes, morphs,
 * bitmaps, buttons and texts, and PaintShape turns fills and line styles into brushes and pens.
 * ButtonAt reverses the same stage transform and tests the hit outlines from ShapeOutline. Decoded
 * bitmaps are cached per character id, and the hot_/pressed_ pair set by SetHotButton decides
 * which records of a button are drawn.
 */
#include "ui/views/swf_painter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "platform/qt_text.h"

namespace remont::ui {

using core::TSwfCxform;
using core::TSwfMatrix;

namespace {

// QTransform takes its arguments as m11, m12, m21, m22, dx, dy, so the fields go across in that
// order.
QTransform ToQt(const TSwfMatrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

QColor ToQt(core::TSwfColor c) { return QColor(c.r, c.g, c.b, c.a); }

// Caps recursion through sprites, buttons and outlines. A character nested deeper than this is
// drawn as nothing and has no outline, which also ends any cycle of characters that contain each
// other.
constexpr int kMaxNesting = 16;

}  // namespace

QPainterPath SwfPath(const core::TSwfPath& path) {
  QPainterPath out;
  // Odd-even filling makes a subpath that lies inside another cut a hole in it.
  out.setFillRule(Qt::OddEvenFill);
  for (const core::TSwfPathCommand& c : path.commands) {
    switch (c.op) {
      case core::TSwfPathCommand::Op::Move:
        out.moveTo(c.x, c.y);
        break;
      case core::TSwfPathCommand::Op::Line:
        out.lineTo(c.x, c.y);
        break;
      case core::TSwfPathCommand::Op::Curve:
        out.quadTo(c.cx, c.cy, c.x, c.y);
        break;
    }
  }
  return out;
}

TSwfPainter::TSwfPainter(std::shared_ptr<const core::TSwfMovie> movie) : movie_(std::move(movie)) {}

QRectF TSwfPainter::StageRect(const QRect& area) const {
  // The frame is in twips, and dividing by 20 gives pixels. The max(1) keeps an empty frame from
  // dividing by zero. Example: a 0..11000 × 0..8000 frame is 550 × 400 pixels, and in an 1100 ×
  // 900 area the scale is min(2, 2.25) = 2, so the stage is 1100 × 800 and is centred 50 pixels
  // down.
  const double w = std::max(1, movie_->frame.xMax - movie_->frame.xMin) / 20.0;
  const double h = std::max(1, movie_->frame.yMax - movie_->frame.yMin) / 20.0;
  const double scale = std::min(area.width() / w, area.height() / h);
  const QSizeF size(w * scale, h * scale);
  return QRectF(area.x() + (area.width() - size.width()) / 2,
                area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}

// Maps twips to widget pixels. Continuing that example, the scale is 1100 / 11000 = 0.1 pixel per
// twip, and the frame origin goes to the stage's top-left corner.
QTransform TSwfPainter::StageTransform(const QRect& area) const {
  const QRectF stage = StageRect(area);
  const double w = std::max(1, movie_->frame.xMax - movie_->frame.xMin);
  const double scale = stage.width() / w;
  QTransform t;
  t.translate(stage.x(), stage.y());
  t.scale(scale, scale);
  t.translate(-movie_->frame.xMin, -movie_->frame.yMin);
  return t;
}

void TSwfPainter::Paint(QPainter& painter, core::TSwfPlayer& player, const QRect& area) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF stage = StageRect(area);
  painter.fillRect(stage, ToQt(movie_->background));
  painter.setClipRect(stage);
  // Passing true combines the stage transform with any transform the caller has already set,
  // instead of replacing it.
  painter.setTransform(StageTransform(area), true);
  PaintClip(painter, player.Root(), TSwfMatrix(), TSwfCxform(), 0);
  painter.restore();
}

void TSwfPainter::PaintClip(QPainter& painter, const core::TSwfClip& clip, const TSwfMatrix& matrix,
                            const TSwfCxform& cxform, int nesting) {
  if (nesting > kMaxNesting) return;
  // An instance with a clipDepth is a mask, and it clips the instances after it up to that depth.
  // Example: a mask at depth 2 with clipDepth 5 clips depths 3 to 5, and the first visible
  // instance beyond 5 restores the painter. Only one mask is in force at a time, so a new mask
  // first drops the old one.
  int clipUntil = -1;  // the depth up to which a mask is in force
  bool masked = false;
  for (const auto& [depth, instance] : clip.DisplayList()) {
    if (!instance.visible) continue;
    if (masked && depth > clipUntil) {
      painter.restore();
      masked = false;
    }
    const TSwfMatrix m = matrix.Times(instance.matrix);
    if (instance.clipDepth > 0) {
      if (masked) painter.restore();
      painter.save();
      // The outline is built in the character's own space and then mapped by m. ShapeOutline only
      // gathers filled shape paths and button hit areas, so a mask of any other kind clips
      // everything away.
      QPainterPath outline = ShapeOutline(instance.characterId, TSwfMatrix(), nesting);
      painter.setClipPath(ToQt(m).map(outline), Qt::IntersectClip);
      masked = true;
      clipUntil = instance.clipDepth;
      continue;
    }
    PaintCharacter(painter, instance.characterId, m, cxform.Times(instance.cxform), &instance,
                   nesting);
  }
  if (masked) painter.restore();
}

void TSwfPainter::PaintCharacter(QPainter& painter, int id, const TSwfMatrix& matrix,
                                 const TSwfCxform& cxform, const core::TSwfInstance* instance,
                                 int nesting) {
  const auto it = movie_->characters.find(id);
  if (it == movie_->characters.end() || nesting > kMaxNesting) return;
  const core::TSwfCharacter& ch = it->second;
  // A sprite is drawn through its own display list one level deeper. The character that was found
  // is not used for it.
  if (instance && instance->clip) {
    PaintClip(painter, *instance->clip, matrix, cxform, nesting + 1);
    return;
  }
  painter.save();
  // The matrix is put in front of the current world transform, so the character's twip coordinates
  // still pass through the stage transform.
  painter.setWorldTransform(ToQt(matrix) * painter.worldTransform());
  if (ch.shape) {
    PaintShape(painter, *ch.shape, cxform);
  } else if (ch.morph) {
    // Without an instance, as for a button record, a morph is drawn at ratio 0.
    PaintShape(painter, ch.morph->At(instance ? instance->ratio : 0), cxform);
  } else if (ch.bitmap) {
    const QImage& image = Bitmap(id);
    // One bitmap pixel covers 20 twips.
    painter.scale(20, 20);
    painter.drawImage(QPointF(0, 0), image);
  } else if (ch.button) {
    // Restores early because each record is drawn with its own full matrix. A button is hot only
    // when it is the very object passed to SetHotButton; it then shows its down records while
    // pressed and its over records otherwise, and every other button shows its up records.
    painter.restore();
    const bool hot = ch.button.get() == hot_;
    for (const core::TSwfButtonRecord& r : ch.button->records)
      if (hot ? (pressed_ ? r.down : r.over) : r.up)
        PaintCharacter(painter, r.characterId, matrix.Times(r.matrix), cxform.Times(r.cxform),
                       nullptr, nesting + 1);
    return;
  } else if (ch.text) {
    painter.setWorldTransform(ToQt(ch.text->matrix) * painter.worldTransform());
    for (const core::TSwfTextRecord& r : ch.text->records) {
      const auto embedded = movie_->characters.find(r.fontId);
      if (!r.glyphs.empty() && embedded != movie_->characters.end() && embedded->second.font) {
        // Glyphs of an embedded font: their outlines, at the text's height, along the line.
        const core::TSwfFont& f = *embedded->second.font;
        // Glyph outlines are in em units. Example: a height of 240 twips in a font with emSize
        // 1024 gives a scale of about 0.234.
        const double scale = r.height / f.emSize;
        const QBrush brush(ToQt(cxform.Apply(r.color)));
        double x = r.x;
        for (const auto& [index, advance] : r.glyphs) {
          // A glyph index outside the font draws nothing, but its advance still moves the pen.
          if (index >= 0 && index < static_cast<int>(f.glyphs.size())) {
            QTransform at;
            at.translate(x, r.y);
            at.scale(scale, scale);
            for (const core::TSwfPath& path : f.glyphs[static_cast<std::size_t>(index)].paths)
              if (path.fill >= 0) painter.fillPath(at.map(SwfPath(path)), brush);
          }
          x += advance;
        }
        continue;
      }
      // Used when a record has no glyphs or its font character is missing. The text is drawn in
      // the twip space at r.height pixels, with max(1) keeping the size positive.
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(std::max(1, r.height));
      painter.setFont(font);
      painter.setPen(ToQt(cxform.Apply(r.color)));
      painter.drawText(QPointF(r.x, r.y),
                       QString::fromUtf8(r.text.data(), static_cast<int>(r.text.size())));
    }
  }
  painter.restore();
}

void TSwfPainter::PaintShape(QPainter& painter, const core::TSwfShape& shape,
                             const TSwfCxform& cxform) {
  for (const core::TSwfPath& path : shape.paths) {
    const QPainterPath qpath = SwfPath(path);
    // A path with a valid fill index is only filled, even if it also has a line style. A path with
    // neither a valid fill nor a valid line draws nothing.
    if (path.fill >= 0 && path.fill < static_cast<int>(shape.fills.size())) {
      const core::TSwfFill& fill = shape.fills[static_cast<std::size_t>(path.fill)];
      QBrush brush;
      switch (fill.kind) {
        case core::TSwfFill::Kind::Solid:
          brush = QBrush(ToQt(cxform.Apply(fill.color)));
          break;
        case core::TSwfFill::Kind::Linear:
        case core::TSwfFill::Kind::Radial:
        case core::TSwfFill::Kind::Focal: {
          // Gradients are laid out on a square from −16384 to 16384, and fill.matrix maps that
          // square onto the shape. Stop ratios 0..255 become positions 0..1, and the focal point
          // sits at fill.focal × 16384 on the x axis.
          QGradient gradient = fill.kind == core::TSwfFill::Kind::Linear
                                   ? QGradient(QLinearGradient(-16384, 0, 16384, 0))
                                   : QGradient(QRadialGradient(QPointF(0, 0), 16384,
                                                               QPointF(fill.focal * 16384, 0)));
          for (const core::TSwfGradientStop& stop : fill.stops)
            gradient.setColorAt(stop.ratio / 255.0, ToQt(cxform.Apply(stop.color)));
          brush = QBrush(gradient);
          brush.setTransform(ToQt(fill.matrix));
          break;
        }
        case core::TSwfFill::Kind::Bitmap: {
          const QImage& image = Bitmap(fill.bitmapId);
          // A bitmap that cannot be decoded leaves this path unpainted.
          if (image.isNull()) continue;
          brush = QBrush(image);
          brush.setTransform(ToQt(fill.matrix));
          break;
        }
      }
      painter.fillPath(qpath, brush);
    } else if (path.line >= 0 && path.line < static_cast<int>(shape.lines.size())) {
      const core::TSwfLineStyle& line = shape.lines[static_cast<std::size_t>(path.line)];
      // Widths below 20 twips are widened to 20, so a hairline stays visible.
      QPen pen(ToQt(cxform.Apply(line.color)), std::max(20, line.width));
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      painter.strokePath(qpath, pen);
    }
  }
}

// Gives the area used by masks and hit tests. For a shape it is its filled paths, for a button the
// union of its hit records' outlines, and for anything else it is empty.
QPainterPath TSwfPainter::ShapeOutline(int id, const TSwfMatrix& matrix, int nesting) const {
  QPainterPath outline;
  const auto it = movie_->characters.find(id);
  if (it == movie_->characters.end() || nesting > kMaxNesting) return outline;
  const core::TSwfCharacter& ch = it->second;
  if (ch.shape) {
    for (const core::TSwfPath& path : ch.shape->paths)
      if (path.fill >= 0) outline.addPath(ToQt(matrix).map(SwfPath(path)));
  } else if (ch.button) {
    for (const core::TSwfButtonRecord& r : ch.button->records)
      if (r.hit) outline.addPath(ShapeOutline(r.characterId, matrix.Times(r.matrix), nesting + 1));
  }
  return outline;
}

// Every id is cached, including ones that decode to a null image, so a failed decode is not tried
// again. The returned reference stays valid because inserting into a std::map moves no existing
// element.
const QImage& TSwfPainter::Bitmap(int id) {
  const auto cached = bitmaps_.find(id);
  if (cached != bitmaps_.end()) return cached->second;
  QImage image;
  const auto it = movie_->characters.find(id);
  if (it != movie_->characters.end() && it->second.bitmap) {
    const core::TSwfBitmap& b = *it->second.bitmap;
    if (!b.argb.empty()) {
      // The raw pixels are read as premultiplied 32-bit rows of width × 4 bytes. copy() takes the
      // pixels out of b.argb's buffer, which the QImage would otherwise only point to.
      image = QImage(reinterpret_cast<const uchar*>(b.argb.data()), b.width, b.height, b.width * 4,
                     QImage::Format_ARGB32_Premultiplied)
                  .copy();
    } else if (!b.jpeg.empty()) {
      image.loadFromData(reinterpret_cast<const uchar*>(b.jpeg.data()),
                         static_cast<int>(b.jpeg.size()));
      // The separate alpha holds one byte per pixel, row by row. Pixels past its end keep the
      // alpha of the decoded image, and converting to non-premultiplied ARGB32 first lets the
      // alpha be written without changing the colour channels.
      if (!image.isNull() && !b.alpha.empty()) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
          for (int x = 0; x < image.width(); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.width() + x;
            if (i < b.alpha.size())
              line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), b.alpha[i]);
          }
        }
      }
    }
  }
  return bitmaps_.emplace(id, std::move(image)).first->second;
}

TSwfPainter::THit TSwfPainter::ButtonAt(core::TSwfPlayer& player, const QRect& area,
                                        QPointF point) {
  bool invertible = false;
  // The point is mapped back to twips. An area of zero size gives a zero scale, which cannot be
  // inverted, so nothing is hit.
  const QPointF twips = StageTransform(area).inverted(&invertible).map(point);
  if (!invertible) return {};
  THit hit;
  // Held in a std::function so that the lambda can call itself.
  std::function<void(core::TSwfClip&, const TSwfMatrix&, int)> walk =
      [&](core::TSwfClip& clip, const TSwfMatrix& matrix, int nesting) {
        if (nesting > kMaxNesting) return;
        for (const auto& [depth, instance] : clip.DisplayList()) {
          const TSwfMatrix m = matrix.Times(instance.matrix);
          if (instance.clip) {
            walk(*instance.clip, m, nesting + 1);
            continue;
          }
          const auto it = movie_->characters.find(instance.characterId);
          if (it == movie_->characters.end() || !it->second.button) continue;
          // Each later match overwrites hit, so the last button found in display-list order is the
          // one reported.
          if (ShapeOutline(instance.characterId, m, nesting).contains(twips)) {
            hit.button = it->second.button.get();
            hit.clip = &clip;  // later (higher) depths win
          }
        }
      };
  walk(player.Root(), TSwfMatrix(), 0);
  return hit;
}

}  // namespace remont::ui
