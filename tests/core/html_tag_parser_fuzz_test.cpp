// Random and mutated documents: the parser must reach the end of each one, never read outside
// its text (this program also runs under AddressSanitizer), report error positions inside the
// text, and cut the text into the same pieces whichever handlers are set.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/html_tag_parser.h"

using namespace remont::core;

namespace {

// Markup pieces the parser treats specially: tag, comment, declaration and script openers and
// closers, quotes, every kind of line break, partial and full references, high bytes and whole
// tags.
const char* const kTokens[] = {"<",
                               ">",
                               "</",
                               "<!--",
                               "-->",
                               "--",
                               "-",
                               "<!",
                               "<script>",
                               "<SCRIPT>",
                               "</script>",
                               "</SCRIPT>",
                               "<p>",
                               "</p>",
                               "<br/>",
                               "<br />",
                               "<a href=",
                               "=",
                               "\"",
                               "'",
                               " ",
                               "\t",
                               "\r\n",
                               "\n",
                               "\r",
                               "&",
                               ";",
                               "&#",
                               "&#x",
                               "&amp;",
                               "&nbsp;",
                               "&#1040;",
                               "&Copy;",
                               "#",
                               "x",
                               "text",
                               "\xC0\xE1\xE2",
                               "<td width=5 nowrap>",
                               "<font color='red'>",
                               "<!DOCTYPE html>",
                               "a > b",
                               "1 < 2"};

// A realistic page that MutatedPage damages. It has a declaration, a script hidden in a comment, a
// comment with an inner "--", quoted and unquoted attributes, and named and numeric references.
const std::string kSeedPage =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n"
    "<html><head><title>\xC4\xE2\xE8\xE3\xE0\xF2\xE5\xEB\xFC</title>\r\n"
    "<script language=\"JavaScript\"><!--\r\nfunction f(a){ return a-- > 0 && a < 9; }\r\n//-->"
    "</script></head>\r\n<body bgcolor=#FFFFFF><!-- header -- part -->\r\n"
    "<table border=1 cellpadding='2'><tr><td nowrap>\xCC\xEE\xEC\xE5\xED\xF2, \xCD&#183;\xEC</td>"
    "<td align=center>25&nbsp;&#8230;&nbsp;30</td></tr></table>\r\n"
    "<p><font face=\"Arial\" size=2>&laquo;\xD1\xED\xFF\xF2\xE8\xE5&raquo; &amp; &#xE0; &copy;"
    "</font><br/><img src=\"pic.gif\" alt=\"a > b\"></p></body></html>\r\n";

// One of kTokens, or a NUL byte.
std::string RandomToken(std::mt19937& rng) {
  // The range includes one value past the last token, and that value gives the NUL byte.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kTokens)));
  const int i = pick(rng);
  if (i == static_cast<int>(std::size(kTokens))) return std::string(1, '\0');
  return kTokens[i];
}

std::string RandomDocument(std::mt19937& rng) {
  std::string doc;
  // A document has from 0 to 120 tokens, so an empty document is tested too.
  const int count = std::uniform_int_distribution<int>(0, 120)(rng);
  for (int i = 0; i < count; ++i) doc += RandomToken(rng);
  return doc;
}

std::string MutatedPage(std::mt19937& rng) {
  std::string doc = kSeedPage;
  const int count = std::uniform_int_distribution<int>(1, 8)(rng);
  // The loop stops on an empty document, because drawing a position from 0 to size − 1 would wrap
  // around there.
  for (int i = 0; i < count && !doc.empty(); ++i) {
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, doc.size() - 1)(rng);
    switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
      case 0:
        // erase cuts the count down to what is left after the position, so a count past the end is
        // harmless.
        doc.erase(at, std::uniform_int_distribution<std::size_t>(1, 40)(rng));
        break;
      case 1:
        doc.insert(at, RandomToken(rng));
        break;
      case 2:
        doc[at] = static_cast<char>(rng());
        break;
      case 3:
        doc.resize(at);
        break;  // cut off: unclosed tags, quotes, comments, scripts
      default:
        // Up to 60 bytes are copied in front of themselves, because substr stops at the end of the
        // text.
        doc.insert(at, doc.substr(at, 60));
        break;
    }
  }
  return doc;
}

// Everything Run reports for one parse: the raw blocks, each error's code and position, and the
// number of handler calls of every kind.
struct Trace {
  std::vector<std::string> blocks;
  std::vector<std::pair<int, std::size_t>> errors;
  std::size_t calls = 0;
};

// Parses doc; with all set, every handler records, otherwise only OnBlock and OnError.
Trace Run(const std::string& doc, bool all, bool translate, std::string* parsedText = nullptr) {
  THtmlTagParser p;
  p.Translate = translate;
  p.Content.SetText(doc);
  if (parsedText) {
    parsedText->clear();
    // The parsed text is the lines joined with CR LF after each one. Error positions and blocks
    // are checked against this text.
    for (const auto& line : p.Content.Lines()) *parsedText += line + "\r\n";
    // The lines are the document cut at CR LF, LF and CR.
    std::string normalized;
    for (std::size_t i = 0; i < doc.size(); ++i) {
      // CR LF counts as one break and a lone CR as another, so both become one LF before
      // comparing.
      if (doc[i] == '\r' && i + 1 < doc.size() && doc[i + 1] == '\n') continue;
      normalized += doc[i] == '\r' ? '\n' : doc[i];
    }
    // Lines() has no empty line after a final break, so the joined lines always end in one, even
    // when the document did not.
    if (!normalized.empty() && normalized.back() != '\n') normalized += '\n';
    std::string joined;
    for (const auto& line : p.Content.Lines()) joined += line + "\n";
    EXPECT_EQ(joined, normalized);
  }
  Trace t;
  p.OnBlock = [&](THtmlTagParser&, std::string_view s) {
    ++t.calls;
    t.blocks.emplace_back(s);
  };
  p.OnError = [&](THtmlTagParser&, int code, std::size_t pos, bool&) {
    ++t.calls;
    t.errors.emplace_back(code, pos);
  };
  auto token = [&](THtmlTagParser&, std::string_view s) {
    ++t.calls;
    // The volatile store forces a read of both ends of the view, so that AddressSanitizer catches
    // a view outside the text.
    volatile char sink = s.empty() ? 0 : s.front() ^ s.back();  // touch both ends
    (void)sink;
  };
  if (all) {
    p.OnComment = token;
    p.OnScript = token;
    p.OnDTDTag = token;
    p.OnText = [&](THtmlTagParser& s, std::string_view text) {
      // A text run is only delivered when it is not empty.
      EXPECT_FALSE(text.empty());
      token(s, text);
    };
    p.OnTag = [&](THtmlTagParser& s, std::string_view name, const THtmlAttributes& attrs) {
      token(s, name);
      for (int i = 0; i < attrs.Count(); ++i) {
        // attrs[i] is the "name=value" form, so its length is the name, plus one for "=", plus the
        // value.
        EXPECT_EQ(attrs[i].size(), attrs.Name(i).size() + 1 + attrs.Value(i).size());
        token(s, attrs[i]);
      }
    };
  }
  p.Execute();
  return t;
}

void Check(const std::string& doc) {
  std::string text;
  const Trace full = Run(doc, true, true, &text);
  SCOPED_TRACE(testing::Message() << "document of " << doc.size() << " bytes");

  // Error positions count from 1 and never go back. The largest allowed is one past the last byte,
  // which is where an error at the end of the text is reported.
  std::size_t last = 1;
  for (const auto& [code, pos] : full.errors) {
    // The parser is only expected to report codes 1, 2, 4, 5 and 6.
    EXPECT_TRUE(code == 1 || code == 2 || code == 4 || code == 5 || code == 6) << code;
    EXPECT_GE(pos, last);
    EXPECT_LE(pos, text.size() + 1);
    last = pos;
  }
  // Blocks are pieces of the text, in order, never overlapping.
  std::size_t from = 0;
  for (const auto& block : full.blocks) {
    // Each search starts where the previous block ended, so blocks must come in text order and
    // must not overlap.
    const std::size_t at = text.find(block, from);
    ASSERT_NE(at, std::string::npos) << "block not in the text after offset " << from;
    from = at + block.size();
  }
  // Each step of the parse moves on, so the handlers are called a bounded number of times.
  std::size_t attributeBound = text.size();  // at most one attribute per byte
  // This bounds the calls: three per byte plus one, and one more per byte for attributes.
  EXPECT_LE(full.calls, 3 * (text.size() + 1) + attributeBound);

  // The bare run has Translate off and only OnBlock and OnError set. It must cut the text into the
  // same blocks and report the same errors, so neither decoding nor the handlers change how the
  // text is split.
  const Trace bare = Run(doc, false, false);
  EXPECT_EQ(bare.blocks, full.blocks);
  EXPECT_EQ(bare.errors, full.errors);
}

TEST(HtmlTagParserFuzz, RandomAndMutatedDocuments) {
  std::mt19937 rng(20261212);
  for (int i = 0; i < 6000; ++i) {
    Check(RandomDocument(rng));
    Check(MutatedPage(rng));
    // The test stops at the first failing document instead of piling up thousands of messages.
    if (HasFatalFailure() || HasFailure()) return;
  }
}

TEST(HtmlTagParserFuzz, LongAndDegenerateDocumentsEndQuickly) {
  // Each document is about a megabyte and is built to make a naive scan slow. Examples are an "&"
  // that searches far for its ";", runs of one bracket, endless comments or scripts, and tags with
  // thousands of attributes.
  const std::size_t n = 1 << 20;
  const std::string docs[] = {
      std::string(n, '&') + ";",  // "&" everywhere, one distant ";"
      "<p>" + std::string(n, '&') + "x;" + std::string(n / 2, '&'),
      std::string(n, '<'),
      std::string(n, '>'),
      std::string(n, '\0') + "<p>" + std::string(n, '\0'),
      "<!--" + std::string(n, '-') + "x",
      [&] {
        std::string s;
        while (s.size() < n) s += "<!-- -- x";
        return s;
      }(),
      [&] {
        std::string s = "<a";
        while (s.size() < n) s += " b";
        return s;
      }(),
      [&] {
        std::string s = "<a";
        while (s.size() < n) s += " b=\"c\"";
        return s + ">";
      }(),
      "<a href=\"" + std::string(n, 'x'),
      [&] {
        std::string s;
        while (s.size() < n) s += "<script>";
        return s;
      }(),
      [&] {
        std::string s;
        while (s.size() < n) s += "<script><!--";
        return s;
      }(),
      [&] {
        std::string s;
        while (s.size() < n) s += "<a <b <c ";
        return s;
      }(),
      std::string(n, ' ') + std::string(n, 'x'),  // one very long line
  };
  for (const auto& doc : docs) {
    Check(doc);
    if (HasFailure()) return;
  }
}

}  // namespace
