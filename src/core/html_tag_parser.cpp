#include "core/html_tag_parser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "core/convert.h"
#include "core/cp1251.h"

namespace remont::core {
namespace {

// The named references, at the byte each one stands for: the Latin-1 entities of HTML 4.01
// (nbsp = 160 through yuml = 255) and the four markup characters. Eight names a row: 0xA0,
// 0xA8, 0xB0 and so on.
// clang-format off
constexpr std::string_view kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
// clang-format on

// Named references are looked up on every "&name;" of a page, so the names (two to six letters)
// are packed into integers and kept in a small open-addressing table.
constexpr std::size_t kMaxEntityName = 6;

std::uint64_t PackName(std::string_view name) {
  std::uint64_t key = 0;
  for (char c : name) key = (key << 8) | static_cast<unsigned char>(c);
  return key | (static_cast<std::uint64_t>(name.size()) << 56);  // "\0amp" is not "amp"
}

class TEntityTable {
 public:
  TEntityTable() {
    for (int code = 0; code < 256; ++code) {
      const std::string_view name = HtmlEntityName(static_cast<unsigned char>(code));
      if (name.empty()) continue;
      std::size_t i = Slot(PackName(name));
      while (keys_[i] != 0) i = (i + 1) % kSlots;
      keys_[i] = PackName(name);
      codes_[i] = static_cast<unsigned char>(code);
    }
  }
  // The byte named, or -1.
  int Find(std::string_view name) const {
    if (name.empty() || name.size() > kMaxEntityName) return -1;
    const std::uint64_t key = PackName(name);
    for (std::size_t i = Slot(key); keys_[i] != 0; i = (i + 1) % kSlots)
      if (keys_[i] == key) return codes_[i];
    return -1;
  }

 private:
  static constexpr std::size_t kSlots = 256;  // 100 names: short probe runs
  static std::size_t Slot(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15ull) >> 56; }
  std::array<std::uint64_t, kSlots> keys_{};
  std::array<unsigned char, kSlots> codes_{};
};

// The byte a reference name stands for, or -1 when it is not a valid reference.
int ResolveReference(std::string_view name) {
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return -1;
    unsigned long value = 0;
    for (char c : digits) {
      const int digit = DigitValue(c, hex ? 16 : 10);
      if (digit < 0) return -1;
      value = value * (hex ? 16 : 10) + digit;
      if (value > 0x10FFFF) return -1;  // beyond Unicode: not a character at all
    }
    if (value <= 0xFF) return static_cast<int>(value);
    // A Unicode character beyond the first 256: its cp1251 form (Cyrillic letters, dashes,
    // quotes, "№"), so that such pages stay searchable; "?" when the code page lacks it.
    const int byte = CodePointToCp1251(static_cast<char32_t>(value));
    return byte >= 0 ? byte : '?';
  }
  static const TEntityTable table;
  return table.Find(name);
}

// Character classes of the tokenizer.
constexpr unsigned char kBlank = 1;         // tab, LF, CR, space
constexpr unsigned char kEndsTagName = 2;   // blank or ">"
constexpr unsigned char kEndsAttrName = 4;  // blank, "=" or ">"
constexpr unsigned char kLessThan = 8;
constexpr unsigned char kAmpersand = 16;

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> t{};
  for (unsigned char c : {'\t', '\n', '\r', ' '}) t[c] = kBlank | kEndsTagName | kEndsAttrName;
  t['>'] = kEndsTagName | kEndsAttrName;
  t['='] = kEndsAttrName;
  t['<'] = kLessThan;
  t['&'] = kAmpersand;
  return t;
}
constexpr auto kClasses = MakeClasses();

inline bool Is(char c, unsigned char cls) {
  return (kClasses[static_cast<unsigned char>(c)] & cls) != 0;
}

// Index of the first byte of text at or after from that is not a blank (text.size() at the end).
inline std::size_t SkipBlanks(std::string_view text, std::size_t from) {
  while (from < text.size() && Is(text[from], kBlank)) ++from;
  return from;
}

// The classes of all bytes in [from, to).
inline unsigned char ClassesIn(const char* from, const char* to) {
  unsigned char seen = 0;
  for (; from < to; ++from) seen |= kClasses[static_cast<unsigned char>(*from)];
  return seen;
}

constexpr unsigned char kMarks = kLessThan | kAmpersand;

// Moves p to the first byte of class stop, noting any "<" or "&" on the way in seen. stop
// must include kBlank: the text always ends with a line break, so the loop needs no end test.
inline const char* ScanToken(const char* p, unsigned char stop, unsigned char& seen) {
  while (true) {
    const unsigned char k = kClasses[static_cast<unsigned char>(*p)];
    if (k & (stop | kMarks)) {
      if (k & stop) return p;
      seen |= k;
    }
    ++p;
  }
}

inline std::size_t FindChar(std::string_view text, std::size_t from, char c) {
  if (from >= text.size()) return std::string_view::npos;
  const void* hit = std::memchr(text.data() + from, c, text.size() - from);
  return hit ? static_cast<const char*>(hit) - text.data() : std::string_view::npos;
}

// Index of "--" at or after from, or npos.
std::size_t FindDashes(std::string_view text, std::size_t from) {
  for (std::size_t d = FindChar(text, from, '-'); d != std::string_view::npos;
       d = FindChar(text, d + 1, '-'))
    if (d + 1 < text.size() && text[d + 1] == '-') return d;
  return std::string_view::npos;
}

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Whether text at pos starts with the lower-case ASCII word, ignoring the case of ASCII letters.
bool StartsWithAscii(std::string_view text, std::size_t pos, std::string_view word) {
  if (text.size() - pos < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (AsciiLower(text[pos + i]) != word[i]) return false;
  return true;
}

// Index of "</script>" at or after from in any ASCII letter case, or npos.
std::size_t FindScriptEnd(std::string_view text, std::size_t from) {
  for (std::size_t lt = FindChar(text, from, '<'); lt != std::string_view::npos;
       lt = FindChar(text, lt + 1, '<'))
    if (StartsWithAscii(text, lt, "</script>")) return lt;
  return std::string_view::npos;
}

// Moves past one CR and an LF right after it, the line break that usually follows a tag.
inline std::size_t SkipLineBreak(std::string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] == '\r') {
    ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return pos;
}

inline bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::string_view HtmlEntityName(unsigned char code) {
  switch (code) {
    case 34:
      return "quot";
    case 38:
      return "amp";
    case 60:
      return "lt";
    case 62:
      return "gt";
    default:
      return code >= 160 ? kLatin1Names[code - 160] : std::string_view();
  }
}

int HtmlReferenceByte(std::string_view name) { return ResolveReference(name); }

void AppendDecodedHtml(std::string_view s, std::string& out) {
  const char* p = s.data();
  const char* const end = p + s.size();
  while (true) {
    const char* amp = static_cast<const char*>(std::memchr(p, '&', end - p));
    if (amp == nullptr) {
      out.append(p, end - p);
      return;
    }
    out.append(p, amp - p);
    // The reference runs to the first ";" or "&" after it. An "&" first means this "&" is
    // plain text; so does the end of s (no ";" anywhere later). Either way the text up to there
    // is copied as it is, and the walk never looks at a byte twice.
    const char* q = amp + 1;
    while (q < end && *q != ';' && *q != '&') ++q;
    if (q == end || *q == '&') {
      out.append(amp, q - amp);
      p = q;
      continue;
    }
    const int code = ResolveReference(std::string_view(amp + 1, q - (amp + 1)));
    if (code < 0)
      out.append(amp, q + 1 - amp);
    else
      out.push_back(static_cast<char>(code));
    p = q + 1;
  }
}

namespace {
// Names and values are a few bytes long as a rule; a library call costs more than the copy.
inline void CopyShort(char* to, std::string_view from) {
  if (from.size() > 16) {
    std::memcpy(to, from.data(), from.size());
    return;
  }
  for (std::size_t i = 0; i < from.size(); ++i) to[i] = from[i];
}

// Reads the attributes of a tag from p on and returns where they end: the ">" (or an "=" without
// a name), or nullptr when the text ends first. Adds the character classes of the bytes read to
// classes and gives each attribute with a value to add(name, value). The parser walks a tag with
// an add that does nothing, to find its end; the attribute list walks it again with the same
// routine when a handler asks for the lines, so both see the same attributes.
template <class TAdd>
const char* ReadAttributes(const char* p, const char* end, unsigned char& classes, TAdd&& add) {
  unsigned char seen = 0;  // a local: the loops below keep it in a register
  auto skipBlanks = [&] {
    while (p < end && Is(*p, kBlank)) ++p;
  };
  while (true) {
    skipBlanks();
    if (p == end) return nullptr;
    const char* name = p;
    p = ScanToken(p, kEndsAttrName, seen);
    if (p == name) break;
    const std::string_view nameText(name, p - name);
    skipBlanks();
    if (p == end) return nullptr;
    if (*p != '=') continue;  // an attribute without a value is dropped
    ++p;
    skipBlanks();
    if (p == end) return nullptr;
    const char* value;
    const char* valueEnd;
    if (*p == '"' || *p == '\'') {
      const char quote = *p++;
      value = p;
      for (; p < end && *p != quote; ++p) seen |= kClasses[static_cast<unsigned char>(*p)];
      if (p == end) return nullptr;
      valueEnd = p++;
    } else {
      value = p;
      p = ScanToken(p, kEndsTagName, seen);
      valueEnd = p;
    }
    add(nameText, std::string_view(value, valueEnd - value));
  }
  classes |= seen;
  return p;
}
}  // namespace

// --- THtmlAttributes -------------------------------------------------------------------------

THtmlAttributes& THtmlAttributes::operator=(const THtmlAttributes& other) {
  if (this != &other) {
    other.Read();
    FSource = nullptr;
    FBuffer.assign(other.FBuffer, 0, other.FSize);
    FSize = other.FSize;
    FLines = other.FLines;
  }
  return *this;
}

void THtmlAttributes::Fill() const {
  const char* const source = FSource;
  FSource = nullptr;
  Clear();
  unsigned char classes = 0;
  ReadAttributes(source, FSourceEnd, classes,
                 [this](std::string_view name, std::string_view value) { Add(name, value); });
  if (FDecode) Decode();
}

std::string_view THtmlAttributes::Name(int index) const {
  Read();
  const TLine& line = FLines[index];
  return std::string_view(FBuffer.data() + line.start, line.nameLength);
}

std::string_view THtmlAttributes::Value(int index) const {
  Read();
  const TLine& line = FLines[index];
  return std::string_view(FBuffer.data() + line.start + line.nameLength + 1,
                          line.length - line.nameLength - 1);
}

std::string_view THtmlAttributes::Values(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(Name(i), name)) return Value(i);
  return {};
}

void THtmlAttributes::Add(std::string_view name, std::string_view value) const {
  const std::size_t start = FSize;
  const std::size_t length = name.size() + 1 + value.size();
  if (FBuffer.size() < start + length) FBuffer.resize(2 * (start + length) + 256);
  char* out = FBuffer.data() + start;
  CopyShort(out, name);
  out[name.size()] = '=';
  CopyShort(out + name.size() + 1, value);
  FSize += length;
  FLines.push_back({start, name.size(), length});
}

void THtmlAttributes::Decode() const {
  FSpare.clear();
  for (TLine& line : FLines) {
    const std::string_view name(FBuffer.data() + line.start, line.nameLength);
    const std::string_view value(name.data() + line.nameLength + 1,
                                 line.length - line.nameLength - 1);
    const std::size_t start = FSpare.size();
    AppendDecodedHtml(name, FSpare);
    const std::size_t nameLength = FSpare.size() - start;
    FSpare += '=';
    AppendDecodedHtml(value, FSpare);
    line = {start, nameLength, FSpare.size() - start};
  }
  FBuffer.swap(FSpare);
  FSize = FBuffer.size();
}

// --- THtmlContent ----------------------------------------------------------------------------

THtmlContent& THtmlContent::operator=(const THtmlContent& other) {
  if (this != &other) FLines = other.FLines;
  Changed();
  return *this;
}

THtmlContent& THtmlContent::operator=(std::vector<std::string> lines) {
  FLines = std::move(lines);
  Changed();
  return *this;
}

void THtmlContent::Add(std::string line) {
  FLines.push_back(std::move(line));
  Changed();
}

void THtmlContent::Clear() {
  FLines.clear();
  Changed();
}

void THtmlContent::SetText(std::string_view text) {
  FLines.clear();
  // The next CR and the next LF are each looked up again only once passed, so a text with one
  // kind of line break is not searched to its end for the other on every line.
  std::size_t cr = FindChar(text, 0, '\r');
  std::size_t lf = FindChar(text, 0, '\n');
  std::size_t start = 0;
  while (start < text.size()) {
    if (cr < start) cr = FindChar(text, start, '\r');
    if (lf < start) lf = FindChar(text, start, '\n');
    const std::size_t end = std::min({cr, lf, text.size()});
    FLines.emplace_back(text.substr(start, end - start));
    start = end + (end == cr && lf == end + 1 ? 2 : 1);
  }
  Changed();
}

void THtmlContent::Changed() { FOwner.ContentChanged(); }

// --- THtmlTagParser --------------------------------------------------------------------------

// What one step of the parse produced besides its handler calls: an error code and its 1-based
// position, and where the next step starts.
struct THtmlTagParser::TPiece {
  std::size_t pos = 0;
  int error = 0;
  std::size_t errorPos = 0;
  void Fail(int code, std::size_t index) {
    error = code;
    errorPos = index + 1;
  }
};

THtmlTagParser::THtmlTagParser() = default;

void THtmlTagParser::ContentChanged() {
  // A handler may change Content while the parse walks the cached text; that text must live
  // until the parse ends, so it is dropped then instead of now.
  if (FParsing)
    FTextStale = true;
  else
    FText.clear();
}

void THtmlTagParser::SetText(std::string_view text) {
  if (FParsing) throw std::logic_error("THtmlTagParser::SetText called from its own handler");
  Content.FLines.clear();
  FText.assign(text);
  // The scans inside tags need the text to end with a blank.
  if (FText.empty() || (FText.back() != '\n' && FText.back() != '\r')) FText += "\r\n";
}

std::string_view THtmlTagParser::Decoded(std::string_view s, std::string& buffer) const {
  if (!Translate || std::memchr(s.data(), '&', s.size()) == nullptr) return s;
  buffer.clear();
  AppendDecodedHtml(s, buffer);
  return buffer;
}

void THtmlTagParser::Execute() {
  if (FParsing) throw std::logic_error("THtmlTagParser::Execute called from its own handler");
  if (FText.empty() && !EndParser) {
    // Every line is followed by CR LF, so a text that is not empty ends with a blank; the token
    // scans inside tags rely on that to stop without testing for the end.
    std::size_t size = 0;
    for (const auto& line : Content.Lines()) size += line.size() + 2;
    FText.reserve(size);
    for (const auto& line : Content.Lines()) {
      FText += line;
      FText += "\r\n";
    }
  }

  struct TGuard {
    THtmlTagParser& p;
    ~TGuard() {
      p.FParsing = false;
      // The last tag's attributes may still be unread; they are read now, while the text they
      // point into is sure to be there.
      p.FAttributes.Read();
      if (p.FTextStale) {
        p.FTextStale = false;
        p.FText.clear();
      }
    }
  } guard{*this};
  FParsing = true;
  FStopped = false;
  FScriptState = TScriptState::Normal;

  const std::size_t end = FText.size();
  TPiece piece;
  while (!FStopped && piece.pos < end) {
    piece.error = 0;
    if (FScriptState == TScriptState::InScript)
      ParseScript(piece);
    else if (FText[piece.pos] == '<')
      ParseMarkup(piece);
    else
      ParseText(piece);
    if (piece.error != 0 && OnError) {
      bool stop = false;
      OnError(*this, piece.error, piece.errorPos, stop);
      if (stop) break;
    }
  }
}

void THtmlTagParser::ParseScript(TPiece& piece) {
  const std::string_view text = FText;
  const std::size_t body = piece.pos;
  const std::size_t first = SkipBlanks(text, body);
  if (first == text.size()) {
    piece.Fail(kHtmlErrorUnclosedScript, first);
    piece.pos = first;
    return;
  }
  if (text.compare(first, 4, "<!--") == 0) {
    // A script hidden from old browsers inside a comment: the comment's inside is the body.
    FScriptState = TScriptState::InScriptComment;
    piece.pos = first;
    ParseComment(piece, first);
    return;
  }
  const std::size_t close = FindScriptEnd(text, body);
  if (close == std::string_view::npos) {
    piece.Fail(kHtmlErrorUnclosedScript, text.size());
    piece.pos = text.size();
    return;
  }
  const std::string_view script = text.substr(body, close - body);
  piece.pos = close;
  FScriptState = TScriptState::Normal;
  if (OnBlock) OnBlock(*this, script);
  if (OnScript && !FStopped) OnScript(*this, script);
}

void THtmlTagParser::ParseComment(TPiece& piece, std::size_t start) {
  const std::string_view text = FText;
  const std::size_t inside = start + 4;
  std::size_t from = inside;
  std::size_t dashes;
  std::size_t pos;
  // A comment ends at "--", any further dashes and blanks, then ">"; a "--" followed by anything
  // else belongs to the comment's inside.
  while (true) {
    dashes = FindDashes(text, from);
    if (dashes == std::string_view::npos) {
      piece.Fail(kHtmlErrorUnclosedComment, text.size());
      piece.pos = text.size();
      return;
    }
    pos = dashes;
    while (pos < text.size() && text[pos] == '-') ++pos;
    pos = SkipBlanks(text, pos);
    if (pos == text.size()) {
      piece.Fail(kHtmlErrorUnexpectedEnd, pos);
      piece.pos = pos;
      return;
    }
    if (text[pos] == '>') break;
    from = pos;
  }
  const bool inScript = FScriptState == TScriptState::InScriptComment;
  FScriptState = TScriptState::Normal;
  piece.pos = SkipLineBreak(text, pos + 1);
  if (OnBlock) OnBlock(*this, text.substr(start, pos + 1 - start));
  if (FStopped) return;
  const std::string_view comment = text.substr(inside, dashes - inside);
  if (inScript) {
    if (OnScript) OnScript(*this, comment);
  } else if (OnComment) {
    OnComment(*this, comment);
  }
}

void THtmlTagParser::ParseMarkup(TPiece& piece) {
  const char* const base = FText.data();
  const char* const end = base + FText.size();
  const std::size_t start = piece.pos;
  const char* p = base + start + 1;
  if (end - p >= 3 && p[0] == '!' && p[1] == '-' && p[2] == '-') {
    ParseComment(piece, start);
    return;
  }
  // From here on a failure means the text ended inside the tag.
  auto endReached = [&] {
    piece.Fail(kHtmlErrorUnexpectedEnd, FText.size());
    piece.pos = FText.size();
  };
  while (p < end && Is(*p, kBlank)) ++p;
  if (p == end) return endReached();
  // The classes of every byte inside the tag: a stray "<" makes it an error, and only a tag
  // holding a "&" needs decoding. Blanks, "=" and quotes belong to neither, so the scans below
  // need not add them.
  unsigned char seen = 0;
  const bool declaration = *p == '!';
  const char* attributes = nullptr;  // where the tag's attributes start, when it has any
  std::string_view word;             // the declaration's text or the tag's name
  if (declaration) {
    const char* gt = static_cast<const char*>(std::memchr(p + 1, '>', end - (p + 1)));
    if (gt == nullptr) return endReached();
    word = std::string_view(p + 1, gt - (p + 1));
    seen = ClassesIn(p + 1, gt);
    p = gt;
  } else {
    const char* name = p;
    p = ScanToken(p, kEndsTagName, seen);
    word = std::string_view(name, p - name);
    if (*p != '>') {
      // A blank after the name: attributes follow. Only their end is looked for here.
      attributes = p;
      p = ReadAttributes(p, end, seen, [](std::string_view, std::string_view) {});
      if (p == nullptr) return endReached();
      if (*p != '>') {
        // The attribute list ended at an "=" without a name; the rest of the tag is dropped.
        const char* gt = static_cast<const char*>(std::memchr(p, '>', end - p));
        if (gt == nullptr) return endReached();
        seen |= ClassesIn(p, gt);
        p = gt;
      }
    }
    if (word.size() == 6 && StartsWithAscii(word, 0, "script"))
      FScriptState = TScriptState::InScript;
  }
  const std::size_t gt = p - base;
  if (seen & kLessThan) {
    // Most likely a "<" that was meant as text, or a tag left unclosed: this one is not
    // reported, and the parse goes on from its ">".
    piece.Fail(kHtmlErrorLessThanInTag, FindChar(FText, start + 1, '<'));
    piece.pos = gt;
    return;
  }
  piece.pos = SkipLineBreak(FText, gt + 1);
  if (OnBlock) OnBlock(*this, std::string_view(base + start, gt + 1 - start));
  if (FStopped) return;
  const bool decode = Translate && (seen & kAmpersand);
  if (decode) {
    FNameBuffer.clear();
    AppendDecodedHtml(word, FNameBuffer);
    word = FNameBuffer;
  }
  if (declaration) {
    if (OnDTDTag) OnDTDTag(*this, word);
  } else if (OnTag) {
    FAttributes.Reset(attributes, end, decode);
    OnTag(*this, word, FAttributes);
  }
}

void THtmlTagParser::ParseText(TPiece& piece) {
  const std::string_view text = FText;
  const std::size_t start = piece.pos;
  std::size_t stop = FindChar(text, start, '<');
  if (stop == std::string_view::npos) stop = text.size();
  piece.pos = stop;
  std::string_view run = text.substr(start, stop - start);
  if (const void* gt = std::memchr(run.data(), '>', run.size())) {
    // Most likely markup gone wrong (a tag missing its "<"); the whole run is dropped.
    piece.Fail(kHtmlErrorGreaterInText, static_cast<const char*>(gt) - text.data());
    return;
  }
  if (run.ends_with("\r\n"))
    run.remove_suffix(2);
  else if (run.ends_with('\n') || run.ends_with('\r'))
    run.remove_suffix(1);
  if (run.empty()) return;
  if (OnBlock) OnBlock(*this, run);
  if (!OnText || FStopped) return;
  while (!run.empty() && IsTrimmed(run.front())) run.remove_prefix(1);
  while (!run.empty() && IsTrimmed(run.back())) run.remove_suffix(1);
  if (run.empty()) return;
  OnText(*this, Decoded(run, FTextBuffer));
}

}  // namespace remont::core
