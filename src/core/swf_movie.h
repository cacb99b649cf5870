#pragma once
// A Flash movie (SWF, versions 3 to 8, plain or zlib-compressed) read into memory: its header,
// the characters it defines (shapes with their fills and edges as closed paths, bitmaps,
// sprites, buttons, texts) and the timelines of control tags (placing and removing objects,
// labels, actions) frame by frame. Nothing here draws; the widget layer paints what the
// player (swf_player.h) says is on the stage.
//
// A movie is input written by someone else: sizes, counts and lengths are bounded
// (kMaxMovieBytes of data after decompression, kMaxTags tags, kMaxFrames frames a timeline,
// kMaxPathEdges edges a shape); what lies beyond a bound is left out, and a movie that cannot
// be read at all gives an error text instead of a movie.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

inline constexpr std::size_t kMaxMovieBytes = 64u << 20;
inline constexpr std::size_t kMaxTags = 200000;
inline constexpr std::size_t kMaxFrames = 100000;
inline constexpr std::size_t kMaxPathEdges = 200000;
// The decoded pixels of all of a movie's lossless bitmaps and alpha channels together.
inline constexpr std::size_t kMaxBitmapBytes = 256u << 20;

struct TSwfColor {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const TSwfColor&) const = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty, in twips (1/20 pixel).
struct TSwfMatrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // This matrix applied after inner: the result maps as inner first, then this.
  TSwfMatrix Times(const TSwfMatrix& inner) const;
};

// Colour transform: each channel times its multiplier, plus its addition (0..255 scale).
struct TSwfCxform {
  double mr = 1, mg = 1, mb = 1, ma = 1;
  double ar = 0, ag = 0, ab = 0, aa = 0;
  // This transform applied after inner.
  TSwfCxform Times(const TSwfCxform& inner) const;
  TSwfColor Apply(TSwfColor c) const;
};

struct TSwfRect {
  int xMin = 0, xMax = 0, yMin = 0, yMax = 0;
};

struct TSwfGradientStop {
  std::uint8_t ratio = 0;
  TSwfColor color;
};

struct TSwfFill {
  enum class Kind { Solid, Linear, Radial, Focal, Bitmap };
  Kind kind = Kind::Solid;
  TSwfColor color;
  TSwfMatrix matrix;  // gradient square (-16384..16384) or bitmap pixels (in twips) to shape
  std::vector<TSwfGradientStop> stops;
  double focal = 0;
  int bitmapId = 0;
  bool repeat = true;  // bitmap fills: repeated (else clipped)
  bool smooth = true;  // bitmap fills: smoothed
};

struct TSwfLineStyle {
  int width = 20;  // twips
  TSwfColor color;
};

struct TSwfPathCommand {
  enum class Op { Move, Line, Curve };
  Op op = Op::Move;
  double x = 0, y = 0;    // the end point
  double cx = 0, cy = 0;  // the control point of a curve
};

// A closed area in one fill (fill >= 0) or a stroke in one line style (line >= 0).
struct TSwfPath {
  int fill = -1;
  int line = -1;
  std::vector<TSwfPathCommand> commands;
};

struct TSwfShape {
  TSwfRect bounds;
  std::vector<TSwfFill> fills;
  std::vector<TSwfLineStyle> lines;
  std::vector<TSwfPath> paths;  // fills first, then strokes, in the order the shape drew them
};

// An edge of a shape: from x0,y0 to x1,y1 (through cx,cy when curved), with the fills on its
// left (fill0) and right (fill1) and its line style, 1-based indices of the shape's styles (0
// for none).
struct TSwfEdge {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, cx = 0, cy = 0;
  bool curve = false;
  int fill0 = 0, fill1 = 0, line = 0;
};

// A morph shape: styles and edges at its start and at its end; what a ratio between shows is
// every style and edge in between.
struct TSwfMorph {
  std::vector<std::pair<TSwfFill, TSwfFill>> fills;
  std::vector<std::pair<TSwfLineStyle, TSwfLineStyle>> lines;
  std::vector<TSwfEdge> start, end;
  // The shape at ratio (0 the start, 65535 the end).
  TSwfShape At(int ratio) const;
};

struct TSwfBitmap {
  // JPEG bytes (tables already joined) for the widget layer to decode; or, for lossless
  // bitmaps, the pixels as premultiplied ARGB32 words row by row.
  std::string jpeg;
  std::vector<std::uint8_t> alpha;  // JPEG with alpha: one byte a pixel, when given
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};

struct TSwfPlace {
  int depth = 0;
  bool move = false;  // changes what is at depth (its matrix, colours, ratio)
  std::optional<int> characterId;
  std::optional<TSwfMatrix> matrix;
  std::optional<TSwfCxform> cxform;
  std::optional<int> ratio;
  std::optional<std::string> name;
  std::optional<int> clipDepth;
};

struct TSwfControl {
  enum class Kind { Place, Remove, Action };
  Kind kind = Kind::Place;
  TSwfPlace place;                    // Place
  int depth = 0;                      // Remove
  std::vector<std::uint8_t> actions;  // Action: the action records
};

struct TSwfFrame {
  std::vector<TSwfControl> controls;
  std::string label;
};

struct TSwfTimeline {
  std::vector<TSwfFrame> frames;
  // The frame of a label (labels compared without regard to case by the player).
  std::map<std::string, int> labels;
};

struct TSwfButtonRecord {
  bool up = false, over = false, down = false, hit = false;
  int characterId = 0;
  int depth = 0;
  TSwfMatrix matrix;
  TSwfCxform cxform;
};

struct TSwfButton {
  std::vector<TSwfButtonRecord> records;
  // Actions run on release inside (DefineButton, and DefineButton2's release conditions).
  std::vector<std::uint8_t> releaseActions;
};

struct TSwfTextRecord {
  std::string text;  // the text of an edit field (UTF-8), drawn in a device font
  // The glyphs of a static text: the glyph's index in the font and the advance after it (twips).
  std::vector<std::pair<int, int>> glyphs;
  int fontId = 0;
  int height = 240;  // twips
  TSwfColor color;
  double x = 0, y = 0;
};

struct TSwfText {
  TSwfRect bounds;
  TSwfMatrix matrix;
  std::vector<TSwfTextRecord> records;
};

// An embedded font: its glyphs' outlines in units of its EM square.
struct TSwfFont {
  std::string name;
  double emSize = 1024;  // 20480 for DefineFont3
  std::vector<TSwfShape> glyphs;
  std::vector<std::uint16_t> codes;
};

struct TSwfCharacter {
  enum class Kind { Shape, Bitmap, Sprite, Button, Text, Font, Morph };
  Kind kind = Kind::Shape;
  std::shared_ptr<const TSwfShape> shape;
  std::shared_ptr<const TSwfBitmap> bitmap;
  std::shared_ptr<const TSwfTimeline> sprite;
  std::shared_ptr<const TSwfButton> button;
  std::shared_ptr<const TSwfText> text;
  std::shared_ptr<const TSwfFont> font;
  std::shared_ptr<const TSwfMorph> morph;
};

struct TSwfMovie {
  int version = 0;
  TSwfRect frame;  // twips
  double frameRate = 12;
  int frameCount = 0;  // as the header says
  TSwfColor background{255, 255, 255, 255};
  std::map<int, TSwfCharacter> characters;
  TSwfTimeline root;
  // What was left out of a movie that could still be read (an unknown compression of a
  // bitmap, a bound reached), for the messages of a tool; empty for a clean movie.
  std::vector<std::string> warnings;
};

// Reads a movie from its bytes; on failure (not a movie, an unknown version or compression,
// a cut header) returns nothing and sets *error (English, for the program's messages).
std::unique_ptr<TSwfMovie> ReadSwf(std::string_view bytes, std::string* error);

}  // namespace remont::core
