#include "swf_writer.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace remont::tools {
namespace {

using Bytes = std::vector<std::uint8_t>;

// PlaceObject2 flags.
enum : std::uint8_t {
  kPlaceMove = 0x01,
  kPlaceHasCharacter = 0x02,
  kPlaceHasMatrix = 0x04,
  kPlaceHasCxform = 0x08,
  kPlaceHasName = 0x20,
};

// The largest magnitude an edge record holds: its bit count is a 4-bit field plus 2, so 17 bits.
constexpr std::int64_t kMaxEdgeDelta = 65535;

void PutU8(Bytes& out, int value) { out.push_back(static_cast<std::uint8_t>(value & 0xFF)); }

void PutU16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void PutU32(Bytes& out, std::uint64_t value) {
  if (value > 0xFFFFFFFFull) throw std::length_error("SWF value larger than 32 bits");
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

// A NUL-terminated string; a NUL inside would end the string early in the file.
void PutString(Bytes& out, const std::string& s) {
  if (s.find('\0') != std::string::npos) throw std::invalid_argument("SWF string with a NUL byte");
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0);
}

void Append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

int CheckU16(int value, const char* what) {
  if (value < 0 || value > 0xFFFF) {
    throw std::out_of_range(std::string(what) + " outside 0..65535: " + std::to_string(value));
  }
  return value;
}

// The bits a two's-complement field needs for value: 0 for 0, so that a structure whose values
// are all 0 has a bit count of 0.
int SignedBits(std::int64_t value) {
  if (value == 0) return 0;
  std::uint64_t magnitude = static_cast<std::uint64_t>(value < 0 ? ~value : value);
  return static_cast<int>(std::bit_width(magnitude)) + 1;
}

int SignedBits(std::initializer_list<std::int64_t> values) {
  int bits = 0;
  for (std::int64_t v : values) bits = std::max(bits, SignedBits(v));
  return bits;
}

// Bit fields, most significant bit first within each byte, appended to a byte buffer.
class TBitWriter {
 public:
  explicit TBitWriter(Bytes& out) : out_(out) {}
  ~TBitWriter() { Align(); }

  void Put(std::uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (used_ == 0) out_.push_back(0);
      if ((value >> i) & 1) out_.back() |= static_cast<std::uint8_t>(0x80 >> used_);
      used_ = (used_ + 1) % 8;
    }
  }
  // value must fit in bits as two's complement (callers size the field with SignedBits).
  void PutSigned(std::int64_t value, int bits) { Put(static_cast<std::uint64_t>(value), bits); }
  // Pads the last byte with zero bits; the next field starts on a byte boundary.
  void Align() { used_ = 0; }

 private:
  Bytes& out_;
  int used_ = 0;  // bits already used in out_.back()
};

// A bit count field of `fieldBits` bits holds counts up to 2^fieldBits - 1.
int CheckBitCount(int bits, int fieldBits, const char* what) {
  if (bits >= (1 << fieldBits)) throw std::out_of_range(std::string(what) + " out of range");
  return bits;
}

void PutRect(Bytes& out, std::int64_t xMin, std::int64_t xMax, std::int64_t yMin,
             std::int64_t yMax) {
  int bits = CheckBitCount(SignedBits({xMin, xMax, yMin, yMax}), 5, "rectangle coordinate");
  TBitWriter w(out);
  w.Put(bits, 5);
  for (std::int64_t v : {xMin, xMax, yMin, yMax}) w.PutSigned(v, bits);
}

// A matrix without rotate terms: scale (16.16 fixed) when hasScale, then translation.
void PutMatrix(Bytes& out, bool hasScale, std::int64_t scaleX, std::int64_t scaleY, std::int64_t tx,
               std::int64_t ty) {
  TBitWriter w(out);
  w.Put(hasScale ? 1 : 0, 1);
  if (hasScale) {
    int bits = CheckBitCount(SignedBits({scaleX, scaleY}), 5, "matrix scale");
    w.Put(bits, 5);
    w.PutSigned(scaleX, bits);
    w.PutSigned(scaleY, bits);
  }
  w.Put(0, 1);  // no rotate/skew terms
  int bits = CheckBitCount(SignedBits({tx, ty}), 5, "matrix translation");
  w.Put(bits, 5);
  w.PutSigned(tx, bits);
  w.PutSigned(ty, bits);
}

void PutColor(Bytes& out, std::uint32_t rgba, bool withAlpha) {
  PutU8(out, static_cast<int>(rgba >> 24));
  PutU8(out, static_cast<int>(rgba >> 16));
  PutU8(out, static_cast<int>(rgba >> 8));
  if (withAlpha) PutU8(out, static_cast<int>(rgba));
}

// Shape records after the style arrays: a bit stream from NumFillBits/NumLineBits to the end
// record, padded to a whole byte when done.
class TShapeRecords {
 public:
  TShapeRecords(Bytes& out, int fillBits, int lineBits)
      : bits_(out), fillBits_(fillBits), lineBits_(lineBits) {
    bits_.Put(fillBits, 4);
    bits_.Put(lineBits, 4);
  }

  // A style change record that moves the pen to x,y (relative to the shape's origin, not to the
  // pen) and sets the styles given; a style of -1 is left unchanged.
  void MoveTo(std::int64_t x, std::int64_t y, int fill0, int fill1, int line) {
    bits_.Put(0, 1);  // non-edge record
    bits_.Put(0, 1);  // no new styles
    bits_.Put(line >= 0, 1);
    bits_.Put(fill1 >= 0, 1);
    bits_.Put(fill0 >= 0, 1);
    bits_.Put(1, 1);  // move to
    int moveBits = CheckBitCount(SignedBits({x, y}), 5, "shape coordinate");
    bits_.Put(moveBits, 5);
    bits_.PutSigned(x, moveBits);
    bits_.PutSigned(y, moveBits);
    if (fill0 >= 0) bits_.Put(fill0, fillBits_);
    if (fill1 >= 0) bits_.Put(fill1, fillBits_);
    if (line >= 0) bits_.Put(line, lineBits_);
  }

  // A straight edge by dx,dy; deltas too long for one record are split into equal records.
  void LineBy(std::int64_t dx, std::int64_t dy) {
    std::int64_t pieces =
        std::max<std::int64_t>({1, (std::abs(dx) + kMaxEdgeDelta - 1) / kMaxEdgeDelta,
                                (std::abs(dy) + kMaxEdgeDelta - 1) / kMaxEdgeDelta});
    for (std::int64_t i = 0; i < pieces; ++i) {
      Edge(dx * (i + 1) / pieces - dx * i / pieces, dy * (i + 1) / pieces - dy * i / pieces);
    }
  }

  // A quadratic curve: control point and anchor, each relative to the point before it.
  void CurveBy(std::int64_t cx, std::int64_t cy, std::int64_t ax, std::int64_t ay) {
    int bits = EdgeBits(SignedBits({cx, cy, ax, ay}));
    bits_.Put(1, 1);  // edge record
    bits_.Put(0, 1);  // curved
    bits_.Put(bits - 2, 4);
    for (std::int64_t v : {cx, cy, ax, ay}) bits_.PutSigned(v, bits);
  }

  void End() {
    bits_.Put(0, 6);  // non-edge record with no flags set
    bits_.Align();
  }

 private:
  // Edge deltas take 2 to 17 bits (a 4-bit count plus 2).
  static int EdgeBits(int needed) {
    return CheckBitCount(std::max(needed, 2) - 2, 4, "shape edge") + 2;
  }

  void Edge(std::int64_t dx, std::int64_t dy) {
    bits_.Put(1, 1);  // edge record
    bits_.Put(1, 1);  // straight
    if (dx != 0 && dy != 0) {
      int bits = EdgeBits(SignedBits({dx, dy}));
      bits_.Put(bits - 2, 4);
      bits_.Put(1, 1);  // general line: both deltas
      bits_.PutSigned(dx, bits);
      bits_.PutSigned(dy, bits);
    } else {
      bool vertical = dx == 0 && dy != 0;
      std::int64_t d = vertical ? dy : dx;
      int bits = EdgeBits(SignedBits(d));
      bits_.Put(bits - 2, 4);
      bits_.Put(0, 1);  // one delta only
      bits_.Put(vertical ? 1 : 0, 1);
      bits_.PutSigned(d, bits);
    }
  }

  TBitWriter bits_;
  int fillBits_;
  int lineBits_;
};

// A rectangle with a size checked not to be negative, held in 64 bits so that x + w cannot
// overflow before the bit-count check sees it.
struct TRectArgs {
  std::int64_t x, y, w, h;
};

TRectArgs CheckRect(int x, int y, int w, int h) {
  if (w < 0 || h < 0) throw std::invalid_argument("SWF rectangle with a negative size");
  return {x, y, w, h};
}

// The records of a rectangle's outline, clockwise from its top left corner, filled on its right
// with fill style fill (none: -1, for the end shape of a morph, which sets no styles).
void RectOutline(Bytes& out, const TRectArgs& r, int fillBits, int fill) {
  TShapeRecords records(out, fillBits, 0);
  records.MoveTo(r.x, r.y, -1, fill, -1);
  records.LineBy(r.w, 0);
  records.LineBy(0, r.h);
  records.LineBy(-r.w, 0);
  records.LineBy(0, -r.h);
  records.End();
}

// The body of a DefineShape* tag whose one fill style is in `fillStyle` and that has no line
// style: the rectangle's outline clockwise from its top left corner, filled on its right.
Bytes RectShapeBody(int id, const TRectArgs& r, const Bytes& fillStyle) {
  Bytes body;
  PutU16(body, CheckU16(id, "character id"));
  PutRect(body, r.x, r.x + r.w, r.y, r.y + r.h);
  PutU8(body, 1);  // fill styles
  Append(body, fillStyle);
  PutU8(body, 0);  // line styles
  RectOutline(body, r, 1, 1);
  return body;
}

Bytes ActionRecord(std::uint8_t code, const Bytes& data) {
  if (data.size() > 0xFFFF) throw std::invalid_argument("action record longer than 65535 bytes");
  Bytes out{code};
  PutU16(out, static_cast<std::uint32_t>(data.size()));
  Append(out, data);
  return out;
}

Bytes StringRecord(std::uint8_t code, const std::string& s) {
  Bytes data;
  PutString(data, s);
  return ActionRecord(code, data);
}

Bytes BranchRecord(std::uint8_t code, std::int16_t offset) {
  Bytes data;
  PutU16(data, static_cast<std::uint16_t>(offset));
  return ActionRecord(code, data);
}

}  // namespace

TSwfWriter::TSwfWriter(int version, int widthTwips, int heightTwips, double frameRate)
    : version_(version), width_(widthTwips), height_(heightTwips), timelines_(1) {
  if (version < 0 || version > 255) throw std::out_of_range("SWF version outside 0..255");
  if (widthTwips < 0 || heightTwips < 0) throw std::invalid_argument("negative SWF frame size");
  CheckBitCount(SignedBits({widthTwips, heightTwips}), 5, "frame size");
  double fixed = std::round(frameRate * 256.0);
  if (!(fixed >= 0.0 && fixed <= 65535.0)) throw std::out_of_range("SWF frame rate out of range");
  rate_ = static_cast<std::uint16_t>(fixed);
}

void TSwfWriter::Tag(int code, const std::vector<std::uint8_t>& body) {
  if (code < 0 || code > 1023) throw std::out_of_range("SWF tag code outside 0..1023");
  if (body.size() > 0xFFFFFFFFull) throw std::length_error("SWF tag longer than 4 GB");
  Bytes& out = timelines_.back();
  if (body.size() < 0x3F) {
    PutU16(out, static_cast<std::uint32_t>(code << 6 | static_cast<int>(body.size())));
  } else {
    PutU16(out, static_cast<std::uint32_t>(code << 6 | 0x3F));
    PutU32(out, body.size());
  }
  Append(out, body);
  if (code == 1 && timelines_.size() == 1) ++frames_;
}

void TSwfWriter::SetBackgroundColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Tag(9, {r, g, b});
}

void TSwfWriter::DefineRectShape(int id, int x, int y, int w, int h, std::uint32_t rgba,
                                 int shapeVersion) {
  static constexpr int kCodes[] = {2, 22, 32};
  if (shapeVersion < 1 || shapeVersion > 3) throw std::invalid_argument("shape version not 1..3");
  Bytes fill{0x00};  // solid
  PutColor(fill, rgba, shapeVersion == 3);
  Tag(kCodes[shapeVersion - 1], RectShapeBody(id, CheckRect(x, y, w, h), fill));
}

void TSwfWriter::DefineGradientRectShape(int id, int x, int y, int w, int h, std::uint32_t from,
                                         std::uint32_t to) {
  TRectArgs r = CheckRect(x, y, w, h);
  Bytes fill{0x10};  // linear gradient
  // The gradient square spans -16384..16384; a 16.16 scale of 2*w makes it w twips wide.
  PutMatrix(fill, true, 2 * r.w, 2 * r.h, r.x + r.w / 2, r.y + r.h / 2);
  PutU8(fill, 2);  // pad spread, RGB interpolation, two stops
  PutU8(fill, 0);
  PutColor(fill, from, true);
  PutU8(fill, 255);
  PutColor(fill, to, true);
  Tag(32, RectShapeBody(id, r, fill));
}

void TSwfWriter::DefineBitmap(int id, int width, int height,
                              const std::vector<std::uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height)
    throw std::invalid_argument("bitmap pixels do not match its size");
  Bytes pixels;
  for (std::uint32_t p : argb)
    for (int shift : {24, 16, 8, 0}) PutU8(pixels, static_cast<int>((p >> shift) & 0xFF));
  uLongf size = compressBound(static_cast<uLong>(pixels.size()));
  Bytes packed(size);
  if (compress2(packed.data(), &size, pixels.data(), static_cast<uLong>(pixels.size()), 9) != Z_OK)
    throw std::runtime_error("zlib could not compress the bitmap");
  packed.resize(size);
  Bytes body;
  PutU16(body, CheckU16(id, "character id"));
  PutU8(body, 5);  // 32-bit pixels
  PutU16(body, CheckU16(width, "bitmap width"));
  PutU16(body, CheckU16(height, "bitmap height"));
  Append(body, packed);
  Tag(36, body);
}

void TSwfWriter::DefineBitmapRectShape(int id, int bitmapId, int x, int y, int w, int h) {
  TRectArgs r = CheckRect(x, y, w, h);
  Bytes fill{0x41};  // clipped, smoothed bitmap
  PutU16(fill, CheckU16(bitmapId, "bitmap id"));
  // Bitmap pixels to twips: 20 a pixel (16.16: 20 << 16), placed at the rectangle's corner.
  PutMatrix(fill, true, 20 << 16, 20 << 16, r.x, r.y);
  Tag(32, RectShapeBody(id, r, fill));
}

void TSwfWriter::DefineCurvedShape(int id, std::uint32_t fillRgba, int lineWidth,
                                   std::uint32_t lineRgba) {
  std::int64_t half = (CheckU16(lineWidth, "line width") + 1) / 2;
  Bytes body;
  PutU16(body, CheckU16(id, "character id"));
  PutRect(body, 200 - half, 4200 + half, 200 - half, 3200 + half);
  PutU8(body, 1);  // fill styles
  PutU8(body, 0x00);
  PutColor(body, fillRgba, false);
  PutU8(body, 1);  // line styles
  PutU16(body, static_cast<std::uint32_t>(lineWidth));
  PutColor(body, lineRgba, false);
  TShapeRecords records(body, 1, 1);
  records.MoveTo(200, 200, 1, -1, 1);
  records.LineBy(0, 3000);
  records.CurveBy(4000, 0, 0, -3000);
  records.LineBy(-4000, 0);
  records.End();
  Tag(2, body);
}

void TSwfWriter::PlaceObject(int depth, int id, int tx, int ty, const std::string& name) {
  Bytes body{static_cast<std::uint8_t>(kPlaceHasCharacter | kPlaceHasMatrix |
                                       (name.empty() ? 0 : kPlaceHasName))};
  PutU16(body, CheckU16(depth, "depth"));
  PutU16(body, CheckU16(id, "character id"));
  PutMatrix(body, false, 0, 0, tx, ty);
  if (!name.empty()) PutString(body, name);
  Tag(26, body);
}

void TSwfWriter::PlaceRatio(int depth, int id, int ratio) {
  // A new character with its ratio, or (id 0) the ratio of what is at depth.
  Bytes body{static_cast<std::uint8_t>(0x10 | (id != 0 ? kPlaceHasCharacter : kPlaceMove))};
  PutU16(body, CheckU16(depth, "depth"));
  if (id != 0) PutU16(body, CheckU16(id, "character id"));
  PutU16(body, static_cast<std::uint32_t>(CheckU16(ratio, "ratio")));
  Tag(26, body);
}

void TSwfWriter::DefineMorphRect(int id, int x0, int y0, int w0, int h0, std::uint32_t rgba0,
                                 int x1, int y1, int w1, int h1, std::uint32_t rgba1) {
  const TRectArgs a = CheckRect(x0, y0, w0, h0), b = CheckRect(x1, y1, w1, h1);
  Bytes body;
  PutU16(body, CheckU16(id, "character id"));
  PutRect(body, a.x, a.x + a.w, a.y, a.y + a.h);
  PutRect(body, b.x, b.x + b.w, b.y, b.y + b.h);
  Bytes rest;
  PutU8(rest, 1);     // one morph fill
  PutU8(rest, 0x00);  // solid
  PutColor(rest, rgba0, true);
  PutColor(rest, rgba1, true);
  PutU8(rest, 0);  // no line styles
  RectOutline(rest, a, 1, 1);
  const std::size_t endOffset = rest.size();
  RectOutline(rest, b, 0, -1);
  PutU32(body, endOffset);
  Append(body, rest);
  Tag(46, body);
}

void TSwfWriter::MovePlace(int depth, int tx, int ty) {
  Bytes body{kPlaceMove | kPlaceHasMatrix};
  PutU16(body, CheckU16(depth, "depth"));
  PutMatrix(body, false, 0, 0, tx, ty);
  Tag(26, body);
}

void TSwfWriter::PlaceObjectWithCxform(int depth, int id, int tx, int ty, int rMul, int gMul,
                                       int bMul, int aMul, int rAdd, int gAdd, int bAdd, int aAdd) {
  Bytes body{kPlaceHasCharacter | kPlaceHasMatrix | kPlaceHasCxform};
  PutU16(body, CheckU16(depth, "depth"));
  PutU16(body, CheckU16(id, "character id"));
  PutMatrix(body, false, 0, 0, tx, ty);
  bool hasMul = rMul != 256 || gMul != 256 || bMul != 256 || aMul != 256;
  bool hasAdd = rAdd != 0 || gAdd != 0 || bAdd != 0 || aAdd != 0;
  int bits = 0;
  if (hasMul) bits = std::max(bits, SignedBits({rMul, gMul, bMul, aMul}));
  if (hasAdd) bits = std::max(bits, SignedBits({rAdd, gAdd, bAdd, aAdd}));
  CheckBitCount(bits, 4, "colour transform term");
  TBitWriter w(body);
  w.Put(hasAdd, 1);
  w.Put(hasMul, 1);
  w.Put(bits, 4);
  if (hasMul) {
    for (int v : {rMul, gMul, bMul, aMul}) w.PutSigned(v, bits);
  }
  if (hasAdd) {
    for (int v : {rAdd, gAdd, bAdd, aAdd}) w.PutSigned(v, bits);
  }
  w.Align();
  Tag(26, body);
}

void TSwfWriter::RemoveObject(int depth) {
  Bytes body;
  PutU16(body, CheckU16(depth, "depth"));
  Tag(28, body);
}

void TSwfWriter::ShowFrame() { Tag(1, {}); }

void TSwfWriter::FrameLabel(const std::string& label) {
  Bytes body;
  PutString(body, label);
  Tag(43, body);
}

void TSwfWriter::DoAction(const std::vector<std::uint8_t>& actions) {
  Bytes body = actions;
  body.push_back(0);
  Tag(12, body);
}

void TSwfWriter::BeginSprite(int id, int frameCount) {
  Bytes header;
  PutU16(header, CheckU16(id, "character id"));
  PutU16(header, CheckU16(frameCount, "sprite frame count"));
  timelines_.push_back(std::move(header));
}

void TSwfWriter::EndSprite() {
  if (timelines_.size() < 2) throw std::logic_error("EndSprite without BeginSprite");
  Bytes sprite = std::move(timelines_.back());
  timelines_.pop_back();
  PutU16(sprite, 0);  // End tag
  Tag(39, sprite);
}

void TSwfWriter::DefineButton(int id, int shapeId,
                              const std::vector<std::uint8_t>& releaseActions) {
  Bytes body;
  PutU16(body, CheckU16(id, "character id"));
  PutU8(body, 0);  // not a menu button
  Bytes records;
  PutU8(records, 0x0F);  // up, over, down and hit states
  PutU16(records, CheckU16(shapeId, "character id"));
  PutU16(records, 1);                     // depth
  PutMatrix(records, false, 0, 0, 0, 0);  // in place
  PutU8(records, 0);                      // a colour transform that changes nothing
  PutU8(records, 0);                      // end of the records
  // From the offset field itself to the first condition.
  PutU16(body, static_cast<std::uint32_t>(2 + records.size()));
  Append(body, records);
  PutU16(body, 0);       // the last (and only) condition
  PutU16(body, 0x0008);  // released over the button
  Append(body, releaseActions);
  PutU8(body, 0);  // ActionEnd
  Tag(34, body);
}

void TSwfWriter::DefineText(int id, int x, int y, int w, int h, const std::string& text, int height,
                            std::uint32_t rgba) {
  Bytes body;
  PutU16(body, CheckU16(id, "character id"));
  PutRect(body, x, x + w, y, y + h);
  PutU8(body, 0x80 | 0x08 | 0x04 | 0x01);  // text, read only, text colour, font
  PutU8(body, 0x10);                       // not selectable
  PutU16(body, 1);                         // font id: a device font
  PutU16(body, static_cast<std::uint32_t>(CheckU16(height, "text height")));
  PutColor(body, rgba, true);
  PutString(body, "");  // no variable
  PutString(body, text);
  Tag(37, body);
}

void TSwfWriter::DefineBoxFont(int id, const std::string& name, int glyphs) {
  if (glyphs < 1 || glyphs > 255) throw std::invalid_argument("box font of 1..255 glyphs");
  // Each glyph: a box 600 wide and 800 high standing on the base line (EM square 1024), and
  // glyph i also has a notch of i x 50 units cut from its top, so glyphs differ.
  std::vector<Bytes> shapes;
  for (int i = 0; i < glyphs; ++i) {
    Bytes shape;
    TShapeRecords records(shape, 1, 0);
    records.MoveTo(0, -800 + i * 50, -1, 1, -1);
    records.LineBy(600, 0);
    records.LineBy(0, 800 - i * 50);
    records.LineBy(-600, 0);
    records.LineBy(0, -(800 - i * 50));
    records.End();
    shapes.push_back(std::move(shape));
  }
  Bytes body;
  PutU16(body, CheckU16(id, "character id"));
  PutU8(body, 0);  // narrow offsets and codes, no layout
  PutU8(body, 0);  // language
  if (name.size() > 255) throw std::invalid_argument("font name longer than 255 bytes");
  PutU8(body, static_cast<int>(name.size()));
  body.insert(body.end(), name.begin(), name.end());
  PutU16(body, static_cast<std::uint32_t>(glyphs));
  // Offsets from the start of the offset table: the table, the code-table offset, the glyphs.
  std::size_t at = 2 * static_cast<std::size_t>(glyphs) + 2;
  for (const Bytes& shape : shapes) {
    PutU16(body, CheckU16(static_cast<int>(at), "glyph offset"));
    at += shape.size();
  }
  PutU16(body, CheckU16(static_cast<int>(at), "code table offset"));
  for (const Bytes& shape : shapes) Append(body, shape);
  for (int i = 0; i < glyphs; ++i) PutU8(body, 'A' + i);
  Tag(48, body);
}

void TSwfWriter::DefineStaticText(int id, int fontId, int height, std::uint32_t rgba, int x, int y,
                                  const std::vector<int>& glyphs, int advance) {
  Bytes body;
  PutU16(body, CheckU16(id, "character id"));
  PutRect(body, x, x + advance * static_cast<int>(glyphs.size()), y - height, y);
  PutMatrix(body, false, 0, 0, 0, 0);
  const int glyphBits = 8, advanceBits = CheckBitCount(SignedBits(advance), 8, "advance");
  PutU8(body, glyphBits);
  PutU8(body, advanceBits);
  PutU8(body, 0x80 | 0x08 | 0x04 | 0x02 | 0x01);  // font, colour, y and x offsets
  PutU16(body, CheckU16(fontId, "font id"));
  PutColor(body, rgba, true);
  PutU16(body,
         static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(x))));
  PutU16(body,
         static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(y))));
  PutU16(body, static_cast<std::uint32_t>(CheckU16(height, "text height")));
  if (glyphs.size() > 255) throw std::invalid_argument("more than 255 glyphs in one run");
  PutU8(body, static_cast<int>(glyphs.size()));
  {
    TBitWriter bits(body);
    for (int g : glyphs) {
      bits.Put(static_cast<std::uint64_t>(CheckU16(g, "glyph index")) & 0xFF, glyphBits);
      bits.PutSigned(advance, advanceBits);
    }
  }
  PutU8(body, 0);  // end of the records
  Tag(33, body);
}

void TSwfWriter::RawTag(int code, const std::vector<std::uint8_t>& body) { Tag(code, body); }

std::vector<std::uint8_t> TSwfWriter::Finish(bool compressed, int frameCountOverride) const {
  if (timelines_.size() != 1) throw std::logic_error("SWF finished inside a sprite");
  int frames = frameCountOverride >= 0 ? frameCountOverride : frames_;
  Bytes body;
  PutRect(body, 0, width_, 0, height_);
  PutU16(body, rate_);
  PutU16(body, CheckU16(frames, "frame count"));
  Append(body, timelines_.front());
  PutU16(body, 0);  // End tag

  Bytes out{static_cast<std::uint8_t>(compressed ? 'C' : 'F'), 'W', 'S',
            static_cast<std::uint8_t>(version_)};
  PutU32(out, 8 + static_cast<std::uint64_t>(body.size()));
  if (!compressed) {
    Append(out, body);
    return out;
  }
  uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
  out.resize(8 + packedSize);
  if (compress2(out.data() + 8, &packedSize, body.data(), static_cast<uLong>(body.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the SWF body");
  }
  out.resize(8 + packedSize);
  return out;
}

std::vector<std::uint8_t> ActPlay() { return {0x06}; }
std::vector<std::uint8_t> ActStop() { return {0x07}; }
std::vector<std::uint8_t> ActNextFrame() { return {0x04}; }
std::vector<std::uint8_t> ActPrevFrame() { return {0x05}; }

std::vector<std::uint8_t> ActGotoFrame(int frame) {
  Bytes data;
  PutU16(data, CheckU16(frame, "frame index"));
  return ActionRecord(0x81, data);
}

std::vector<std::uint8_t> ActGotoLabel(const std::string& label) {
  return StringRecord(0x8C, label);
}

std::vector<std::uint8_t> ActGetUrl(const std::string& url, const std::string& target) {
  Bytes data;
  PutString(data, url);
  PutString(data, target);
  return ActionRecord(0x83, data);
}

std::vector<std::uint8_t> ActSetTarget(const std::string& target) {
  return StringRecord(0x8B, target);
}

std::vector<std::uint8_t> ActPushString(const std::string& s) {
  Bytes data{0};
  PutString(data, s);
  return ActionRecord(0x96, data);
}

std::vector<std::uint8_t> ActPushNumber(double d) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
  Bytes data{6};
  PutU32(data, bits >> 32);
  PutU32(data, bits & 0xFFFFFFFFull);
  return ActionRecord(0x96, data);
}

std::vector<std::uint8_t> ActJump(std::int16_t offset) { return BranchRecord(0x99, offset); }
std::vector<std::uint8_t> ActIf(std::int16_t offset) { return BranchRecord(0x9D, offset); }

std::vector<std::uint8_t> ActSimple(std::uint8_t code) {
  if (code >= 0x80) throw std::invalid_argument("action with data passed as a simple action");
  return {code};
}

std::vector<std::uint8_t> Actions(std::initializer_list<std::vector<std::uint8_t>> parts) {
  Bytes out;
  for (const Bytes& p : parts) Append(out, p);
  return out;
}

}  // namespace remont::tools
