#pragma once
// THtmlTagParser: a small, forgiving tokenizer for HTML pages in cp1251. It builds no tree: it
// walks the document once, left to right, and hands every tag, text run, comment, script body
// and declaration to the handlers that are set, in document order. The full-text search uses it
// to pull the visible text out of each page and stops it as soon as the text is found.
//
// Bad markup never throws: each problem is an error code given to OnError (when set) with a
// 1-based byte position, and the parse goes on. Exceptions thrown by handlers pass through
// Execute unchanged.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

class THtmlTagParser;

// Error codes given to OnError, with the position each one reports.
inline constexpr int kHtmlErrorUnexpectedEnd = 1;    // end inside a tag, declaration or attribute,
                                                     // or after a comment's closing dashes: where
                                                     // the end was met (length + 1)
inline constexpr int kHtmlErrorUnclosedComment = 2;  // no closing "--": length + 1
inline constexpr int kHtmlErrorLessThanInTag = 4;    // a "<" inside a tag: that "<"
inline constexpr int kHtmlErrorGreaterInText = 5;    // a ">" in a text run: that ">"
inline constexpr int kHtmlErrorUnclosedScript = 6;   // no "</SCRIPT>": length + 1

// The attributes of one tag, as lines "name=value" in the order written. Names keep their case;
// names and values are decoded when the parser's Translate is set. Views returned stay valid
// until the handler that received the list returns.
//
// The parser hands out the list unread: it only notes where the tag's attributes start, and the
// lines are read from the tag (and decoded) when a handler first asks for them, so a handler that
// never looks at the attributes costs nothing for them. A copy holds the lines themselves.
class THtmlAttributes {
 public:
  THtmlAttributes() = default;
  THtmlAttributes(const THtmlAttributes& other) { *this = other; }
  THtmlAttributes& operator=(const THtmlAttributes& other);

  int Count() const {
    Read();
    return static_cast<int>(FLines.size());
  }
  bool Empty() const { return Count() == 0; }
  // The whole line "name=value"; index must be below Count().
  std::string_view operator[](int index) const {
    Read();
    return std::string_view(FBuffer.data() + FLines[index].start, FLines[index].length);
  }
  std::string_view Name(int index) const;
  std::string_view Value(int index) const;
  // The value of the first attribute whose name equals name ignoring case; empty when none.
  std::string_view Values(std::string_view name) const;

 private:
  friend class THtmlTagParser;
  struct TLine {
    std::size_t start;
    std::size_t nameLength;
    std::size_t length;
  };
  // Makes the list that of a tag whose attributes start at source (nullptr: a tag without any)
  // in a text ending at end; decode tells whether names and values are to be decoded.
  void Reset(const char* source, const char* end, bool decode) {
    FSource = source;
    FSourceEnd = end;
    FDecode = decode;
    if (source == nullptr) Clear();
  }
  // Reads the lines from the tag if that has not been done yet.
  void Read() const {
    if (FSource != nullptr) Fill();
  }
  void Fill() const;
  void Clear() const {
    FSize = 0;
    FLines.clear();
  }
  void Add(std::string_view name, std::string_view value) const;
  // Replaces every name and value by its decoded form.
  void Decode() const;

  // Where the unread attributes are; FSource is nullptr once the lines are read.
  mutable const char* FSource = nullptr;
  const char* FSourceEnd = nullptr;
  bool FDecode = false;
  // The lines back to back in the first FSize bytes of FBuffer, which only grows: a parse
  // that has warmed up allocates nothing for attributes. Filled by the const readers, hence
  // mutable.
  mutable std::string FBuffer;
  mutable std::size_t FSize = 0;
  mutable std::string FSpare;  // where Decode writes
  mutable std::vector<TLine> FLines;
};

// The document as a list of lines. Every change tells the owning parser, which drops its cached
// text so that the next Execute reads the new lines. Owned by its parser; not copyable on its
// own, but assigning one to another copies the lines.
class THtmlContent {
 public:
  THtmlContent(const THtmlContent&) = delete;
  THtmlContent& operator=(const THtmlContent& other);
  THtmlContent& operator=(std::vector<std::string> lines);

  void Add(std::string line);
  void Clear();
  // Replaces the lines with those of text, which is split at CR LF, a lone LF or a lone CR; a
  // line break at the very end makes no empty last line.
  void SetText(std::string_view text);

  int Count() const { return static_cast<int>(FLines.size()); }
  const std::string& operator[](int index) const { return FLines[index]; }
  const std::vector<std::string>& Lines() const { return FLines; }

 private:
  friend class THtmlTagParser;
  explicit THtmlContent(THtmlTagParser& owner) : FOwner(owner) {}
  void Changed();

  THtmlTagParser& FOwner;
  std::vector<std::string> FLines;
};

// Handlers. Views passed to them point into the parser's own buffers and stay valid only until
// the handler returns. A handler may call StopParse and may change Content or Translate; it must
// not replace the handler that is running, and must not call Execute on the same parser.
using THtmlTokenEvent = std::function<void(THtmlTagParser& sender, std::string_view token)>;
using THtmlTagEvent = std::function<void(THtmlTagParser& sender, std::string_view name,
                                         const THtmlAttributes& attributes)>;
// stop starts false; setting it true ends Execute after the handler returns.
using THtmlErrorEvent =
    std::function<void(THtmlTagParser& sender, int code, std::size_t position, bool& stop)>;

class THtmlTagParser {
 public:
  THtmlTagParser();
  THtmlTagParser(const THtmlTagParser&) = delete;
  THtmlTagParser& operator=(const THtmlTagParser&) = delete;

  // Decode character references in tag names, attribute names and values, declarations and
  // text runs (never in comments or script bodies).
  bool Translate = true;
  // When set, a parse that finds no cached text parses nothing instead of reading Content.
  bool EndParser = false;
  THtmlContent Content{*this};

  THtmlTokenEvent OnBlock;    // every raw piece: a whole tag, comment, script body or text run
  THtmlErrorEvent OnError;    // syntax problems, see the codes above; without it they are ignored
  THtmlTagEvent OnTag;        // a tag: its name ("/p" for a closing tag) and attributes
  THtmlTokenEvent OnText;     // a text run, trimmed and decoded; never empty
  THtmlTokenEvent OnComment;  // the inside of a comment
  THtmlTokenEvent OnScript;   // the body of a script element
  THtmlTokenEvent OnDTDTag;   // a declaration ("<!" ...): the text after "!"

  // Parses the document: the cached text, else the lines of Content each followed by CR LF.
  // Returns when the text is exhausted, StopParse was called, or OnError set its stop flag.
  // Calling it from a handler of the same parser throws std::logic_error.
  void Execute();
  // Ends the running parse once the handler that calls it returns; no other handler runs.
  void StopParse() { FStopped = true; }

  // Makes text the document without splitting it into Content's lines (which are emptied): the
  // next Execute parses text as it is, followed by CR LF unless it ends with a line break, and
  // reuses the memory of the previous document. Line breaks inside text stay as written, so
  // handlers see the same pieces as through Content except that a lone LF or CR is not made
  // CR LF. For callers that parse many documents one after another (the full-text search).
  void SetText(std::string_view text);
  // The document as the running (or last) parse sees it; views given to handlers and the
  // positions given to OnError point into it. Valid until the document changes.
  std::string_view Text() const { return FText; }

 private:
  friend class THtmlContent;
  enum class TScriptState { Normal, InScript, InScriptComment };
  struct TPiece;

  void ContentChanged();
  void ParseScript(TPiece& piece);
  void ParseMarkup(TPiece& piece);
  void ParseComment(TPiece& piece, std::size_t start);
  void ParseText(TPiece& piece);
  // Text as it should reach a handler: s itself, or s decoded into buffer when it holds a "&"
  // and Translate is set.
  std::string_view Decoded(std::string_view s, std::string& buffer) const;

  std::string FText;  // the document as one string, cached between parses
  bool FStopped = false;
  bool FParsing = false;
  bool FTextStale = false;  // Content changed during a parse; drop FText when it ends
  TScriptState FScriptState = TScriptState::Normal;
  THtmlAttributes FAttributes;
  std::string FNameBuffer;  // decoded tag name or declaration
  std::string FTextBuffer;  // decoded text run
};

// The character reference named for a byte ("nbsp" for 160, "amp" for 38), or empty when the
// byte has no name. Names are the HTML 4.01 Latin-1 entities and quot, amp, lt, gt.
std::string_view HtmlEntityName(unsigned char code);

// The cp1251 byte that the character reference "&" + name + ";" stands for, as
// AppendDecodedHtml decodes it, or -1 when it is not a valid reference (then it stays as written).
int HtmlReferenceByte(std::string_view name);

// s with its character references replaced by single cp1251 bytes, appended to out. Numeric
// references up to 255 give that byte; larger ones give the cp1251 form of that Unicode
// character, or "?" when the code page lacks it. Names are case-sensitive. A reference that is
// not valid is copied as written.
void AppendDecodedHtml(std::string_view s, std::string& out);

}  // namespace remont::core
