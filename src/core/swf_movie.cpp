/*
 * Parses a Flash movie into a TSwfMovie of characters and timelines, and builds drawable paths
 * from its outlines. ReadSwf checks the signature, inflates a compressed body with zlib, reads the
 * header and hands the tag stream to TReader. TReader dispatches each tag by code to a reader that
 * either stores a character under its id or adds a control to the frame being collected. All byte
 * and bit fields go through TBits, which returns zeros past the end and sets a failed flag that
 * the readers check in order to stop. Shape records become edges, which AppendPaths groups by
 * style into fill paths and strokes; morph shapes keep their raw edges until TSwfMorph::At blends
 * them. Limits on tags, frames, edges and bitmap bytes turn oversized input into warnings instead
 * of errors.
 */
#include "core/swf_movie.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace remont::core {

// The result applies inner first, then this matrix, with x' = a*x + c*y + tx and y' = b*x + d*y +
// ty; the products follow from substituting inner's output into these.
TSwfMatrix TSwfMatrix::Times(const TSwfMatrix& inner) const {
  TSwfMatrix m;
  m.a = a * inner.a + c * inner.b;
  m.b = b * inner.a + d * inner.b;
  m.c = a * inner.c + c * inner.d;
  m.d = b * inner.c + d * inner.d;
  m.tx = a * inner.tx + c * inner.ty + tx;
  m.ty = b * inner.tx + d * inner.ty + ty;
  return m;
}

// Composes colour transforms with inner applied first. The multipliers multiply, and inner's
// addends are scaled by this multiplier before this addend is added. So Apply of the result equals
// this Apply after inner's, apart from rounding between the steps.
TSwfCxform TSwfCxform::Times(const TSwfCxform& inner) const {
  TSwfCxform t;
  t.mr = mr * inner.mr;
  t.mg = mg * inner.mg;
  t.mb = mb * inner.mb;
  t.ma = ma * inner.ma;
  t.ar = mr * inner.ar + ar;
  t.ag = mg * inner.ag + ag;
  t.ab = mb * inner.ab + ab;
  t.aa = ma * inner.aa + aa;
  return t;
}

TSwfColor TSwfCxform::Apply(TSwfColor c) const {
  // Each channel is rounded and clamped to 0..255: a value of 200 with multiplier 1.5 and addend 0
  // gives 300, which is stored as 255.
  auto channel = [](double value, double mul, double add) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value * mul + add), 0L, 255L));
  };
  return {channel(c.r, mr, ar), channel(c.g, mg, ag), channel(c.b, mb, ab), channel(c.a, ma, aa)};
}

namespace {

// Reads the little-endian bytes and bit fields of a tag body; reading past the end gives
// zeros and marks the reader failed, so damaged bodies end their parse without touching memory
// beyond them.
class TBits {
 public:
  explicit TBits(std::string_view data) : data_(data) {}
  bool Failed() const { return failed_; }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  std::string_view Rest() const { return data_.substr(std::min(pos_, data_.size())); }
  // Skip aligns first, so after a partial bit field the count starts at the next whole byte.
  // Skipping too far leaves the reader at the end and failed.
  void Skip(std::size_t n) {
    Align();
    if (n > Remaining()) {
      failed_ = true;
      pos_ = data_.size();
    } else {
      pos_ += n;
    }
  }
  // Moves to the next whole byte after a bit field.
  void Align() {
    if (bit_ == 0) return;
    bit_ = 0;
    ++pos_;
  }

  // Bits are taken most significant first: UB(3) on byte 0xA0 gives 5 (bits 1, 0, 1) and leaves
  // bit_ at 3. Running out of data returns 0, not the bits gathered so far.
  std::uint32_t UB(int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      if (pos_ >= data_.size()) {
        failed_ = true;
        return 0;
      }
      const int bit = (static_cast<unsigned char>(data_[pos_]) >> (7 - bit_)) & 1;
      v = (v << 1) | static_cast<std::uint32_t>(bit);
      if (++bit_ == 8) {
        bit_ = 0;
        ++pos_;
      }
    }
    return v;
  }
  std::int32_t SB(int n) {
    if (n == 0) return 0;
    const std::uint32_t v = UB(n);
    // Sign-extends an n-bit value: UB(4) of binary 1110 is 14, and because bit 3 is set, SB(4)
    // gives -2. With n of 32 there is nothing to extend, and n of 0 reads no bits.
    if (n < 32 && (v & (1u << (n - 1)))) return static_cast<std::int32_t>(v | (~0u << n));
    return static_cast<std::int32_t>(v);
  }
  // A 16.16 fixed-point value: raw 65536 gives 1.0, and raw -32768 gives -0.5.
  double FB(int n) { return SB(n) / 65536.0; }

  std::uint8_t U8() {
    Align();
    if (pos_ >= data_.size()) {
      failed_ = true;
      return 0;
    }
    return static_cast<std::uint8_t>(data_[pos_++]);
  }
  // Low byte first; each byte read in its own statement, in order.
  std::uint16_t U16() {
    const std::uint16_t low = U8();
    const std::uint16_t high = U8();
    return static_cast<std::uint16_t>(low | (high << 8));
  }
  std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
  std::uint32_t U32() {
    const std::uint32_t low = U16();
    const std::uint32_t high = U16();
    return low | (high << 16);
  }
  // An 8.8 fixed-point value: raw 3072 (0x0C00) gives 12.0.
  double Fixed8() { return S16() / 256.0; }
  std::string String() {
    Align();
    std::string s;
    while (pos_ < data_.size() && data_[pos_] != '\0') s += data_[pos_++];
    if (pos_ < data_.size())
      ++pos_;
    else
      failed_ = true;
    return s;
  }
  // Braced lists evaluate left to right, so the channels are read in order; Rgb sets alpha to 255.
  TSwfColor Rgb() { return {U8(), U8(), U8(), 255}; }
  TSwfColor Rgba() { return {U8(), U8(), U8(), U8()}; }
  TSwfRect Rect() {
    Align();
    // All four fields share one 5-bit width: with n of 15, four 15-bit signed values follow, and
    // the reader then aligns to the next byte.
    const int n = static_cast<int>(UB(5));
    TSwfRect r;
    r.xMin = SB(n);
    r.xMax = SB(n);
    r.yMin = SB(n);
    r.yMax = SB(n);
    Align();
    return r;
  }
  TSwfMatrix Matrix() {
    Align();
    TSwfMatrix m;
    // The scale and rotate pairs are optional, each with its own width, and keep TSwfMatrix's
    // defaults when left out. The translation width is read every time and may be 0, which gives
    // tx and ty of 0.
    if (UB(1)) {
      const int n = static_cast<int>(UB(5));
      m.a = FB(n);
      m.d = FB(n);
    }
    if (UB(1)) {
      const int n = static_cast<int>(UB(5));
      m.b = FB(n);
      m.c = FB(n);
    }
    const int n = static_cast<int>(UB(5));
    m.tx = SB(n);
    m.ty = SB(n);
    Align();
    return m;
  }
  TSwfCxform Cxform(bool withAlpha) {
    Align();
    TSwfCxform t;
    // The add flag comes before the multiply flag, and both share the 4-bit width n. Multipliers
    // are 8.8 values, so 256 gives 1.0, while addends are kept as read. Alpha terms are read only
    // with withAlpha.
    const bool add = UB(1), mult = UB(1);
    const int n = static_cast<int>(UB(4));
    if (mult) {
      t.mr = SB(n) / 256.0;
      t.mg = SB(n) / 256.0;
      t.mb = SB(n) / 256.0;
      if (withAlpha) t.ma = SB(n) / 256.0;
    }
    if (add) {
      t.ar = SB(n);
      t.ag = SB(n);
      t.ab = SB(n);
      if (withAlpha) t.aa = SB(n);
    }
    Align();
    return t;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  int bit_ = 0;
  bool failed_ = false;
};

// zlib data inflated, at most limit bytes; nothing when it is damaged or larger.
std::optional<std::string> Inflate(std::string_view data, std::size_t limit) {
  // The whole input is given at once and drained in 64 KB chunks; avail_in is a 32-bit count, so
  // input beyond that is not fed.
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), 0xFFFFFFFFu));
  char buffer[65536];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(buffer, sizeof buffer - z.avail_out);
    // The size is checked after each chunk, so at most one chunk beyond limit is held before
    // giving up.
    if (out.size() > limit) {
      status = Z_DATA_ERROR;
      break;
    }
    if (z.avail_in == 0 && z.avail_out != 0 && status == Z_OK) break;  // input cut short
  }
  inflateEnd(&z);
  // A stream that ended properly is accepted. So is one whose input ran out mid-stream, if it
  // yielded any bytes, so a cut compressed movie still gives what there is. Empty output from such
  // a stream, or any zlib error, gives nothing.
  if (status != Z_STREAM_END && !(status == Z_OK && !out.empty())) return std::nullopt;
  return out;
}

using TEdge = TSwfEdge;

// Joins the edges that border one fill into closed paths: edges with the fill on their right
// go as drawn, those with it on their left reversed; each path follows the edge that starts
// where the last one ended.
std::vector<TSwfPath> FillPaths(const std::vector<TEdge>& edges, int fill) {
  // Every segment is oriented so the fill lies on the same side, and joining each end to the next
  // start then goes round the filled area. An edge with this fill on both sides yields two
  // opposite segments.
  struct TSeg {
    double x0, y0, x1, y1, cx, cy;
    bool curve;
  };
  std::vector<TSeg> segs;
  for (const TEdge& e : edges) {
    if (e.fill1 == fill) segs.push_back({e.x0, e.y0, e.x1, e.y1, e.cx, e.cy, e.curve});
    if (e.fill0 == fill) segs.push_back({e.x1, e.y1, e.x0, e.y0, e.cx, e.cy, e.curve});
  }
  // Endpoints are matched by coordinates rounded to whole units and packed into one key, x in the
  // high half and y in the low 32 bits, so 0.4 and -0.4 meet at 0.
  auto key = [](double x, double y) {
    return (static_cast<std::int64_t>(std::llround(x)) << 32) ^
           (static_cast<std::int64_t>(std::llround(y)) & 0xFFFFFFFF);
  };
  std::multimap<std::int64_t, std::size_t> starts;
  for (std::size_t i = 0; i < segs.size(); ++i) starts.emplace(key(segs[i].x0, segs[i].y0), i);
  std::vector<bool> used(segs.size(), false);
  std::vector<TSwfPath> paths;
  // Each unused segment starts a new path. The walk takes the first unused segment that the
  // multimap holds for the current end point, and stops when none is left, whether or not it came
  // back to its start.
  for (std::size_t first = 0; first < segs.size(); ++first) {
    if (used[first]) continue;
    // Out of the lookup too: used entries left in it would be stepped over again and again.
    auto range = starts.equal_range(key(segs[first].x0, segs[first].y0));
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == first) {
        starts.erase(it);
        break;
      }
    TSwfPath path;
    // Path styles are 0-based, so the shape's fill 1 becomes path.fill 0; the same holds for line
    // styles below.
    path.fill = fill - 1;
    path.commands.push_back({TSwfPathCommand::Op::Move, segs[first].x0, segs[first].y0});
    std::size_t at = first;
    while (true) {
      used[at] = true;
      const TSeg& s = segs[at];
      path.commands.push_back({s.curve ? TSwfPathCommand::Op::Curve : TSwfPathCommand::Op::Line,
                               s.x1, s.y1, s.cx, s.cy});
      std::optional<std::size_t> next;
      auto range = starts.equal_range(key(s.x1, s.y1));
      for (auto it = range.first; it != range.second; ++it)
        if (!used[it->second]) {
          next = it->second;
          starts.erase(it);
          break;
        }
      if (!next) break;
      at = *next;
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

// The strokes of one line style: its edges in the order drawn, a new start where they break.
TSwfPath LinePath(const std::vector<TEdge>& edges, int line) {
  TSwfPath path;
  path.line = line - 1;
  double x = NAN, y = NAN;
  for (const TEdge& e : edges) {
    if (e.line != line) continue;
    // A Move is added only where an edge does not start at the previous edge's end. Because NAN
    // compares unequal to every value, the first edge of the style gets one.
    if (e.x0 != x || e.y0 != y) path.commands.push_back({TSwfPathCommand::Op::Move, e.x0, e.y0});
    path.commands.push_back(
        {e.curve ? TSwfPathCommand::Op::Curve : TSwfPathCommand::Op::Line, e.x1, e.y1, e.cx, e.cy});
    x = e.x1;
    y = e.y1;
  }
  return path;
}

// The closed fill paths of the fills fillFrom..fillTo and the strokes of the line styles
// lineFrom..lineTo (1-based, inclusive), appended to out: each edge goes to the fills and line
// style it names in one pass, so a shape of many styles costs no more than one of few.
void AppendPaths(const std::vector<TEdge>& edges, int fillFrom, int fillTo, int lineFrom,
                 int lineTo, std::vector<TSwfPath>& out) {
  // An edge goes into the groups of both fills it borders and into its line's group. std::map
  // keeps the groups in rising style order, so paths come out fills first, each by index.
  std::map<int, std::vector<TEdge>> byFill, byLine;
  for (const TEdge& e : edges) {
    if (e.fill0 >= fillFrom && e.fill0 <= fillTo) byFill[e.fill0].push_back(e);
    // An edge with the same fill on both sides goes into that group once; FillPaths then makes
    // both directions of it.
    if (e.fill1 >= fillFrom && e.fill1 <= fillTo && e.fill1 != e.fill0)
      byFill[e.fill1].push_back(e);
    if (e.line >= lineFrom && e.line <= lineTo) byLine[e.line].push_back(e);
  }
  for (auto& [fill, own] : byFill)
    for (TSwfPath& p : FillPaths(own, fill)) out.push_back(std::move(p));
  // Only line styles that have edges get a stroke path.
  for (auto& [line, own] : byLine) {
    TSwfPath p = LinePath(own, line);
    if (!p.commands.empty()) out.push_back(std::move(p));
  }
}

// Holds the movie being filled, plus the state shared by the root and every nested sprite: the
// last JPEG tables, the tag count checked against kMaxTags, and the bitmap bytes taken from
// kMaxBitmapBytes.
class TReader {
 public:
  explicit TReader(TSwfMovie& movie) : movie_(movie) {}

  // Reads the tags of a timeline (the movie's, or a sprite's at the given depth of nesting).
  void Tags(TBits& bits, TSwfTimeline& timeline, int depth) {
    // frame collects controls until a tag of code 1 closes it.
    TSwfFrame frame;
    while (bits.Remaining() >= 2) {
      if (++tags_ > kMaxTags) {
        movie_.warnings.push_back("too many tags: the rest is left out");
        break;
      }
      // The header holds the code in its upper 10 bits and the length in its low 6; a length of 63
      // means a 32-bit length follows. Worked: header 0x0043 is code 1 with length 3.
      const std::uint16_t header = bits.U16();
      const int code = header >> 6;
      std::size_t length = header & 0x3F;
      if (length == 0x3F) length = bits.U32();
      if (bits.Failed()) break;
      if (length > bits.Remaining()) length = bits.Remaining();  // a cut movie: what there is
      // Each tag is read through its own TBits limited to its length, so a damaged body cannot
      // reach into the next tag. The outer reader then skips the full length, however much the tag
      // reader used.
      TBits body(bits.Rest().substr(0, length));
      bits.Skip(length);
      // Code 0 ends the timeline, and its body is ignored.
      if (code == 0) break;
      Tag(code, body, timeline, frame, depth);
      if (code == 1) {
        // The frame limit is checked before adding; returning also drops any controls collected
        // after it.
        if (timeline.frames.size() >= kMaxFrames) {
          movie_.warnings.push_back("too many frames: the rest is left out");
          return;
        }
        timeline.frames.push_back(std::move(frame));
        frame = TSwfFrame();
      }
    }
    // Controls after the last frame shown belong to a frame of their own.
    if (!frame.controls.empty() || !frame.label.empty())
      timeline.frames.push_back(std::move(frame));
  }

 private:
  // Codes 2, 22, 32 and 83 are shapes of versions 1 to 4; 46 and 84 are morphs 1 and 2; 10, 48 and
  // 75 are fonts 1 to 3. The other pairs pass their variant as a flag.
  void Tag(int code, TBits& b, TSwfTimeline& timeline, TSwfFrame& frame, int depth) {
    switch (code) {
      case 2:
      case 22:
      case 32:
      case 83:
        Shape(b, code == 2 ? 1 : code == 22 ? 2 : code == 32 ? 3 : 4);
        break;
      case 4: {
        TSwfControl c;
        c.place.characterId = b.U16();
        c.place.depth = b.U16();
        c.place.matrix = b.Matrix();
        // The colour transform of code 4 is optional and is read only when bytes remain after the
        // matrix.
        if (b.Remaining() > 0) c.place.cxform = b.Cxform(false);
        frame.controls.push_back(std::move(c));
        break;
      }
      case 26:
      case 70:
        Place(b, code == 70, frame);
        break;
      case 5:
      case 28: {
        TSwfControl c;
        c.kind = TSwfControl::Kind::Remove;
        // Code 5 carries a character id before the depth, which is read and dropped; code 28 has
        // only the depth.
        if (code == 5) b.U16();
        c.depth = b.U16();
        frame.controls.push_back(std::move(c));
        break;
      }
      case 9:
        movie_.background = b.Rgb();
        break;
      case 12:
      case 59: {
        TSwfControl c;
        c.kind = TSwfControl::Kind::Action;
        if (code == 59) b.U16();  // the sprite the actions initialise: run with the frame
        const std::string_view rest = b.Rest();
        // The action bytes are kept undecoded, from after the optional id to the end of the body.
        c.actions.assign(rest.begin(), rest.end());
        frame.controls.push_back(std::move(c));
        break;
      }
      case 43: {
        // Labels are stored lower-cased byte by byte with std::tolower, mapped to the index this
        // frame will get when code 1 closes it.
        frame.label = b.String();
        if (!frame.label.empty()) {
          std::string low = frame.label;
          for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
          timeline.labels.emplace(low, static_cast<int>(timeline.frames.size()));
        }
        break;
      }
      case 39:
        // Sprite tags are read only at nesting depths below 8, which bounds the recursion through
        // Tags; deeper ones are dropped.
        if (depth < 8) Sprite(b, depth);
        break;
      case 8:
        // Only the latest tables are kept, and code 6 images read later put them in front of their
        // own data.
        jpegTables_ = std::string(b.Rest());
        break;
      case 6:
      case 21:
      case 35:
        Jpeg(b, code);
        break;
      case 20:
      case 36:
        Lossless(b, code == 36);
        break;
      case 7:
      case 34:
        Button(b, code == 34);
        break;
      case 37:
        EditText(b);
        break;
      case 10:
        Font(b, 1);
        break;
      case 48:
      case 75:
        Font(b, code == 48 ? 2 : 3);
        break;
      case 11:
      case 33:
        Text(b, code == 33);
        break;
      case 46:
      case 84:
        Morph(b, code == 46 ? 1 : 2);
        break;
      default:
        break;  // unknown or not drawn: skipped by its length
    }
  }

  // Code 70 has a second flag byte. The fields follow in the fixed order of the flag bits, so each
  // present field must be read even when only a later one is kept. Bit 0x01 of the first byte sets
  // move.
  void Place(TBits& b, bool three, TSwfFrame& frame) {
    TSwfControl c;
    const std::uint8_t flags = b.U8();
    const std::uint8_t flags2 = three ? b.U8() : 0;
    c.place.depth = b.U16();
    c.place.move = flags & 0x01;
    // With the second byte's 0x08, or with its 0x10 together with a character id, a name string
    // comes before the id and is skipped.
    if (three && ((flags2 & 0x08) || ((flags2 & 0x10) && (flags & 0x02)))) b.String();
    if (flags & 0x02) c.place.characterId = b.U16();
    if (flags & 0x04) c.place.matrix = b.Matrix();
    if (flags & 0x08) c.place.cxform = b.Cxform(true);
    if (flags & 0x10) c.place.ratio = b.U16();
    if (flags & 0x20) c.place.name = b.String();
    if (flags & 0x40) c.place.clipDepth = b.U16();
    // A placement that ran past the end of its body is dropped rather than added half-read.
    if (!b.Failed()) frame.controls.push_back(std::move(c));
  }

  void Sprite(TBits& b, int depth) {
    // The sprite's tags are read from the rest of this body by the same reader, so the tag count
    // and bitmap budget are shared with the movie, while the frame limit applies per timeline.
    const int id = b.U16();
    b.U16();  // the frame count: the frames shown count
    auto sprite = std::make_shared<TSwfTimeline>();
    TBits inner(b.Rest());
    Tags(inner, *sprite, depth + 1);
    TSwfCharacter ch;
    ch.kind = TSwfCharacter::Kind::Sprite;
    ch.sprite = std::move(sprite);
    // Assigning under the id replaces an earlier character with the same id; every character
    // reader below does the same.
    movie_.characters[id] = std::move(ch);
  }

  std::vector<TSwfFill> Fills(TBits& b, int version) {
    std::vector<TSwfFill> fills;
    // A count of 255 means a 16-bit count follows, but only from version 2 on; version 1 takes 255
    // as the count itself.
    std::size_t count = b.U8();
    if (count == 0xFF && version >= 2) count = b.U16();
    for (std::size_t i = 0; i < count && !b.Failed(); ++i) fills.push_back(Fill(b, version));
    return fills;
  }

  TSwfFill Fill(TBits& b, int version) {
    TSwfFill f;
    const int type = b.U8();
    // Solid fills read alpha only from version 3. A gradient has at most 15 stops, since their
    // count is a 4-bit field.
    if (type == 0x00) {
      f.color = version >= 3 ? b.Rgba() : b.Rgb();
    } else if (type == 0x10 || type == 0x12 || type == 0x13) {
      f.kind = type == 0x10   ? TSwfFill::Kind::Linear
               : type == 0x12 ? TSwfFill::Kind::Radial
                              : TSwfFill::Kind::Focal;
      f.matrix = b.Matrix();
      b.UB(4);  // spread and interpolation modes
      const int n = static_cast<int>(b.UB(4));
      for (int i = 0; i < n; ++i) {
        TSwfGradientStop stop;
        stop.ratio = b.U8();
        stop.color = version >= 3 ? b.Rgba() : b.Rgb();
        f.stops.push_back(stop);
      }
      // Only type 0x13 carries the focal value, as 8.8 fixed point.
      if (type == 0x13) f.focal = b.Fixed8();
    } else if (type >= 0x40 && type <= 0x43) {
      f.kind = TSwfFill::Kind::Bitmap;
      f.bitmapId = b.U16();
      f.matrix = b.Matrix();
      // Of the four bitmap types, 0x40 and 0x42 repeat, and 0x40 and 0x41 smooth.
      f.repeat = type == 0x40 || type == 0x42;
      f.smooth = type == 0x40 || type == 0x41;
    } else {
      b.Skip(b.Remaining());  // unknown fill: the styles after it cannot be read
    }
    return f;
  }

  std::vector<TSwfLineStyle> Lines(TBits& b, int version) {
    std::vector<TSwfLineStyle> lines;
    std::size_t count = b.U8();
    // Unlike fill counts, line-style counts take the 16-bit form in every version.
    if (count == 0xFF) count = b.U16();
    for (std::size_t i = 0; i < count && !b.Failed(); ++i) {
      TSwfLineStyle l;
      l.width = b.U16();
      // Version 4 packs two bits of start cap, two of join, a fill flag and 11 more bits into 16
      // bits. Join 2 is followed by a 16-bit value, which is skipped.
      if (version == 4) {
        b.UB(2);  // start cap
        const int join = static_cast<int>(b.UB(2));
        const bool hasFill = b.UB(1);
        b.UB(11);  // scaling, hinting, reserved, no-close, end cap
        if (join == 2) b.U16();
        if (hasFill) {
          const TSwfFill fill = Fill(b, version);
          // A filled stroke is drawn in one colour: a solid fill's colour, or a gradient's first
          // stop. A bitmap fill leaves the default colour.
          l.color = fill.kind == TSwfFill::Kind::Solid || fill.stops.empty() ? fill.color
                                                                             : fill.stops[0].color;
        } else {
          l.color = b.Rgba();
        }
      } else {
        l.color = version >= 3 ? b.Rgba() : b.Rgb();
      }
      lines.push_back(l);
    }
    return lines;
  }

  void Shape(TBits& b, int version) {
    const int id = b.U16();
    auto shape = std::make_shared<TSwfShape>();
    shape->bounds = b.Rect();
    // Version 4 has a second rectangle and a flag byte before the styles; both are skipped.
    if (version == 4) {
      b.Rect();
      b.U8();
    }
    for (TSwfFill& f : Fills(b, version)) shape->fills.push_back(std::move(f));
    for (const TSwfLineStyle& l : Lines(b, version)) shape->lines.push_back(l);
    Records(b, version, *shape);
    TSwfCharacter ch;
    ch.shape = std::move(shape);
    movie_.characters[id] = std::move(ch);
  }

  // The records of a shape whose first styles are read: the bit counts, then style changes and
  // edges, turned into closed fill paths and strokes group by group.
  // With keep, the edges go there as they are, for a morph shape, and no paths are made.
  void Records(TBits& b, int version, TSwfShape& shape, std::vector<TEdge>* keep = nullptr) {
    std::vector<TEdge> edges;
    int fillOffset = 0, lineOffset = 0;
    auto flush = [&] {
      if (keep) {
        keep->insert(keep->end(), edges.begin(), edges.end());
        edges.clear();
        return;
      }
      // The paths of one group of styles, fills first.
      AppendPaths(edges, fillOffset + 1, static_cast<int>(shape.fills.size()), lineOffset + 1,
                  static_cast<int>(shape.lines.size()), shape.paths);
      edges.clear();
    };
    // The first group's index widths come right after the styles, before the first record.
    int fillBits = static_cast<int>(b.UB(4)), lineBits = static_cast<int>(b.UB(4));
    double x = 0, y = 0;
    int fill0 = 0, fill1 = 0, line = 0;
    std::size_t count = 0;
    // Records end at an end record (five zero flag bits), when the reader fails, or after
    // kMaxPathEdges records. The limit counts style changes as well as edges.
    while (!b.Failed() && ++count < kMaxPathEdges) {
      if (b.UB(1) == 0) {
        const int flags = static_cast<int>(b.UB(5));
        if (flags == 0) break;
        // A move sets an absolute pen position, and every edge is relative to the pen.
        if (flags & 0x01) {
          const int n = static_cast<int>(b.UB(5));
          x = b.SB(n);
          y = b.SB(n);
        }
        // Style indexes are 1-based within their group and made shape-wide by Styled: index 2
        // after a group that added 3 fills becomes 5.
        if (flags & 0x02) fill0 = Styled(b.UB(fillBits), fillOffset);
        if (flags & 0x04) fill1 = Styled(b.UB(fillBits), fillOffset);
        if (flags & 0x08) line = Styled(b.UB(lineBits), lineOffset);
        // A new-styles record (version 2 on) closes the current group. Its edges become paths with
        // the old styles before the new styles are appended, and the selected styles reset to
        // none.
        if ((flags & 0x10) && version >= 2) {
          flush();
          fillOffset = static_cast<int>(shape.fills.size());
          lineOffset = static_cast<int>(shape.lines.size());
          for (TSwfFill& f : Fills(b, version)) shape.fills.push_back(std::move(f));
          for (const TSwfLineStyle& l : Lines(b, version)) shape.lines.push_back(l);
          fillBits = static_cast<int>(b.UB(4));
          lineBits = static_cast<int>(b.UB(4));
          fill0 = fill1 = line = 0;
        }
        continue;
      }
      // A straight edge starts at zero length at the pen. The general form sets both ends, the
      // vertical form only y1, and the horizontal form only x1. The stored width is 2 less than
      // the one read.
      TEdge e{x, y, x, y, 0, 0, false, fill0, fill1, line};
      if (b.UB(1)) {
        const int n = static_cast<int>(b.UB(4)) + 2;
        if (b.UB(1)) {
          e.x1 = x + b.SB(n);
          e.y1 = y + b.SB(n);
        } else if (b.UB(1)) {
          e.y1 = y + b.SB(n);
        } else {
          e.x1 = x + b.SB(n);
        }
      } else {
        // A curve's control point is relative to the pen, and its anchor relative to the control
        // point.
        const int n = static_cast<int>(b.UB(4)) + 2;
        e.curve = true;
        e.cx = x + b.SB(n);
        e.cy = y + b.SB(n);
        e.x1 = e.cx + b.SB(n);
        e.y1 = e.cy + b.SB(n);
      }
      x = e.x1;
      y = e.y1;
      edges.push_back(e);
    }
    b.Align();  // what follows the records starts on a whole byte
    flush();
  }

  // A fill of a morph shape: its start and its end.
  std::pair<TSwfFill, TSwfFill> MorphFill(TBits& b) {
    // Start and end share one type, and each field is read as a start value followed by an end
    // value. The stop count is the low 4 bits of a byte, so there are at most 15 stop pairs.
    TSwfFill start, end;
    const int type = b.U8();
    if (type == 0x00) {
      start.color = b.Rgba();
      end.color = b.Rgba();
    } else if (type == 0x10 || type == 0x12 || type == 0x13) {
      // Type 0x13 is read as a radial gradient, and its focal value is skipped below.
      start.kind = end.kind = type == 0x10 ? TSwfFill::Kind::Linear : TSwfFill::Kind::Radial;
      start.matrix = b.Matrix();
      end.matrix = b.Matrix();
      const int n = b.U8() & 0x0F;
      for (int i = 0; i < n; ++i) {
        TSwfGradientStop a, z;
        a.ratio = b.U8();
        a.color = b.Rgba();
        z.ratio = b.U8();
        z.color = b.Rgba();
        start.stops.push_back(a);
        end.stops.push_back(z);
      }
      if (type == 0x13) b.S16();  // focal point: drawn as a plain radial gradient
    } else if (type >= 0x40 && type <= 0x43) {
      start.kind = end.kind = TSwfFill::Kind::Bitmap;
      start.bitmapId = end.bitmapId = b.U16();
      start.matrix = b.Matrix();
      end.matrix = b.Matrix();
      start.repeat = end.repeat = type == 0x40 || type == 0x42;
      start.smooth = end.smooth = type == 0x40 || type == 0x41;
    } else {
      b.Skip(b.Remaining());
    }
    return {start, end};
  }

  // DefineMorphShape (1) and DefineMorphShape2 (2).
  void Morph(TBits& b, int version) {
    const int id = b.U16();
    auto morph = std::make_shared<TSwfMorph>();
    // The start and end bounds, and for version 2 two more rectangles and a flag byte, are
    // skipped.
    b.Rect();
    b.Rect();
    if (version == 2) {
      b.Rect();
      b.Rect();
      b.U8();
    }
    // The offset counts from just after itself to the end edges, so endAt marks where they begin.
    const std::size_t offset = b.U32();
    const std::size_t endAt = b.Position() + offset;
    std::size_t fills = b.U8();
    if (fills == 0xFF) fills = b.U16();
    for (std::size_t i = 0; i < fills && !b.Failed(); ++i) morph->fills.push_back(MorphFill(b));
    std::size_t lines = b.U8();
    if (lines == 0xFF) lines = b.U16();
    for (std::size_t i = 0; i < lines && !b.Failed(); ++i) {
      TSwfLineStyle start, end;
      start.width = b.U16();
      end.width = b.U16();
      if (version == 2) {
        b.UB(2);
        const int join = static_cast<int>(b.UB(2));
        const bool hasFill = b.UB(1);
        b.UB(11);
        if (join == 2) b.U16();
        if (hasFill) {
          const auto fill = MorphFill(b);
          start.color = fill.first.color;
          end.color = fill.second.color;
        } else {
          start.color = b.Rgba();
          end.color = b.Rgba();
        }
      } else {
        start.color = b.Rgba();
        end.color = b.Rgba();
      }
      morph->lines.emplace_back(start, end);
    }
    TSwfShape styles;  // no styles of its own: only the edges are kept
    // Version 1 makes Records ignore the new-styles flag. With offset 0, the edges keep their
    // 1-based style indexes, which At later matches to the blended fills and lines.
    Records(b, 1, styles, &morph->start);
    // The jump is taken only forward and inside the body; otherwise the end edges are read from
    // where the start records stopped.
    if (endAt > b.Position() && endAt <= b.Position() + b.Remaining()) {
      b.Skip(endAt - b.Position());
    }
    TSwfShape none;
    Records(b, 1, none, &morph->end);
    TSwfCharacter ch;
    ch.kind = TSwfCharacter::Kind::Morph;
    ch.morph = std::move(morph);
    movie_.characters[id] = std::move(ch);
  }

  // DefineFont (1), DefineFont2 (2) and DefineFont3 (3): the glyphs' outlines.
  void Font(TBits& b, int version) {
    const int id = b.U16();
    auto font = std::make_shared<TSwfFont>();
    // Versions 1 and 2 keep TSwfFont's default emSize.
    if (version == 3) font->emSize = 20480;
    bool wideOffsets = false, wideCodes = false;
    std::size_t count = 0;
    if (version >= 2) {
      const std::uint8_t flags = b.U8();
      wideOffsets = flags & 0x08;
      wideCodes = flags & 0x04;
      b.U8();  // language
      const std::size_t nameLength = b.U8();
      const std::string_view name = b.Rest().substr(0, nameLength);
      font->name.assign(name.begin(), name.end());
      b.Skip(nameLength);
      count = b.U16();
    }
    // Glyph offsets are counted from the start of the offset table itself.
    const std::string_view table = b.Rest();
    TBits offsets(table);
    std::vector<std::size_t> starts;
    // Version 1 has no glyph count, so the first offset, the table's size in 2-byte entries, gives
    // it: a first offset of 8 means 4 glyphs.
    if (version == 1) {
      const std::size_t first = offsets.U16();
      count = first / 2;
      starts.push_back(first);
      for (std::size_t i = 1; i < count && !offsets.Failed(); ++i) starts.push_back(offsets.U16());
    } else {
      for (std::size_t i = 0; i < count && !offsets.Failed(); ++i)
        starts.push_back(wideOffsets ? offsets.U32() : offsets.U16());
    }
    // In versions 2 and 3 the code-table offset follows the glyph offsets and ends the last glyph;
    // in version 1 the last glyph runs to the body's end.
    const std::size_t codeTable = version == 1  ? table.size()
                                  : wideOffsets ? offsets.U32()
                                                : offsets.U16();
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const std::size_t start = std::min(starts[i], table.size());
      std::size_t end = i + 1 < starts.size() ? starts[i + 1] : codeTable;
      // Offsets out of order or past the table are clamped, so a glyph's range may be empty but
      // never leaves the table.
      end = std::clamp(end, start, table.size());
      TBits glyphBits(table.substr(start, end - start));
      TSwfShape glyph;
      glyph.fills.push_back(TSwfFill());  // the text's colour, given when drawn
      // Glyph records select fill 1, so the one fill pushed above is what makes AppendPaths give
      // the outline its fill paths.
      Records(glyphBits, 1, glyph);
      font->glyphs.push_back(std::move(glyph));
    }
    // Codes are read only when the code table lies inside the body, one per glyph, as 16 bits with
    // the wide-codes flag and 8 bits otherwise.
    if (version >= 2 && codeTable < table.size()) {
      TBits codes(table.substr(codeTable));
      for (std::size_t i = 0; i < starts.size() && !codes.Failed(); ++i)
        font->codes.push_back(wideCodes ? codes.U16() : codes.U8());
    }
    TSwfCharacter ch;
    ch.kind = TSwfCharacter::Kind::Font;
    ch.font = std::move(font);
    movie_.characters[id] = std::move(ch);
  }

  // DefineText and DefineText2: runs of glyphs of embedded fonts.
  void Text(TBits& b, bool two) {
    const int id = b.U16();
    auto text = std::make_shared<TSwfText>();
    text->bounds = b.Rect();
    text->matrix = b.Matrix();
    // Glyph entries are bit fields of these two widths. Style fields carry over from record to
    // record, and each record copies them together with the current pen.
    const int glyphBits = b.U8(), advanceBits = b.U8();
    TSwfTextRecord style;
    double x = 0, y = 0;
    std::size_t glyphs = 0;
    while (!b.Failed()) {
      const std::uint8_t first = b.U8();
      if (first == 0) break;
      if (first & 0x08) style.fontId = b.U16();
      if (first & 0x04) style.color = two ? b.Rgba() : b.Rgb();
      if (first & 0x01) x = b.S16();
      if (first & 0x02) y = b.S16();
      // The font id and the height share flag 0x08 but sit apart, before and after the colour and
      // offsets.
      if (first & 0x08) style.height = b.U16();
      TSwfTextRecord record = style;
      record.x = x;
      record.y = y;
      const int count = b.U8();
      // The kMaxPathEdges limit counts the glyphs of the whole text, not of one record. Each
      // advance moves x for the next record too.
      for (int i = 0; i < count && !b.Failed() && ++glyphs < kMaxPathEdges; ++i) {
        const int index = static_cast<int>(b.UB(glyphBits));
        const int advance = b.SB(advanceBits);
        record.glyphs.emplace_back(index, advance);
        x += advance;
      }
      b.Align();
      text->records.push_back(std::move(record));
    }
    TSwfCharacter ch;
    ch.kind = TSwfCharacter::Kind::Text;
    ch.text = std::move(text);
    movie_.characters[id] = std::move(ch);
  }

  // A style index of the current group as an index of the whole shape (1-based; 0 for none).
  static int Styled(std::uint32_t index, int offset) {
    return index == 0 ? 0 : static_cast<int>(index) + offset;
  }

  void Jpeg(TBits& b, int code) {
    const int id = b.U16();
    auto bitmap = std::make_shared<TSwfBitmap>();
    std::string_view data = b.Rest();
    std::uint32_t alphaOffset = 0;
    // Code 35 has a 32-bit offset separating the image bytes from zlib-compressed alpha bytes. An
    // offset past the end is clamped to the end, leaving no alpha.
    if (code == 35) {
      alphaOffset = b.U32();
      data = b.Rest();
      if (alphaOffset > data.size()) alphaOffset = static_cast<std::uint32_t>(data.size());
    }
    std::string image(code == 35 ? data.substr(0, alphaOffset) : data);
    // Some writers start the data with an end marker before the start marker.
    if (image.size() >= 4 && image.compare(0, 4, "\xFF\xD9\xFF\xD8") == 0) image.erase(0, 4);
    // The tables from the last code 8 tag lose the same leading marker pair and a closing marker,
    // and the image loses its opening marker when tables exist. Joined, they read as one image.
    if (code == 6) {
      std::string tables = jpegTables_;
      if (tables.size() >= 4 && tables.compare(0, 4, "\xFF\xD9\xFF\xD8") == 0) tables.erase(0, 4);
      if (tables.size() >= 2 && tables.compare(tables.size() - 2, 2, "\xFF\xD9") == 0)
        tables.resize(tables.size() - 2);
      if (image.size() >= 2 && image.compare(0, 2, "\xFF\xD8") == 0 && !tables.empty())
        image.erase(0, 2);
      image = tables + image;
    }
    bitmap->jpeg = std::move(image);
    if (code == 35 && alphaOffset < data.size()) {
      // The alpha may only inflate to what is left of the bitmap budget and is then counted
      // against it.
      if (auto alpha = Inflate(data.substr(alphaOffset), kMaxBitmapBytes - bitmapBytes_);
          alpha && TakeBitmapBytes(id, alpha->size()))
        bitmap->alpha.assign(alpha->begin(), alpha->end());
    }
    TSwfCharacter ch;
    ch.kind = TSwfCharacter::Kind::Bitmap;
    ch.bitmap = std::move(bitmap);
    movie_.characters[id] = std::move(ch);
  }

  void Lossless(TBits& b, bool withAlpha) {
    const int id = b.U16();
    const int format = b.U8();
    const int width = b.U16(), height = b.U16();
    // Format 3 has a colour table of its byte plus 1 entries (up to 256) before the rows, with 4
    // bytes per entry with alpha and 3 without.
    const int tableSize = format == 3 ? b.U8() + 1 : 0;
    if (b.Failed() || width == 0 || height == 0 ||
        static_cast<std::int64_t>(width) * height > (16 << 20)) {
      movie_.warnings.push_back("bitmap " + std::to_string(id) + " of no or too large a size");
      return;
    }
    if (!TakeBitmapBytes(id, static_cast<std::size_t>(width) * height * 4)) return;
    // Data that inflates short reads as zeros through byte(), rather than failing the bitmap.
    const auto data = Inflate(b.Rest(), kMaxMovieBytes);
    if (!data) {
      movie_.warnings.push_back("bitmap " + std::to_string(id) + " cannot be inflated");
      return;
    }
    auto bitmap = std::make_shared<TSwfBitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->argb.assign(static_cast<std::size_t>(width) * height, 0);
    const std::string& d = *data;
    auto byte = [&](std::size_t i) -> std::uint32_t {
      return i < d.size() ? static_cast<unsigned char>(d[i]) : 0;
    };
    auto premultiplied = [](std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t bl) {
      return (a << 24) | (r << 16) | (g << 8) | bl;
    };
    const int entry = withAlpha ? 4 : 3;
    std::size_t at = static_cast<std::size_t>(tableSize) * entry;
    // Rows of formats 3 and 4 are padded to whole groups of 4 bytes; others take 4 bytes per pixel
    // unpadded. Worked: width 5 gives 8 bytes in format 3 and 10 rounded to 12 in format 4.
    const std::size_t rowBytes = format == 3   ? (static_cast<std::size_t>(width) + 3) / 4 * 4
                                 : format == 4 ? (static_cast<std::size_t>(width) * 2 + 3) / 4 * 4
                                               : static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint32_t pixel = 0;
        if (format == 3) {
          const std::size_t index = byte(at + static_cast<std::size_t>(x));
          // An index beyond the table leaves the pixel 0.
          if (static_cast<int>(index) < tableSize) {
            const std::size_t e = index * entry;
            const std::uint32_t a = withAlpha ? byte(e + 3) : 255;
            pixel = premultiplied(a, byte(e), byte(e + 1), byte(e + 2));
          }
        } else if (format == 4) {
          const std::uint32_t v = (byte(at + 2 * x) << 8) | byte(at + 2 * x + 1);
          // Five-bit channels are scaled to 0..255: 31 gives 255, and 16 gives 131.
          pixel = premultiplied(255, ((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31,
                                (v & 31) * 255 / 31);
        } else {
          const std::size_t p = at + 4 * static_cast<std::size_t>(x);
          // Four-byte pixels have alpha first; without alpha, that byte is ignored and 255 used.
          pixel = premultiplied(withAlpha ? byte(p) : 255, byte(p + 1), byte(p + 2), byte(p + 3));
        }
        bitmap->argb[static_cast<std::size_t>(y) * width + x] = pixel;
      }
      at += rowBytes;
    }
    TSwfCharacter ch;
    ch.kind = TSwfCharacter::Kind::Bitmap;
    ch.bitmap = std::move(bitmap);
    movie_.characters[id] = std::move(ch);
  }

  void Button(TBits& b, bool two) {
    const int id = b.U16();
    auto button = std::make_shared<TSwfButton>();
    std::size_t actionOffset = 0;
    // Code 34 adds a flag byte and an offset to the condition actions, counted from the offset
    // field, hence the minus 2 below.
    if (two) {
      b.U8();
      actionOffset = b.U16();
    }
    const std::size_t recordsStart = b.Position();
    while (!b.Failed()) {
      const std::uint8_t flags = b.U8();
      if (flags == 0) break;
      TSwfButtonRecord r;
      r.up = flags & 0x01;
      r.over = flags & 0x02;
      r.down = flags & 0x04;
      r.hit = flags & 0x08;
      r.characterId = b.U16();
      r.depth = b.U16();
      r.matrix = b.Matrix();
      if (two) r.cxform = b.Cxform(true);
      if (flags & 0x30) break;  // filters and blend modes: the records after them are left out
      button->records.push_back(r);
    }
    // Code 7 keeps every byte after the records as the release actions.
    if (!two) {
      const std::string_view rest = b.Rest();
      button->releaseActions.assign(rest.begin(), rest.end());
    } else if (actionOffset != 0) {
      // The conditions' actions; the release inside the button is what a reader does.
      const std::size_t start = recordsStart - 2 + actionOffset;
      // The actions are read only when the offset points at or after where the records stopped.
      if (start >= b.Position()) {
        b.Skip(start - b.Position());
        while (!b.Failed() && b.Remaining() >= 4) {
          const std::size_t size = b.U16();
          const std::uint16_t conditions = b.U16();
          // Each block starts with its size, which includes the 4 header bytes; a size of 0 marks
          // the last block, which runs to the body's end. The last block with condition bit 0x0008
          // wins.
          const std::size_t length = size == 0 ? b.Remaining() : std::min(size - 4, b.Remaining());
          const std::string_view actions = b.Rest().substr(0, length);
          if (conditions & 0x0008) button->releaseActions.assign(actions.begin(), actions.end());
          if (size == 0) break;
          b.Skip(length);
        }
      }
    }
    TSwfCharacter ch;
    ch.kind = TSwfCharacter::Kind::Button;
    ch.button = std::move(button);
    movie_.characters[id] = std::move(ch);
  }

  void EditText(TBits& b) {
    const int id = b.U16();
    auto text = std::make_shared<TSwfText>();
    text->bounds = b.Rect();
    // Two bytes of flags, the first in the low half: has text 0x80, text colour 0x04, maximum
    // length 0x02, font 0x01; then font class 0x80, layout 0x20 of the second.
    const std::uint16_t flags = b.U16();
    TSwfTextRecord record;
    if (flags & 0x0001) record.fontId = b.U16();
    if (flags & 0x8000) b.String();  // font class
    if (flags & 0x8001) record.height = b.U16();
    if (flags & 0x0004) record.color = b.Rgba();
    if (flags & 0x0002) b.U16();    // maximum length
    if (flags & 0x2000) b.Skip(9);  // layout
    b.String();                     // variable name
    if (flags & 0x0080) record.text = b.String();
    // Worked: bounds top 40 and height 240 give y 280, with x at the bounds' left.
    record.x = text->bounds.xMin;
    record.y = text->bounds.yMin + record.height;
    text->records.push_back(std::move(record));
    TSwfCharacter ch;
    ch.kind = TSwfCharacter::Kind::Text;
    ch.text = std::move(text);
    movie_.characters[id] = std::move(ch);
  }

  // Takes bytes of the movie's bitmap budget; false (and a warning) when they do not fit.
  bool TakeBitmapBytes(int id, std::size_t bytes) {
    // The test subtracts from the cap, so adding bytes cannot overflow, and bitmapBytes_ never
    // exceeds kMaxBitmapBytes.
    if (bytes > kMaxBitmapBytes - bitmapBytes_) {
      movie_.warnings.push_back("bitmap " + std::to_string(id) +
                                " left out: the movie's bitmaps take more than 256 MB");
      return false;
    }
    bitmapBytes_ += bytes;
    return true;
  }

  TSwfMovie& movie_;
  std::string jpegTables_;
  std::size_t tags_ = 0;
  std::size_t bitmapBytes_ = 0;
};

// Linear blend: t of 0 gives a, 1 gives b, and 0.5 the middle; the colour form rounds each
// channel.
double Between(double a, double b, double t) { return a + (b - a) * t; }

TSwfColor Between(TSwfColor a, TSwfColor b, double t) {
  auto c = [&](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(Between(x, y, t)));
  };
  return {c(a.r, b.r), c(a.g, b.g), c(a.b, b.b), c(a.a, b.a)};
}

TSwfMatrix Between(const TSwfMatrix& a, const TSwfMatrix& b, double t) {
  return {Between(a.a, b.a, t), Between(a.b, b.b, t),   Between(a.c, b.c, t),
          Between(a.d, b.d, t), Between(a.tx, b.tx, t), Between(a.ty, b.ty, t)};
}

}  // namespace

TSwfShape TSwfMorph::At(int ratio) const {
  // Ratio 0 gives the start, 65535 the end, and 32768 gives t just over 0.5; values outside
  // 0..65535 are clamped first.
  const double t = std::clamp(ratio, 0, 65535) / 65535.0;
  TSwfShape shape;
  for (const auto& [a, b] : fills) {
    TSwfFill f = a;
    f.color = Between(a.color, b.color, t);
    f.matrix = Between(a.matrix, b.matrix, t);
    // Stops are blended only as far as both ends have them; extra start stops keep their start
    // values.
    for (std::size_t i = 0; i < f.stops.size() && i < b.stops.size(); ++i) {
      f.stops[i].ratio =
          static_cast<std::uint8_t>(std::lround(Between(a.stops[i].ratio, b.stops[i].ratio, t)));
      f.stops[i].color = Between(a.stops[i].color, b.stops[i].color, t);
    }
    shape.fills.push_back(std::move(f));
  }
  for (const auto& [a, b] : lines)
    shape.lines.push_back({static_cast<int>(std::lround(Between(a.width, b.width, t))),
                           Between(a.color, b.color, t)});
  // Edge by edge; a straight edge paired with a curve bends through its middle.
  std::vector<TEdge> edges;
  // Edges are paired by position, and the longer list's extra edges are dropped.
  for (std::size_t i = 0; i < start.size() && i < end.size(); ++i) {
    const TEdge& a = start[i];
    const TEdge& b = end[i];
    TEdge e = a;
    e.x0 = Between(a.x0, b.x0, t);
    e.y0 = Between(a.y0, b.y0, t);
    e.x1 = Between(a.x1, b.x1, t);
    e.y1 = Between(a.y1, b.y1, t);
    e.curve = a.curve || b.curve;
    if (e.curve) {
      // Worked: a start line from (0,0) to (100,0) paired with an end curve through (50,40) gets
      // the control point (50,0) at the start, so at t 0.5 the control point is (50,20).
      const double acx = a.curve ? a.cx : (a.x0 + a.x1) / 2,
                   acy = a.curve ? a.cy : (a.y0 + a.y1) / 2;
      const double bcx = b.curve ? b.cx : (b.x0 + b.x1) / 2,
                   bcy = b.curve ? b.cy : (b.y0 + b.y1) / 2;
      e.cx = Between(acx, bcx, t);
      e.cy = Between(acy, bcy, t);
    }
    edges.push_back(e);
  }
  AppendPaths(edges, 1, static_cast<int>(shape.fills.size()), 1,
              static_cast<int>(shape.lines.size()), shape.paths);
  return shape;
}

std::unique_ptr<TSwfMovie> ReadSwf(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) -> std::unique_ptr<TSwfMovie> {
    if (error) *error = why;
    return nullptr;
  };
  // Null, with error set when given, comes only from these header checks. Everything after the
  // header adds warnings instead.
  if (bytes.size() < 8) return fail("too short for a Flash movie");
  const std::string_view signature = bytes.substr(0, 3);
  if (signature != "FWS" && signature != "CWS")
    return fail(signature == "ZWS" ? "LZMA-compressed movies (Flash 11 and later) are not played"
                                   : "not a Flash movie");
  auto movie = std::make_unique<TSwfMovie>();
  movie->version = static_cast<unsigned char>(bytes[3]);
  std::string body;
  if (signature == "CWS") {
    auto inflated = Inflate(bytes.substr(8), kMaxMovieBytes);
    if (!inflated) return fail("the compressed movie is damaged or larger than 64 MB");
    body = std::move(*inflated);
  } else {
    // An uncompressed body is cut to kMaxMovieBytes, the same cap a compressed body inflates to.
    body.assign(bytes.substr(8, std::min(bytes.size() - 8, kMaxMovieBytes)));
  }
  TBits bits(body);
  // After the 8-byte file header come the frame rectangle, the rate and the frame count, then the
  // tags.
  movie->frame = bits.Rect();
  movie->frameRate = bits.Fixed8();
  // A rate of 0, a negative rate or one over 120 is replaced with 12.
  if (movie->frameRate <= 0 || movie->frameRate > 120) movie->frameRate = 12;
  movie->frameCount = bits.U16();
  if (bits.Failed()) return fail("the movie's header is cut short");
  TReader reader(*movie);
  reader.Tags(bits, movie->root, 0);
  return movie;
}

}  // namespace remont::core
