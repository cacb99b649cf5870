#pragma once
// Text zoom of the page views: the steps the reader walks with Ctrl++ and Ctrl+-, and the
// scaling of a laid-out document's explicit sizes (font sizes, picture widths and heights).
// Pictures without sizes of their own are scaled where they are decoded, so that they are
// resampled smoothly once instead of stretched at every paint.

#include <QFont>

class QTextDocument;

namespace remont::ui {

// The zoom one step larger (steps > 0) or smaller (steps < 0) than zoom, within 50 % to 300 %.
double NextZoomStep(double zoom, int steps);

// Multiplies every explicit font size and every explicit picture width and height in document
// by factor. Sizes the document inherits from its default font are left to that font.
void ScaleDocumentSizes(QTextDocument& document, double factor);

// font with its point or pixel size multiplied by factor.
QFont ScaledFont(QFont font, double factor);

// The zoom a document is shown at, kept on the document so that a copy made for printing can be
// brought back to the pages' own size; 1 when none was set.
void SetDocumentZoom(QTextDocument& document, double zoom);
double DocumentZoom(const QTextDocument& document);

}  // namespace remont::ui
