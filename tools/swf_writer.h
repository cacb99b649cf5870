#pragma once
// Writes Flash movies (SWF) tag by tag, so that tests of the movie player make the movies they
// play instead of shipping movie files. Coordinates and sizes are in twips (1/20 pixel).
// Colours are 0xRRGGBBAA: red in the top byte, alpha in the lowest; tags that store RGB drop the
// alpha byte.
//
// Every bit-packed structure uses the fewest bits that hold its values, as Flash itself writes
// them. Values a field cannot hold (ids and depths outside 0..65535, coordinates beyond what the
// bit-count fields allow, negative sizes, strings with a NUL byte, action records longer than
// 65535 bytes) throw std::invalid_argument or std::out_of_range instead of writing a different
// file than asked for. Tests that need damaged files build them with RawTag or by editing the
// bytes of Finish().

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace remont::tools {

class TSwfWriter {
 public:
  // frameRate is stored as 8.8 fixed point (0 up to 255.996 frames a second).
  TSwfWriter(int version, int widthTwips, int heightTwips, double frameRate);

  // The tags below go to the main timeline or, between BeginSprite and EndSprite, to the
  // sprite being built.

  // SetBackgroundColor (tag 9).
  void SetBackgroundColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
  // A rectangle x,y,w,h with a solid fill and no line style: DefineShape (tag 2) for
  // shapeVersion 1, DefineShape2 (tag 22) for 2, both with RGB; DefineShape3 (tag 32) with RGBA
  // for 3. The outline starts at x,y and runs clockwise on screen (right, down, left, up) with
  // the fill as fill style 1; the shape's bounds are the rectangle.
  void DefineRectShape(int id, int x, int y, int w, int h, std::uint32_t rgba,
                       int shapeVersion = 1);
  // DefineShape3: the same rectangle and outline filled with a linear gradient (pad, RGB
  // interpolation) of two stops, ratio 0 `from` and ratio 255 `to`, running left to right. The
  // gradient matrix scales the -16384..16384 gradient square by w/32768 and h/32768 (16.16
  // values 2*w and 2*h) and translates it to the rectangle's centre (x + w/2, y + h/2, halves
  // rounded down), so the left edge is `from` and the right edge `to`.
  void DefineGradientRectShape(int id, int x, int y, int w, int h, std::uint32_t from,
                               std::uint32_t to);
  // DefineShape (tag 2, RGB) of a fixed triangle with one curved edge, one fill style and one
  // line style of lineWidth twips:
  //   move to A(200,200) setting fill style 0 = 1 and line style = 1,
  //   straight edge down to C(200,3200),
  //   curved edge to B(4200,200) with control point (4200,3200),
  //   straight edge back left to A.
  // The path runs counter-clockwise on screen, so the fill is on the left of each edge. The
  // curve bulges towards the bottom-right corner: (3000,2200) is inside only because of it,
  // (4000,3000) is outside. Bounds: (200,200)-(4200,3200) grown by half the line width (rounded
  // up) on every side.
  void DefineCurvedShape(int id, std::uint32_t fillRgba, int lineWidth, std::uint32_t lineRgba);
  // PlaceObject2 (tag 26) of a new character at depth with the matrix translating by tx,ty;
  // with the instance name when name is not empty.
  void PlaceObject(int depth, int id, int tx, int ty, const std::string& name = "");
  // PlaceObject2 that moves what is at depth: only a new translation matrix.
  void MovePlace(int depth, int tx, int ty);
  // PlaceObject2 of a new character with a colour transform with alpha: multiply terms in
  // 1/256 (256 leaves a channel as it is), add terms added after. Multiply terms that are all
  // 256 or add terms that are all 0 are left out of the record, as Flash does.
  void PlaceObjectWithCxform(int depth, int id, int tx, int ty, int rMul, int gMul, int bMul,
                             int aMul, int rAdd, int gAdd, int bAdd, int aAdd);
  // RemoveObject2 (tag 28).
  void RemoveObject(int depth);
  // ShowFrame (tag 1).
  void ShowFrame();
  // FrameLabel (tag 43).
  void FrameLabel(const std::string& label);
  // DoAction (tag 12) with action records built by the Act* helpers; ActionEnd (0) is appended.
  void DoAction(const std::vector<std::uint8_t>& actions);
  // DefineSprite (tag 39): the tags written until the matching EndSprite make up its timeline,
  // which ends with an End tag. frameCount is written into the sprite's header as given.
  // Sprites may be begun inside sprites (Flash never writes that; readers must cope).
  void BeginSprite(int id, int frameCount);
  void EndSprite();
  // DefineBitsLossless2 (tag 36): width x height pixels, premultiplied ARGB, row by row.
  void DefineBitmap(int id, int width, int height, const std::vector<std::uint32_t>& argb);
  // DefineShape3: the rectangle x,y,w,h filled with the bitmap at one pixel a pixel (20 twips),
  // its top left at the rectangle's, clipped and smoothed.
  void DefineBitmapRectShape(int id, int bitmapId, int x, int y, int w, int h);
  // DefineFont2 (tag 48): glyphs boxes 600 x 800 on the base line of a 1024 EM square, glyph i
  // with i x 50 cut from its top; codes 'A', 'B', ...
  void DefineBoxFont(int id, const std::string& name, int glyphs);
  // DefineText2 (tag 33): one run of the font's glyphs (indices), height in twips, colour,
  // starting at x,y (the base line) and advancing by advance twips a glyph.
  void DefineStaticText(int id, int fontId, int height, std::uint32_t rgba, int x, int y,
                        const std::vector<int>& glyphs, int advance);
  // DefineMorphShape (tag 46): a rectangle that becomes another, its solid colour changing
  // from rgba0 to rgba1.
  void DefineMorphRect(int id, int x0, int y0, int w0, int h0, std::uint32_t rgba0, int x1, int y1,
                       int w1, int h1, std::uint32_t rgba1);
  // PlaceObject2 with a ratio: a new character at depth (id not 0), or the ratio of what is
  // there (id 0).
  void PlaceRatio(int depth, int id, int ratio);
  // DefineButton2 (tag 34): the shape id in all four states at depth 1, and the actions run
  // when the button is released over it (an ActionEnd is appended).
  void DefineButton(int id, int shapeId, const std::vector<std::uint8_t>& releaseActions);
  // DefineEditText (tag 37): read-only text (UTF-8) in the rectangle x,y,w,h (twips) in a
  // device font of height twips and the colour given.
  void DefineText(int id, int x, int y, int w, int h, const std::string& text, int height,
                  std::uint32_t rgba);
  // Any tag (code 0..1023) with the given body, written with the short header when the body is
  // shorter than 63 bytes and with the long one otherwise. A ShowFrame written this way on the
  // main timeline counts as a frame.
  void RawTag(int code, const std::vector<std::uint8_t>& body);

  // The whole file: "FWS", or "CWS" with everything after the 8-byte header zlib-compressed;
  // version; the uncompressed file length; frame rect 0,0-width,height; frame rate; frame count
  // (the ShowFrame tags of the main timeline, or frameCountOverride when >= 0); the tags; End.
  // Leaves the writer as it was, so further tags and calls may follow. Throws std::logic_error
  // while a sprite is open.
  std::vector<std::uint8_t> Finish(bool compressed = false, int frameCountOverride = -1) const;

 private:
  void Tag(int code, const std::vector<std::uint8_t>& body);

  int version_;
  int width_;
  int height_;
  std::uint16_t rate_;
  int frames_ = 0;
  // The main timeline's tags first, then one buffer per open sprite (its header, then its tags).
  std::vector<std::vector<std::uint8_t>> timelines_;
};

// Action records (the bytes of a DoAction body). Records with codes of 0x80 and above carry a
// 16-bit length and their data.
std::vector<std::uint8_t> ActPlay();                               // 0x06
std::vector<std::uint8_t> ActStop();                               // 0x07
std::vector<std::uint8_t> ActNextFrame();                          // 0x04
std::vector<std::uint8_t> ActPrevFrame();                          // 0x05
std::vector<std::uint8_t> ActGotoFrame(int frame);                 // 0x81, frame index from 0
std::vector<std::uint8_t> ActGotoLabel(const std::string& label);  // 0x8C
std::vector<std::uint8_t> ActGetUrl(const std::string& url, const std::string& target);  // 0x83
std::vector<std::uint8_t> ActSetTarget(const std::string& target);                       // 0x8B
// 0x96 pushing one string (type 0).
std::vector<std::uint8_t> ActPushString(const std::string& s);
// 0x96 pushing one double (type 6): the two 32-bit halves of the IEEE value, each
// little-endian, high half first.
std::vector<std::uint8_t> ActPushNumber(double d);
// 0x99 and 0x9D: offset in bytes from the end of this record.
std::vector<std::uint8_t> ActJump(std::int16_t offset);
std::vector<std::uint8_t> ActIf(std::int16_t offset);
// Any action without data; code must be below 0x80.
std::vector<std::uint8_t> ActSimple(std::uint8_t code);
// The records one after another.
std::vector<std::uint8_t> Actions(std::initializer_list<std::vector<std::uint8_t>> parts);

}  // namespace remont::tools
