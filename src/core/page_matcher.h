#pragma once
// TPageMatcher: whether an HTML page (cp1251) holds a search text, as the full-text search
// decides it. The page's text runs (the text between two tags, trimmed, character references
// decoded) are lower-cased and have their line breaks dropped and their runs of spaces reduced
// to one; a page matches when one run contains the lower-cased search text. A phrase that a tag
// interrupts does not match, and the search text's own spaces are not collapsed, so a text with
// two spaces in a row never matches.
//
// The page is parsed with the tag parser and the parse stops at the first match. Before that, a
// quick pass over the page's raw bytes (no parse) looks for the text with the same lower-casing,
// line-break dropping, space collapsing and reference decoding, tags and all; a page where
// even that finds nothing cannot match and is not parsed. Most pages of a search are such.
// Text the
// parser reports as an error rather than as a run is searched as well: a run holding a ">"
// ("давление > 2 бар", "a => b") and the text after a tag whose quoted attribute value holds
// a "<".

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/html_tag_parser.h"

namespace remont::core {

class TPageMatcher {
 public:
  // text is the search text as typed; it is lower-cased here (cp1251 letters, Cyrillic too).
  explicit TPageMatcher(std::string_view text);
  TPageMatcher(const TPageMatcher&) = delete;
  TPageMatcher& operator=(const TPageMatcher&) = delete;

  // Called every so often while a page is parsed (every few hundred pieces, and every 64 KB of
  // a long text run), so that a caller can let its window answer on pages of any size.
  // Returning false abandons the page, which then counts as not matching.
  std::function<bool()> OnPoll;

  // Whether page holds the search text. The parser's memory is reused from page to page.
  bool PageContains(std::string_view page);
  // The search text, lower-cased.
  const std::string& SearchLower() const { return FSearchLower; }

 private:
  // The parser's text handler: true (and the parse stopped) when run holds the search text.
  void ParserText(THtmlTagParser& parser, std::string_view run);
  // Text the parser drops with an error: the run around a ">" (code 5), read from the
  // document; after a tag refused for a "<" inside it (code 4) the run starts past its ">".
  void ParserError(THtmlTagParser& parser, int code, std::size_t position, bool& stop);
  void Poll(THtmlTagParser& parser);
  // Whether the page's raw bytes, read as text runs are read, hold the search text: false
  // means no text run can hold it.
  bool MayContain(std::string_view page);
  // Whether the raw bytes from at on read as FCore (see MayContain); Candidate also notes at
  // as the first such place.
  bool CoreAt(std::string_view page, std::size_t at) const;
  bool Candidate(std::string_view page, std::size_t at);
  // Searches the collapsed text gathered in FRun; keeps its last bytes for a match that
  // straddles the next piece.
  bool SearchRun();

  THtmlTagParser FParser;
  std::string FSearchLower;
  // The search text without its leading and trailing spaces: what MayContain looks for, from
  // the bytes that can begin it (those lower-casing to its first byte, and "&").
  std::string FCore;
  std::string FStarts;
  std::string FRun;      // a text run lower-cased and collapsed, or its latest part
  std::string FDecoded;  // a recovered run, decoded
  bool FFound = false;
  bool FAbandoned = false;
  bool FAfterRefusedTag = false;
  unsigned FPieces = 0;
  // Where the first place MayContain found starts, and where the piece the parser reported
  // last ends (offsets into the page, which the parser holds as it is).
  std::size_t FFirstCandidate = 0;
  std::size_t FBlockEnd = 0;
};

}  // namespace remont::core
