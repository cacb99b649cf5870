#include "core/page_matcher.h"

#include <algorithm>
#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/cp1251.h"

namespace remont::core {
namespace {

// The cp1251 lower-casing as a table: every byte of every page goes through it.
const std::array<char, 256>& LowerTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = LowerChar(static_cast<char>(c));
    return t;
  }();
  return table;
}

// A long text run is searched in parts of this size, with a poll between them.
constexpr std::size_t kPart = 64 * 1024;
// The parse is polled after this many pieces (tags, runs, comments).
constexpr unsigned kPiecesPerPoll = 256;

inline bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

TPageMatcher::TPageMatcher(std::string_view text) : FSearchLower(AnsiLowerCase(text)) {
  const std::size_t first = FSearchLower.find_first_not_of(' ');
  if (first != std::string::npos)
    FCore = FSearchLower.substr(first, FSearchLower.find_last_not_of(' ') + 1 - first);
  if (!FCore.empty()) {
    const auto& lower = LowerTable();
    for (int c = 0; c < 256; ++c)
      if (lower[static_cast<std::size_t>(c)] == FCore[0] || c == '&')
        FStarts.push_back(static_cast<char>(c));
  }
  FParser.OnText = [this](THtmlTagParser& parser, std::string_view run) {
    ParserText(parser, run);
  };
  FParser.OnError = [this](THtmlTagParser& parser, int code, std::size_t position, bool& stop) {
    ParserError(parser, code, position, stop);
  };
  FParser.OnBlock = [this](THtmlTagParser& parser, std::string_view block) {
    FBlockEnd = static_cast<std::size_t>(block.data() + block.size() - parser.Text().data());
    if (++FPieces % kPiecesPerPoll == 0) Poll(parser);
  };
}

bool TPageMatcher::PageContains(std::string_view page) {
  FFound = false;
  FAbandoned = false;
  FAfterRefusedTag = false;
  FFirstCandidate = 0;
  if (!MayContain(page)) return false;
  FParser.SetText(page);
  FParser.Execute();
  return FFound && !FAbandoned;
}

bool TPageMatcher::CoreAt(std::string_view page, std::size_t at) const {
  // Reads the bytes as a text run is read for matching: references decoded as
  // AppendDecodedHtml decodes them, then lower-cased, CR and LF dropped, a space after a space
  // dropped. FCore starts with no space, so no space before at matters.
  const auto& lower = LowerTable();
  bool space = false;
  std::size_t i = at;
  for (std::size_t k = 0; k < FCore.size();) {
    if (i >= page.size()) return false;
    char c = page[i++];
    if (c == '&') {
      std::size_t end = i;
      while (end < page.size() && page[end] != ';' && page[end] != '&') ++end;
      if (end < page.size() && page[end] == ';') {
        const int byte = HtmlReferenceByte(page.substr(i, end - i));
        if (byte >= 0) {
          c = static_cast<char>(byte);
          i = end + 1;
        }
      }
    }
    if (c == '\r' || c == '\n') continue;
    c = lower[static_cast<unsigned char>(c)];
    if (c == ' ') {
      if (space) continue;
      space = true;
    } else {
      space = false;
    }
    if (c != FCore[k++]) return false;
  }
  return true;
}

bool TPageMatcher::Candidate(std::string_view page, std::size_t at) {
  if (!CoreAt(page, at)) return false;
  FFirstCandidate = at;
  return true;
}

bool TPageMatcher::MayContain(std::string_view page) {
  if (FCore.empty()) return true;  // only spaces: left to the parse
  const char* const data = page.data();
  const std::size_t size = page.size();
  std::size_t i = 0;
  std::size_t nextPoll = kPart * 16;
#ifdef __SSE2__
  if (FStarts.size() <= 3) {
    // Sixteen bytes at a time: the positions of the bytes that can begin the text.
    const __m128i a = _mm_set1_epi8(FStarts[0]);
    const __m128i b = _mm_set1_epi8(FStarts[FStarts.size() > 1 ? 1 : 0]);
    const __m128i c = _mm_set1_epi8(FStarts.back());
    for (; i + 16 <= size; i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(x, a), _mm_cmpeq_epi8(x, b)), _mm_cmpeq_epi8(x, c))));
      for (; mask != 0; mask &= mask - 1)
        if (Candidate(page, i + static_cast<std::size_t>(__builtin_ctz(mask)))) return true;
      if (i >= nextPoll) {
        nextPoll += kPart * 16;
        Poll(FParser);
        if (FAbandoned) return false;
      }
    }
  }
#endif
  for (; i < size; ++i) {
    if (FStarts.find(data[i]) != std::string::npos && Candidate(page, i)) return true;
    if (i >= nextPoll) {
      nextPoll += kPart * 16;
      Poll(FParser);
      if (FAbandoned) return false;
    }
  }
  return false;
}

void TPageMatcher::Poll(THtmlTagParser& parser) {
  if (OnPoll && !OnPoll()) {
    FAbandoned = true;
    parser.StopParse();
  }
}

bool TPageMatcher::SearchRun() { return FRun.find(FSearchLower) != std::string::npos; }

void TPageMatcher::ParserText(THtmlTagParser& parser, std::string_view run) {
  // Collapsing only makes a run shorter.
  if (run.size() < FSearchLower.size()) return;
  // A match starts at a place where the raw bytes read as the text; none is before the first
  // such place, so a run that ends before it holds none.
  if (FBlockEnd <= FFirstCandidate) return;
  const auto& lower = LowerTable();
  FRun.clear();
  bool space = false;  // the last byte kept is a space
  while (!run.empty()) {
    const std::string_view part = run.substr(0, kPart);
    run.remove_prefix(part.size());
    const std::size_t kept = FRun.size();
    FRun.resize(kept + part.size());
    char* out = FRun.data() + kept;
    for (const char byte : part) {
      if (byte == '\r' || byte == '\n') continue;
      const char c = lower[static_cast<unsigned char>(byte)];
      if (c == ' ') {
        if (space) continue;
        space = true;
      } else {
        space = false;
      }
      *out++ = c;
    }
    FRun.resize(static_cast<std::size_t>(out - FRun.data()));
    if (SearchRun()) {
      FFound = true;
      parser.StopParse();
      return;
    }
    if (run.empty()) return;
    // A match may straddle this part and the next: keep all but one byte of a match's length.
    const std::size_t keep = std::min(FRun.size(), FSearchLower.size() - 1);
    FRun.erase(0, FRun.size() - keep);
    Poll(parser);
    if (FAbandoned) return;
  }
}

void TPageMatcher::ParserError(THtmlTagParser& parser, int code, std::size_t position, bool& stop) {
  if (code == kHtmlErrorLessThanInTag) {
    // The parse goes on from the refused tag's ">", as a text run that starts with it.
    FAfterRefusedTag = true;
    return;
  }
  if (code != kHtmlErrorGreaterInText) return;
  const std::string_view text = parser.Text();
  const std::size_t gt = position - 1;  // positions are 1-based
  if (position == 0 || gt >= text.size()) return;
  // The run starts after the piece before it, which ends with ">" (a tag, comment or
  // declaration), or at the start of the page; it runs to the next "<".
  std::size_t start = gt;
  if (FAfterRefusedTag)
    start = gt + 1;
  else
    while (start > 0 && text[start - 1] != '>' && text[start - 1] != '<') --start;
  FAfterRefusedTag = false;
  std::size_t end = text.find('<', gt);
  if (end == std::string_view::npos) end = text.size();
  if (start >= end) return;
  FBlockEnd = end;
  std::string_view run = text.substr(start, end - start);
  while (!run.empty() && IsTrimmed(run.front())) run.remove_prefix(1);
  while (!run.empty() && IsTrimmed(run.back())) run.remove_suffix(1);
  if (run.empty()) return;
  if (parser.Translate && std::memchr(run.data(), '&', run.size()) != nullptr) {
    FDecoded.clear();
    AppendDecodedHtml(run, FDecoded);
    run = FDecoded;
  }
  ParserText(parser, run);
  if (FFound || FAbandoned) stop = true;
}

}  // namespace remont::core
