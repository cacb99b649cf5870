#pragma once
// Value syntaxes that many script keys share: alignment names, text alignment names, fonts
// ("face*size*colour*style") and anchors ("left top right bottom"). Texts are cp1251.

#include <QColor>
#include <QFont>
#include <cstdint>
#include <string_view>

#include "ui/layout/vcl_layout.h"

class QWidget;

namespace remont::ui {

// "top", "bottom", "left", "right", "client", "custom", "none" in any case; anything else None.
TAlign AlignByName(std::string_view name);

// "left", "right", "center" in any case (vertically centred); anything else centre.
Qt::Alignment TextAlignmentByName(std::string_view name);

// A Windows colour (0x00BBGGRR) as a Qt colour. System colours (0x80000000 + index) come from
// the application palette; other high bytes are ignored.
QColor ColorFromWindows(std::uint32_t bgr);

// Applies a font value "face*size*colour*style" to font and, when colour is not null, to
// *colour. Empty fields leave their part as it was; a size of 0 or below leaves the size. A
// non-empty style holds letters i, b, u in any case and order and replaces the whole style. A
// size or colour that does not convert throws core::TConvertError before anything is changed.
void ApplyFontTo(QFont& font, QColor* colour, std::string_view value);

// ApplyFontTo on w's own font; the colour goes to w's palette as window text, text and button
// text. Throws core::TConvertError as ApplyFontTo, leaving w unchanged.
void ApplyFont(QWidget* w, std::string_view value);

// Axes on which an anchor value left both distances open ("*"); a panel centres itself there.
struct TAnchorResult {
  bool centerHorz = false, centerVert = false;
};

// Applies an anchor value "left top right bottom" (single blanks between; each an integer
// distance from that edge of the parent's client area, or "*"; text after the fourth field is
// ignored): sets w's bounds with SetBounds (clamped to what a widget can have) and adds the
// anchors of the edges given to AnchorsOf(w) with SetAnchors. An empty field (two blanks in a
// row, fewer than four fields) or one that is not an integer throws core::TConvertError and
// leaves w unchanged. The caller switches centring on from the result.
TAnchorResult ApplyAnchor(QWidget* w, std::string_view value);

}  // namespace remont::ui
