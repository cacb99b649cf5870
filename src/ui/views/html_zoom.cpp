/*
 * Keeps the page views' text zoom: a fixed scale of steps that NextZoomStep snaps to and walks
 * along, font scaling that keeps a pixel size at least 1, and the zoom a document is shown at,
 * stored as a dynamic property on the QTextDocument. ScaleDocumentSizes works in two passes over
 * the laid-out document. The first pass collects, fragment by fragment, the formats whose explicit
 * font sizes or picture sizes change. The second pass applies them in one edit block with undo
 * turned off.
 */
#include "ui/views/html_zoom.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace remont::ui {

namespace {

// Dynamic property name; an unset property converts to 0, which DocumentZoom reads as 1.
constexpr const char* kZoomProperty = "remontZoom";

// Ascending, so a step index clamped to 0..11 keeps every result between 0.5 and 3.0.
constexpr std::array kZoomSteps{0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

}  // namespace

// Example: zoom 1.2 with steps 1 finds 1.25 at index 6 as nearest, moves to index 7 and returns
// 1.5; on an exact tie min_element keeps the earlier, smaller step.
double NextZoomStep(double zoom, int steps) {
  // The step nearest to zoom, then steps further along the scale.
  const auto nearest = std::min_element(
      kZoomSteps.begin(), kZoomSteps.end(),
      [zoom](double a, double b) { return std::abs(a - zoom) < std::abs(b - zoom); });
  // At either end the index stays put: NextZoomStep(3.0, 1) returns 3.0.
  const long index = std::clamp<long>((nearest - kZoomSteps.begin()) + steps, 0,
                                      static_cast<long>(kZoomSteps.size()) - 1);
  return kZoomSteps[static_cast<std::size_t>(index)];
}

QFont ScaledFont(QFont font, double factor) {
  // A point size takes precedence; a font with neither size positive comes back unchanged.
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * factor);
  else if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
  return font;
}

void SetDocumentZoom(QTextDocument& document, double zoom) {
  document.setProperty(kZoomProperty, zoom);
}

double DocumentZoom(const QTextDocument& document) {
  const double zoom = document.property(kZoomProperty).toDouble();
  // Zero, negative or unset all read as the pages' own size.
  return zoom > 0 ? zoom : 1.0;
}

void ScaleDocumentSizes(QTextDocument& document, double factor) {
  // Factor 1 changes nothing, so the document is not touched at all.
  if (factor == 1.0) return;
  struct TChange {
    int position, length;
    QTextCharFormat format;
  };
  // Collected first: changing formats while walking the fragments would split them under the
  // walk.
  std::vector<TChange> changes;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      QTextCharFormat format = fragment.charFormat();
      bool changed = false;
      // Only sizes set on the fragment itself; a format without the property inherits the default
      // font's size.
      if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0) {
        format.setFontPointSize(format.fontPointSize() * factor);
        changed = true;
      }
      if (format.hasProperty(QTextFormat::FontPixelSize)) {
        const int pixels = format.intProperty(QTextFormat::FontPixelSize);
        if (pixels > 0) {
          format.setProperty(QTextFormat::FontPixelSize,
                             std::max(1, static_cast<int>(std::lround(pixels * factor))));
          changed = true;
        }
      }
      // A width or height of 0 means the picture has no size of its own and is left alone.
      if (format.isImageFormat()) {
        QTextImageFormat image = format.toImageFormat();
        if (image.width() > 0) image.setWidth(image.width() * factor);
        if (image.height() > 0) image.setHeight(image.height() * factor);
        changed = changed || image.width() > 0 || image.height() > 0;
        format = image;
      }
      if (changed) changes.push_back({fragment.position(), fragment.length(), format});
    }
  }
  if (changes.empty()) return;
  // Undo is turned off so the rescale never becomes an undoable step, and the previous setting is
  // restored afterwards.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (const TChange& change : changes) {
    // Positions stay valid across changes because setCharFormat alters formats, never the text's
    // length.
    cursor.setPosition(change.position);
    cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(change.format);
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
}

}  // namespace remont::ui
