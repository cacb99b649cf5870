#pragma once
// Bounds a page's markup before the renderer sees it. Real pages nest tables a few levels deep,
// span a few columns and hold hundreds of cells and pictures; a hostile or broken page can nest
// tables thousands deep (the renderer's layout recurses once per level and runs out of stack),
// nest blocks tens of thousands deep or span hundreds of thousands of columns (the layout then
// works for minutes), or carry megabytes of style rules. What goes past the bounds below is
// left out of the markup: the tags, never the text between them, so every word of the page is
// still shown (a row or cell left out leaves a blank, so that its words stay apart). Pages within
// the bounds come back byte for byte.
//
// The scan reads tags the way the renderer's own HTML reader does: a tag is "<" and a letter
// (or "/" and a letter), its attributes are name, "=" and a value that is quoted when it starts
// with a quote; comments run to "-->"; a "<style>" or "<script>" runs to its end tag. Tags whose
// end tag may be left out (p, li, td, tr, ...) and tags without content (br, img, ...) do not
// count towards nesting. Bytes other than ASCII are never looked at, so pages in cp1251 and in
// UTF-8 are read alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace remont::core {

struct TPageBounds {
  // The renderer lays a table out again for every pass of the table around it, so the work of
  // what lies in a table doubles with each table around it: empty tables nested 16 deep take a
  // second, 20 deep twenty, and ten thousand letters ten tables deep ten seconds. Layout work
  // counts a byte of text d tables deep as 2^(d-1) (a row or cell as 64 bytes); tables nested
  // deeper than the budget allows are left out, their content joining the cell around them.
  int maxTableDepth = 12;  // tables inside tables, whatever the budget
  long long maxLayoutWork = 1'000'000;
  int maxDepth = 256;        // other elements inside each other (blocks, fonts, links, ...)
  int maxSpan = 1000;        // one cell's colspan or rowspan
  int maxRowColumns = 1000;  // the columns of one row, spans included
  long long maxGridCells = 1'000'000;    // the page's cells counted with their spans
  int maxCells = 30'000;                 // the page's tr, td and th tags
  int maxPictures = 4096;                // img and input tags
  int maxLength = 16384;                 // a width or height in pixels
  std::size_t maxStyleBytes = 1u << 20;  // the text of all "<style>" elements together
};

// html within bounds: html itself when it already is, else a copy without what goes past them.
std::string BoundPageMarkup(std::string_view html, const TPageBounds& bounds = {});

}  // namespace remont::core
