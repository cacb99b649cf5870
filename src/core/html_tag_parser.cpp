#include "core/html_tag_parser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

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

struct TEntity {
  std::string_view name;
  unsigned char code;
};

// All named references sorted by name, for a binary search on every "&name;".
const std::vector<TEntity>& EntitiesByName() {
  static const std::vector<TEntity> table = [] {
    std::vector<TEntity> t = {{"quot", 34}, {"amp", 38}, {"lt", 60}, {"gt", 62}};
    for (int i = 0; i < 96; ++i)
      t.push_back({kLatin1Names[i], static_cast<unsigned char>(160 + i)});
    std::sort(t.begin(), t.end(),
              [](const TEntity& a, const TEntity& b) { return a.name < b.name; });
    return t;
  }();
  return table;
}

// The byte a reference name stands for, or -1 when it is not a valid reference.
int ResolveReference(std::string_view name) {
  if (name.size() >= 2 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return -1;
    unsigned long value = 0;
    for (char c : digits) {
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (hex && c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return -1;
      value = value * (hex ? 16 : 10) + digit;
      if (value > 0x10FFFF) return -1;  // beyond Unicode: not a character at all
    }
    if (value <= 0xFF) return static_cast<int>(value);
    // A Unicode character beyond the first 256: its cp1251 form (Cyrillic letters, dashes,
    // quotes, "№"), so that such pages stay searchable; "?" when the code page lacks it.
    const int byte = CodePointToCp1251(static_cast<char32_t>(value));
    return byte >= 0 ? byte : '?';
  }
  const auto& table = EntitiesByName();
  auto it = std::lower_bound(table.begin(), table.end(), name,
                             [](const TEntity& e, std::string_view n) { return e.name < n; });
  if (it != table.end() && it->name == name) return it->code;
  return -1;
}

// Character classes of the tokenizer.
constexpr unsigned char kBlank = 1;         // tab, LF, CR, space
constexpr unsigned char kEndsTagName = 2;   // blank or ">"
constexpr unsigned char kEndsAttrName = 4;  // blank, "=" or ">"

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> t{};
  for (unsigned char c : {'\t', '\n', '\r', ' '}) t[c] = kBlank | kEndsTagName | kEndsAttrName;
  t['>'] = kEndsTagName | kEndsAttrName;
  t['='] = kEndsAttrName;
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

// Index of the first byte of text at or after from in class cls (text.size() when none).
inline std::size_t ScanTo(std::string_view text, std::size_t from, unsigned char cls) {
  while (from < text.size() && !Is(text[from], cls)) ++from;
  return from;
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

void AppendDecodedHtml(std::string_view s, std::string& out) {
  std::size_t i = 0;
  // The next ";" is remembered: looking it up again for each "&" would make a run full of
  // "&" and one distant ";" quadratic.
  std::size_t semi = 0;
  bool semiKnown = false;
  while (true) {
    const std::size_t amp = FindChar(s, i, '&');
    if (amp == std::string_view::npos) {
      out.append(s, i);
      return;
    }
    out.append(s, i, amp - i);
    if (!semiKnown || (semi != std::string_view::npos && semi < amp)) {
      semi = FindChar(s, amp + 1, ';');
      semiKnown = true;
    }
    if (semi == std::string_view::npos) {
      out.append(s, amp);
      return;
    }
    const std::size_t nextAmp = FindChar(s.substr(0, semi), amp + 1, '&');
    if (nextAmp != std::string_view::npos) {
      out.append(s, amp, nextAmp - amp);
      i = nextAmp;
      continue;
    }
    const int code = ResolveReference(s.substr(amp + 1, semi - amp - 1));
    if (code < 0)
      out.append(s, amp, semi + 1 - amp);
    else
      out.push_back(static_cast<char>(code));
    i = semi + 1;
  }
}

// --- THtmlAttributes -------------------------------------------------------------------------

std::string_view THtmlAttributes::Name(int index) const {
  const TLine& line = FLines[index];
  return std::string_view(line.text).substr(0, line.nameLength);
}

std::string_view THtmlAttributes::Value(int index) const {
  const TLine& line = FLines[index];
  return std::string_view(line.text).substr(line.nameLength + 1);
}

std::string_view THtmlAttributes::Values(std::string_view name) const {
  for (int i = 0; i < FCount; ++i)
    if (SameText(Name(i), name)) return Value(i);
  return {};
}

THtmlAttributes::TLine& THtmlAttributes::Append() {
  if (FCount == static_cast<int>(FLines.size())) FLines.emplace_back();
  TLine& line = FLines[FCount++];
  line.text.clear();
  line.nameLength = 0;
  return line;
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
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    FLines.emplace_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
      ++end;
    start = end + 1;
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

std::string_view THtmlTagParser::Decoded(std::string_view s, std::string& buffer) const {
  if (!Translate || std::memchr(s.data(), '&', s.size()) == nullptr) return s;
  buffer.clear();
  AppendDecodedHtml(s, buffer);
  return buffer;
}

void THtmlTagParser::Execute() {
  if (FParsing) throw std::logic_error("THtmlTagParser::Execute called from its own handler");
  if (FText.empty() && !EndParser) {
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
  const std::string_view text = FText;
  const std::size_t start = piece.pos;
  if (text.compare(start + 1, 3, "!--") == 0) {
    ParseComment(piece, start);
    return;
  }
  // From here on a failure means the text ended inside the tag.
  auto endReached = [&] {
    piece.Fail(kHtmlErrorUnexpectedEnd, text.size());
    piece.pos = text.size();
  };
  std::size_t pos = SkipBlanks(text, start + 1);
  if (pos == text.size()) return endReached();
  const bool declaration = text[pos] == '!';
  std::string_view word;  // the declaration's text or the tag's name
  if (declaration) {
    const std::size_t gt = FindChar(text, pos + 1, '>');
    if (gt == std::string_view::npos) return endReached();
    word = text.substr(pos + 1, gt - pos - 1);
    pos = gt;
  } else {
    const std::size_t nameEnd = ScanTo(text, pos, kEndsTagName);
    if (nameEnd == text.size()) return endReached();
    word = text.substr(pos, nameEnd - pos);
    pos = nameEnd;
    FAttributes.Clear();
    if (!word.empty() && !ParseAttributes(pos)) return endReached();
    if (text[pos] != '>') {
      // The attribute list ended at an "=" without a name; the rest of the tag is dropped.
      pos = FindChar(text, pos, '>');
      if (pos == std::string_view::npos) return endReached();
    }
    if (word.size() == 6 && StartsWithAscii(word, 0, "script"))
      FScriptState = TScriptState::InScript;
  }
  if (const std::size_t lt = FindChar(text.substr(0, pos), start + 1, '<');
      lt != std::string_view::npos) {
    // Most likely a "<" that was meant as text, or a tag left unclosed: this one is not
    // reported, and the parse goes on from its ">".
    piece.Fail(kHtmlErrorLessThanInTag, lt);
    piece.pos = pos;
    return;
  }
  piece.pos = SkipLineBreak(text, pos + 1);
  if (OnBlock) OnBlock(*this, text.substr(start, pos + 1 - start));
  if (FStopped) return;
  if (declaration) {
    if (OnDTDTag) OnDTDTag(*this, Decoded(word, FNameBuffer));
  } else if (OnTag) {
    OnTag(*this, Decoded(word, FNameBuffer), FAttributes);
  }
}

bool THtmlTagParser::ParseAttributes(std::size_t& pos) {
  const std::string_view text = FText;
  const std::size_t size = text.size();
  // The list is only filled when someone will read it.
  const bool collect = static_cast<bool>(OnTag);
  while (true) {
    pos = SkipBlanks(text, pos);
    const std::size_t nameStart = pos;
    pos = ScanTo(text, pos, kEndsAttrName);
    if (pos == size) return false;
    if (pos == nameStart) return true;
    const std::string_view name = text.substr(nameStart, pos - nameStart);
    pos = SkipBlanks(text, pos);
    if (pos == size) return false;
    if (text[pos] != '=') continue;  // an attribute without a value is dropped
    pos = SkipBlanks(text, pos + 1);
    if (pos == size) return false;
    std::string_view value;
    const char quote = text[pos];
    if (quote == '"' || quote == '\'') {
      const std::size_t close = FindChar(text, pos + 1, quote);
      if (close == std::string_view::npos) return false;
      value = text.substr(pos + 1, close - pos - 1);
      pos = close + 1;
    } else {
      const std::size_t valueEnd = ScanTo(text, pos, kEndsTagName);
      if (valueEnd == size) return false;
      value = text.substr(pos, valueEnd - pos);
      pos = valueEnd;
    }
    if (!collect) continue;
    THtmlAttributes::TLine& line = FAttributes.Append();
    const bool decode = Translate;
    if (decode)
      AppendDecodedHtml(name, line.text);
    else
      line.text.append(name);
    line.nameLength = line.text.size();
    line.text += '=';
    if (decode)
      AppendDecodedHtml(value, line.text);
    else
      line.text.append(value);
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
