#include "core/page_bounds.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "core/convert.h"
#include "core/cp1251.h"

namespace remont::core {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Tags that never hold others: their content ends where the next of a kind or their parent's
// end comes (p, li, cells and rows), or they have none (br, img, ...).
bool OpensNoLevel(std::string_view name) {
  static constexpr std::array<std::string_view, 28> kNames = {
      "area", "base",  "basefont", "br",  "col",   "dd",     "dt",     "embed", "frame", "hr",
      "img",  "input", "isindex",  "li",  "link",  "meta",   "option", "p",     "param", "source",
      "td",   "th",    "tr",       "wbr", "track", "keygen", "spacer", "nextid"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// One attribute of a tag: where its value lies in the page (empty when it has none).
struct TAttribute {
  std::string name;  // lowered
  std::size_t valueStart = 0;
  std::size_t valueEnd = 0;
};

struct TTag {
  bool closing = false;
  bool selfClosed = false;  // "/" before its ">"
  std::string name;         // lowered
  std::vector<TAttribute> attributes;
  std::size_t end = 0;  // just past the tag's ">" (the page's end when it has none)
};

// Reads pieces of a page the way the renderer's HTML reader does.
class TScanner {
 public:
  explicit TScanner(std::string_view text) : text_(text) {}

  std::size_t Pos() const { return pos_; }
  void SetPos(std::size_t pos) { pos_ = pos; }

  void EatSpace() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
  }
  bool At(char c, std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() && text_[pos_ + ahead] == c;
  }
  bool AtText(std::string_view s) const {
    if (text_.size() - pos_ < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (LowerChar(text_[pos_ + i]) != s[i]) return false;
    return true;
  }

  // A word: quoted (to its closing quote) or up to a blank, "<", "=", ">" or "/>". Returns the
  // range of its text without quotes.
  std::pair<std::size_t, std::size_t> Word() {
    if (At('"') || At('\'')) {
      const char quote = text_[pos_++];
      const std::size_t start = pos_;
      const std::size_t close = text_.find(quote, pos_);
      const std::size_t end = close == std::string_view::npos ? text_.size() : close;
      pos_ = close == std::string_view::npos ? text_.size() : close + 1;
      return {start, end};
    }
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '>' || (c == '/' && At('>', 1)) || c == '<' || c == '=' || IsSpace(c)) break;
      ++pos_;
    }
    return {start, pos_};
  }

  // The tag whose "<" lies just before Pos(); Pos() ends past it.
  TTag Tag() {
    TTag tag;
    EatSpace();
    if (At('/')) {
      tag.closing = true;
      ++pos_;
      EatSpace();
      const auto [start, end] = Word();
      tag.name = AnsiLowerCase(text_.substr(start, end - start));
    } else {
      const auto [start, end] = Word();
      tag.name = AnsiLowerCase(text_.substr(start, end - start));
      while (pos_ < text_.size()) {
        EatSpace();
        if (At('>') || At('/')) break;
        const auto [keyStart, keyEnd] = Word();
        if (keyStart == keyEnd) break;
        TAttribute attribute;
        attribute.name = AnsiLowerCase(text_.substr(keyStart, keyEnd - keyStart));
        EatSpace();
        if (At('=')) {
          ++pos_;
          EatSpace();
          const auto [valueStart, valueEnd] = Word();
          attribute.valueStart = valueStart;
          attribute.valueEnd = valueEnd;
        }
        tag.attributes.push_back(std::move(attribute));
      }
    }
    while (pos_ < text_.size() && text_[pos_] != '>') {
      if (text_[pos_] == '/') tag.selfClosed = true;
      ++pos_;
    }
    tag.end = std::min(pos_ + 1, text_.size());
    pos_ = tag.end;
    return tag;
  }

  // Past "<!...": a comment to its "-->", anything else to its ">".
  void SkipDeclaration() {
    const bool comment = At('-', 1) && At('-', 2);
    const std::size_t end = comment ? text_.find("-->", pos_ + 3) : text_.find('>', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + (comment ? 3 : 1);
  }

  // Where the next "</style" starts (the page's end when there is none), from Pos().
  std::size_t FindStyleEnd() const {
    for (std::size_t at = text_.find('<', pos_); at != std::string_view::npos;
         at = text_.find('<', at + 1)) {
      std::size_t i = at + 1;
      while (i < text_.size() && IsSpace(text_[i])) ++i;
      if (i < text_.size() && text_[i] == '/') {
        TScanner probe(text_);
        probe.SetPos(i + 1);
        probe.EatSpace();
        if (probe.AtText("style")) return at;
      }
    }
    return text_.size();
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The leading digits of a value as a number, up to limit + 1; -1 without any.
long long LeadingNumber(std::string_view value, long long limit) {
  std::size_t pos = 0;
  return ReadDigits(value, pos, limit + 1).value_or(-1);
}

bool IsTablePart(std::string_view name) {
  static constexpr std::array<std::string_view, 9> kNames = {
      "tr", "td", "th", "thead", "tbody", "tfoot", "caption", "col", "colgroup"};
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

// The deepest nesting of tables, at most bounds.maxTableDepth, at which the page's layout work
// stays within bounds.maxLayoutWork. Work is counted in bytes of text, a row or cell counting
// kCellWork more; what lies d tables deep counts 2^(d-1) times. Deeper tables are flattened into
// the one at that depth, so their content counts at that depth.
int TableDepthWithinBudget(std::string_view html, const TPageBounds& bounds) {
  constexpr long long kCellWork = 64;
  constexpr int kBuckets = 64;
  std::array<long long, kBuckets> work{};  // work lying at each depth, the deepest ones together
  int depth = 0;
  TScanner scan(html);
  while (scan.Pos() < html.size()) {
    const std::size_t lt = std::min(html.find('<', scan.Pos()), html.size());
    work[static_cast<std::size_t>(std::min(depth, kBuckets - 1))] +=
        static_cast<long long>(lt - scan.Pos());
    if (lt == html.size()) break;
    scan.SetPos(lt + 1);
    scan.EatSpace();
    if (scan.At('!')) {
      scan.SkipDeclaration();
      continue;
    }
    const TTag tag = scan.Tag();
    if (tag.name == "table") {
      if (tag.closing)
        depth = std::max(depth - 1, 0);
      else if (!tag.selfClosed)
        ++depth;
    } else if (!tag.closing && (tag.name == "td" || tag.name == "th" || tag.name == "tr")) {
      work[static_cast<std::size_t>(std::min(depth, kBuckets - 1))] += kCellWork;
    } else if (!tag.closing && tag.name == "style") {
      scan.SetPos(scan.FindStyleEnd());
    }
  }
  for (int cap = std::max(bounds.maxTableDepth, 1); cap > 1; --cap) {
    long long total = 0;
    for (int d = 1; d < kBuckets; ++d)
      total += work[static_cast<std::size_t>(d)] << (std::min(d, cap) - 1);
    if (total <= bounds.maxLayoutWork) return cap;
  }
  return 1;
}

class TBounder {
 public:
  TBounder(std::string_view html, const TPageBounds& bounds)
      : html_(html), bounds_(bounds), tableDepth_(TableDepthWithinBudget(html, bounds)) {}

  std::string Run() {
    TScanner scan(html_);
    while (true) {
      const std::size_t lt = html_.find('<', scan.Pos());
      if (lt == std::string_view::npos) break;
      scan.SetPos(lt + 1);
      scan.EatSpace();
      if (scan.At('!')) {
        scan.SkipDeclaration();
        continue;
      }
      TTag tag = scan.Tag();
      if (tag.closing)
        Close(tag, lt);
      else if (tag.name == "style")
        Style(scan, tag, lt);
      else
        Open(tag, lt);
    }
    if (!changed_) return std::string(html_);
    out_.append(html_.substr(copied_));
    return std::move(out_);
  }

 private:
  // Leaves [start, end) of the page out, or puts replacement in its place.
  void Replace(std::size_t start, std::size_t end, std::string_view replacement = {}) {
    changed_ = true;
    out_.append(html_.substr(copied_, start - copied_));
    out_.append(replacement);
    copied_ = end;
  }

  bool InDroppedTable() const {
    const auto it = dropped_.find("table");
    return it != dropped_.end() && it->second > 0;
  }

  void Drop(const TTag& tag, std::size_t start) {
    Replace(start, tag.end);
    ++dropped_[tag.name];
  }

  void Open(const TTag& tag, std::size_t start) {
    if (tag.name == "img" || tag.name == "input") {
      if (++pictures_ > bounds_.maxPictures) return Replace(start, tag.end);
    } else if (InDroppedTable() && IsTablePart(tag.name)) {
      // The rows and cells of a table left out go with it: its content joins the cell around.
      if (OpensNoLevel(tag.name) || tag.selfClosed) return Replace(start, tag.end, " ");
      return Drop(tag, start);
    } else if (tag.name == "td" || tag.name == "th" || tag.name == "tr") {
      // A blank in its place keeps the words of neighbouring cells apart: run together they
      // would make one word the layout cannot break.
      if (++cells_ > bounds_.maxCells) return Replace(start, tag.end, " ");
      if (tag.name == "tr" && !rowColumns_.empty()) rowColumns_.back() = 0;
    }
    if (!OpensNoLevel(tag.name) && !tag.selfClosed) {
      const bool table = tag.name == "table";
      if (static_cast<int>(stack_.size()) >= bounds_.maxDepth ||
          (table && static_cast<int>(rowColumns_.size()) >= tableDepth_))
        return Drop(tag, start);
      stack_.push_back(tag.name);
      ++open_[tag.name];
      if (table) rowColumns_.push_back(0);
    }
    Numbers(tag, start);
  }

  void Close(const TTag& tag, std::size_t start) {
    if (InDroppedTable() && IsTablePart(tag.name)) {
      auto part = dropped_.find(tag.name);
      if (part != dropped_.end() && part->second > 0) --part->second;
      Replace(start, tag.end);
      return;
    }
    if (OpensNoLevel(tag.name)) return;
    auto dropped = dropped_.find(tag.name);
    if (dropped != dropped_.end() && dropped->second > 0) {
      --dropped->second;
      Replace(start, tag.end);
      return;
    }
    // The end tag closes the nearest open element of its name and all opened inside it; one
    // that closes nothing is ignored by the renderer and stays as written.
    auto open = open_.find(tag.name);
    if (open == open_.end() || open->second == 0) return;
    while (!stack_.empty()) {
      const std::string name = std::move(stack_.back());
      stack_.pop_back();
      --open_[name];
      if (name == "table") rowColumns_.pop_back();
      if (name == tag.name) break;
    }
  }

  void Style(TScanner& scan, const TTag& tag, std::size_t start) {
    const std::size_t bodyEnd = scan.FindStyleEnd();
    const std::size_t size = bodyEnd - std::min(tag.end, bodyEnd);
    if (styleBytes_ + size <= bounds_.maxStyleBytes) {
      styleBytes_ += size;
      Open(tag, start);
      return;
    }
    // Rules past the bound are left out whole, with their element, up to its end tag.
    std::size_t end = bodyEnd;
    if (bodyEnd < html_.size()) {
      scan.SetPos(bodyEnd + 1);
      end = scan.Tag().end;
    }
    scan.SetPos(end);
    Replace(start, end);
  }

  // Cuts spans, widths and heights to the bounds; a cell's spans also to what its row and the
  // page have left. A number is rewritten only when it comes down.
  void Numbers(const TTag& tag, std::size_t start) {
    const bool cell = tag.name == "td" || tag.name == "th";
    auto value = [this](const TAttribute& a) {
      return html_.substr(a.valueStart, a.valueEnd - a.valueStart);
    };
    long long columns = 1;
    long long rows = 1;
    if (cell) {
      // The last of several spans of a kind is the one that counts, as in the renderer.
      for (const TAttribute& a : tag.attributes) {
        const long long n = LeadingNumber(value(a), bounds_.maxSpan);
        if (n < 1) continue;
        if (a.name == "colspan") columns = std::min<long long>(n, bounds_.maxSpan);
        if (a.name == "rowspan") rows = std::min<long long>(n, bounds_.maxSpan);
      }
      long long* row = rowColumns_.empty() ? nullptr : &rowColumns_.back();
      if (row) columns = std::clamp(bounds_.maxRowColumns - *row, 1LL, columns);
      if (gridCells_ + columns * rows > bounds_.maxGridCells) columns = rows = 1;
      gridCells_ += columns * rows;
      if (row) *row += columns;
    }
    std::string rewritten;
    std::size_t from = start;
    for (const TAttribute& a : tag.attributes) {
      const bool span = a.name == "colspan" || a.name == "rowspan";
      if (!span && a.name != "width" && a.name != "height") continue;
      const long long limit = span ? bounds_.maxSpan : bounds_.maxLength;
      const std::string_view text = value(a);
      const long long n = LeadingNumber(text, limit);
      if (n < 0) continue;
      const long long wanted =
          cell && span ? (a.name == "colspan" ? columns : rows) : std::min(n, limit);
      std::size_t digits = 0;
      while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
      if (digits <= 9 && n <= wanted) continue;
      rewritten.append(html_.substr(from, a.valueStart - from));
      rewritten.append(std::to_string(wanted));
      from = a.valueStart + digits;
    }
    if (from == start) return;
    rewritten.append(html_.substr(from, tag.end - from));
    Replace(start, tag.end, rewritten);
  }

  std::string_view html_;
  const TPageBounds& bounds_;
  const int tableDepth_;  // tables nested deeper are left out
  std::string out_;
  std::size_t copied_ = 0;
  bool changed_ = false;

  std::vector<std::string> stack_;      // the open elements that count, outermost first
  std::map<std::string, int> open_;     // how many of each name are on stack_
  std::map<std::string, int> dropped_;  // start tags left out whose end tags are still to come
  std::vector<long long> rowColumns_;   // per open table: the columns of its current row
  int pictures_ = 0;
  int cells_ = 0;
  long long gridCells_ = 0;
  std::size_t styleBytes_ = 0;
};

}  // namespace

std::string BoundPageMarkup(std::string_view html, const TPageBounds& bounds) {
  return TBounder(html, bounds).Run();
}

}  // namespace remont::core
