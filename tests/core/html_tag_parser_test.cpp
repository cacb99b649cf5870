/*
 * Checks the HTML tag parser one document at a time. Each case lists the handler calls the parser
 * is expected to make: tags with their attributes, trimmed text, comments, scripts, declarations,
 * and errors with their positions. Further cases cover the raw blocks, reference decoding,
 * stopping from a handler, the cached text behind EndParser and Content, exceptions from handlers,
 * and SetText. Recorder attaches a handler for every event, and Parse feeds it the lines of each
 * document.
 */
#include "core/html_tag_parser.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/cp1251.h"

using namespace remont::core;

namespace {

// Records what a parser reports, one line per handler call: "tag:name|a=1|b=2", "text:...",
// "comment:...", "script:...", "dtd:...", "error:code@position". Raw pieces go to blocks.
struct Recorder {
  std::vector<std::string> events;
  std::vector<std::string> blocks;

  void Attach(THtmlTagParser& p) {
    // Raw blocks go to their own list, so the event list only shows what the other handlers were
    // given.
    p.OnBlock = [this](THtmlTagParser&, std::string_view s) { blocks.emplace_back(s); };
    p.OnTag = [this](THtmlTagParser&, std::string_view name, const THtmlAttributes& attrs) {
      std::string e = "tag:" + std::string(name);
      // Each attribute is written in its "name=value" form, which keeps the expected strings
      // short.
      for (int i = 0; i < attrs.Count(); ++i) e += "|" + std::string(attrs[i]);
      events.push_back(e);
    };
    p.OnText = [this](THtmlTagParser&, std::string_view s) { Add("text:", s); };
    p.OnComment = [this](THtmlTagParser&, std::string_view s) { Add("comment:", s); };
    p.OnScript = [this](THtmlTagParser&, std::string_view s) { Add("script:", s); };
    p.OnDTDTag = [this](THtmlTagParser&, std::string_view s) { Add("dtd:", s); };
    p.OnError = [this](THtmlTagParser&, int code, std::size_t pos, bool&) {
      events.push_back("error:" + std::to_string(code) + "@" + std::to_string(pos));
    };
  }
  void Add(const char* kind, std::string_view s) { events.push_back(kind + std::string(s)); }
};

// Parses lines (joined with CR LF by the parser) with every handler set.
Recorder Parse(std::vector<std::string> lines, bool translate = true) {
  THtmlTagParser p;
  p.Translate = translate;
  p.Content = std::move(lines);
  Recorder r;
  r.Attach(p);
  p.Execute();
  return r;
}

using Events = std::vector<std::string>;

struct Case {
  const char* what;
  std::vector<std::string> lines;
  Events events;
};

TEST(HtmlTagParser, ReportsTheEventsOfEachDocument) {
  // Error positions count from 1 in the text made of the lines with CR LF after each. "<a" becomes
  // 4 bytes, so running off its end reports 5. In "<b>a > b</b>" the stray ">" is byte 6. In "<a
  // <b>t" the second "<" is byte 4 and the ">" is byte 6.
  const Case cases[] = {
      {"tags and text", {"<p>Hello</p>"}, {"tag:p", "text:Hello", "tag:/p"}},
      {"slash after the name stays in it, after a blank it is a dropped attribute",
       {"<br/><br /><BR>"},
       {"tag:br/", "tag:br", "tag:BR"}},
      {"attributes: unquoted, quoted, blanks around =, names keep case, no = dropped",
       {"<td nowrap width=5 ALIGN = \"center\" title='a > b' checked>x"},
       {"tag:td|width=5|ALIGN=center|title=a > b", "text:x"}},
      {"a quoted value runs across line breaks",
       {"<a title=\"one", "two\">x</a>"},
       {"tag:a|title=one\r\ntwo", "text:x", "tag:/a"}},
      {"an empty value", {"<a b= >"}, {"tag:a|b="}},
      {"an = without a name ends the attributes; the rest of the tag is dropped",
       {"<a x=1 =b href=c>t"},
       {"tag:a|x=1", "text:t"}},
      {"an empty tag", {"<>x"}, {"tag:", "text:x"}},
      {"text is trimmed; a blank-only run is not text",
       {"<p>  \t one  two \x01</p><p>   </p>"},
       {"tag:p", "text:one  two", "tag:/p", "tag:p", "tag:/p"}},
      {"a > in text drops the run", {"<b>a > b</b>"}, {"tag:b", "error:5@6", "tag:/b"}},
      {"a script body with < is delivered whole",
       {"<script>if (a<b) x('<p>');</script>after"},
       {"tag:script", "script:if (a<b) x('<p>');", "tag:/script", "text:after"}},
      {"a closing script tag in any case; blanks kept in the body",
       {"<Script>", "  x = 1;", "</sCrIpT>"},
       {"tag:Script", "script:  x = 1;\r\n", "tag:/sCrIpT"}},
      {"a script wrapped in a comment goes through the comment, inner -- included",
       {"<SCRIPT>", "<!-- hide", "x--;", "// -->", "</SCRIPT>"},
       {"tag:SCRIPT", "script: hide\r\nx--;\r\n// ", "tag:/SCRIPT"}},
      {"a comment ends only at -- then blanks then >",
       {"<!-- a -- b --x-- --->y"},
       {"comment: a -- b --x-- ", "text:y"}},
      {"an empty comment", {"<!---->z"}, {"comment:", "text:z"}},
      {"a declaration",
       {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">"},
       {"dtd:DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\""}},
      {"references are decoded in names, values, declarations and text, not comments or scripts",
       {"<a&amp;b t&#61;x=\"&lt;&copy;\"><!x &gt;>&laquo;&#1058;&#1054;&raquo; &nbsp;",
        "<!-- &amp; --><script>&amp;</script>"},
       {"tag:a&b|t=x=<\xA9", "dtd:x >", "text:\xAB\xD2\xCE\xBB \xA0", "comment: &amp; ",
        "tag:script", "script:&amp;", "tag:/script"}},
      {"the text ends inside a tag", {"<a"}, {"error:1@5"}},
      {"the text ends inside a quoted value", {"<p title=\"x>"}, {"error:1@15"}},
      {"the text ends inside a declaration", {"<!DOCTYPE"}, {"error:1@12"}},
      {"a comment without --", {"<!-- open"}, {"error:2@12"}},
      {"the text ends after a comment's dashes", {"<!-- x --"}, {"error:1@12"}},
      {"a < inside a tag drops the tag; the run from its > is dropped too",
       {"<a <b>t"},
       {"error:4@4", "error:5@6"}},
      {"a script without its closing tag", {"<script>x"}, {"tag:script", "error:6@12"}},
      {"a script with only blanks after it", {"<script>  "}, {"tag:script", "error:6@13"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case names itself in the trace, so a failure shows which document went wrong.
    EXPECT_EQ(Parse(c.lines).events, c.events);
  }
}

TEST(HtmlTagParser, BlocksAreTheRawPiecesWithOneLineBreakRemovedFromText) {
  // The "a" line and the empty line after it give "a\r\n\r\n". One break is removed, so the block
  // is "a\r\n". The trailing blanks are a block too, but not a text event.
  Recorder r = Parse({"<p class=\"x\">", "a", "", "<!-- c -->", "<script>s</script>", "   "});
  EXPECT_EQ(r.blocks, (Events{"<p class=\"x\">", "a\r\n", "<!-- c -->", "<script>", "s",
                              "</script>", "   "}));
  EXPECT_EQ(r.events, (Events{"tag:p|class=x", "text:a", "comment: c ", "tag:script", "script:s",
                              "tag:/script"}));
}

TEST(HtmlTagParser, TranslateOffLeavesReferencesAlone) {
  // With Translate off, references stay as written in tag names, attribute values and text alike.
  Recorder r = Parse({"<a&amp; v=\"&lt;\">&copy;"}, false);
  EXPECT_EQ(r.events, (Events{"tag:a&amp;|v=&lt;", "text:&copy;"}));
}

TEST(HtmlTagParser, AttributeAccessors) {
  THtmlTagParser p;
  p.Content.SetText("<IMG SRC=\"a.gif\" a&#61;b=c>");
  int calls = 0;
  p.OnTag = [&](THtmlTagParser&, std::string_view, const THtmlAttributes& a) {
    ++calls;
    ASSERT_EQ(a.Count(), 2);
    // Values finds a name whatever its case and gives empty text for a name the tag does not have.
    EXPECT_EQ(a.Values("src"), "a.gif");
    EXPECT_EQ(a.Values("alt"), "");
    EXPECT_EQ(a.Name(1), "a=b");  // a decoded "=" stays part of the name
    EXPECT_EQ(a.Value(1), "c");
  };
  p.Execute();
  EXPECT_EQ(calls, 1);
}

// The list is read from the tag only when a handler first asks. What the handler did before
// asking must not change it, and a copy must not depend on the parser's text.
TEST(HtmlTagParser, AttributesReadLateAreThoseOfTheTag) {
  // The copies outlive the parser, so they must hold their own text rather than views into the
  // parser's.
  std::vector<THtmlAttributes> copies;
  {
    THtmlTagParser p;
    p.Content.SetText("<a href=\"x&amp;y\" title='t'><b id=2>");
    p.OnTag = [&](THtmlTagParser& s, std::string_view, const THtmlAttributes& a) {
      s.Translate = false;           // decoding was settled when the tag was read
      s.Content.SetText("<i k=v>");  // the text being parsed stays until the parse ends
      copies.push_back(a);
      s.Translate = true;
    };
    p.Execute();
  }  // the parser and its text are gone; the copies are read only now
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].Count(), 2);
  EXPECT_EQ(copies[0][0], "href=x&y");
  EXPECT_EQ(copies[0].Values("TITLE"), "t");
  EXPECT_EQ(copies[1][0], "id=2");
}

TEST(HtmlTagParser, ErrorStopFlagEndsTheParse) {
  for (bool stop : {false, true}) {
    THtmlTagParser p;
    // The ">" bytes at 2 and 8 are each reported as error 5. With the flag set by the first error,
    // nothing after it is reported, tags included.
    p.Content.SetText("a>b<p>c>d<i>");
    Recorder r;
    r.Attach(p);
    auto record = p.OnError;
    p.OnError = [&](THtmlTagParser& s, int code, std::size_t pos, bool& flag) {
      record(s, code, pos, flag);
      flag = stop;
    };
    p.Execute();
    EXPECT_EQ(r.events,
              (stop ? Events{"error:5@2"} : Events{"error:5@2", "tag:p", "error:5@8", "tag:i"}));
  }
}

TEST(HtmlTagParser, StopParseFromAHandlerCallsNoFurtherHandler) {
  {  // from OnText, as the search does when it finds its text
    THtmlTagParser p;
    p.Content.SetText("<p>one</p><p>two</p>");
    Recorder r;
    r.Attach(p);
    p.OnText = [&](THtmlTagParser& s, std::string_view t) {
      r.Add("text:", t);
      s.StopParse();
    };
    p.Execute();
    // StopParse inside OnText ends the parse at once: the block and text of "one" are the last
    // calls.
    EXPECT_EQ(r.events, (Events{"tag:p", "text:one"}));
    EXPECT_EQ(r.blocks, (Events{"<p>", "one"}));
    // The next parse starts again from the first character.
    r = Recorder{};
    r.Attach(p);
    // The same parser parses again from the start, and nothing of the stopped parse is left over.
    p.Execute();
    EXPECT_EQ(r.events, (Events{"tag:p", "text:one", "tag:/p", "tag:p", "text:two", "tag:/p"}));
  }
  // From OnBlock: the handler that belongs to the same piece is not called either.
  struct StopCase {
    const char* doc;
    std::size_t stopAtBlock;
    Events events;
  };
  // stopAtBlock is the 1-based number of the block at which to stop. For the scripts, the first
  // block is the script tag, already reported, and the stop falls on the body.
  const StopCase stops[] = {{"<p>one", 1, {}},
                            {"one<p>", 1, {}},
                            {"<!--c-->x", 1, {}},
                            {"<!x>", 1, {}},
                            {"<script>s</script>", 2, {"tag:script"}},
                            {"<script><!--s--></script>", 2, {"tag:script"}}};
  // The OnBlock handler is replaced after Attach, so blocks are recorded by hand and the parse is
  // stopped at the chosen block.
  for (const StopCase& c : stops) {
    THtmlTagParser p;
    p.Content.SetText(c.doc);
    Recorder r;
    r.Attach(p);
    p.OnBlock = [&](THtmlTagParser& s, std::string_view b) {
      r.blocks.emplace_back(b);
      if (r.blocks.size() == c.stopAtBlock) s.StopParse();
    };
    p.Execute();
    EXPECT_EQ(r.events, c.events) << c.doc;
    EXPECT_EQ(r.blocks.size(), c.stopAtBlock) << c.doc;
  }
}

TEST(HtmlTagParser, CachedTextFollowsContentAndEndParser) {
  THtmlTagParser p;
  Recorder r;
  r.Attach(p);
  p.EndParser = true;
  p.Content.SetText("one");
  // With EndParser set, Execute only parses text cached by an earlier run. The first call has none
  // and reports nothing.
  p.Execute();  // no cached text, and EndParser forbids reading Content
  EXPECT_TRUE(r.events.empty());
  p.EndParser = false;
  p.Execute();
  p.EndParser = true;
  p.Execute();  // the cached text is parsed again
  EXPECT_EQ(r.events, (Events{"text:one", "text:one"}));

  THtmlTagParser other;
  other.Content.Add("<b>two");
  // Assigning Content drops the cache, so the next parse reads the new lines.
  p.Content = other.Content;  // copies the lines and drops the cache
  p.EndParser = false;
  r.events.clear();
  p.Execute();
  EXPECT_EQ(r.events, (Events{"tag:b", "text:two"}));
  EXPECT_EQ(p.Content.Lines(), other.Content.Lines());
}

TEST(HtmlTagParser, ContentSetTextSplitsAtEveryKindOfLineBreak) {
  THtmlTagParser p;
  p.Content.SetText("a\r\nb\nc\rd\r\n\r\ne\r\n");
  // CR LF, LF and CR each end a line. The blank line between two CR LF pairs becomes an empty
  // line, and a final break adds none.
  EXPECT_EQ(p.Content.Lines(), (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  p.Content.SetText("");
  EXPECT_EQ(p.Content.Count(), 0);
}

TEST(HtmlTagParser, AHandlerMayReplaceContentDuringTheParse) {
  THtmlTagParser p;
  p.Content.SetText("<p>one</p><p>two</p>");
  Recorder r;
  r.Attach(p);
  p.OnText = [&](THtmlTagParser& s, std::string_view t) {
    r.Add("text:", t);
    // Replacing Content inside a handler only changes what the next Execute parses.
    s.Content.SetText("three");  // the running parse keeps its text
  };
  p.Execute();
  EXPECT_EQ(r.events, (Events{"tag:p", "text:one", "tag:/p", "tag:p", "text:two", "tag:/p"}));
  r.events.clear();
  p.Execute();
  EXPECT_EQ(r.events, (Events{"text:three"}));
}

TEST(HtmlTagParser, ExceptionsFromHandlersPassThroughAndLeaveTheParserUsable) {
  THtmlTagParser p;
  p.Content.SetText("<p>x");
  p.OnTag = [](THtmlTagParser&, std::string_view, const THtmlAttributes&) {
    throw std::runtime_error("handler");
  };
  // The handler's exception leaves Execute unchanged and is not caught.
  EXPECT_THROW(p.Execute(), std::runtime_error);
  p.OnTag = [](THtmlTagParser& s, std::string_view, const THtmlAttributes&) { s.Execute(); };
  // A nested Execute from a handler throws logic_error, and afterwards the parser still parses
  // normally.
  EXPECT_THROW(p.Execute(), std::logic_error);  // one parse at a time
  p.OnTag = nullptr;
  std::string text;
  p.OnText = [&](THtmlTagParser&, std::string_view t) { text = t; };
  p.Execute();
  EXPECT_EQ(text, "x");
}

TEST(HtmlReferences, DecodeTable) {
  struct Ref {
    std::string in, out;
  };
  const Ref refs[] = {
      {"&copy;", "\xA9"},
      {"&#169;|&#xA9;|&#XA9;|&#xa9;|&#0065;", "\xA9|\xA9|\xA9|\xA9|A"},
      {"&nbsp;&yuml;&AElig;&quot;&amp;&lt;&gt;", "\xA0\xFF\xC6\"&<>"},
      // Codes 192-255 are taken as cp1251 bytes, so they come out as Cyrillic letters.
      {"&#192;&#255;&eacute;", "\xC0\xFF\xE9"},
      // Larger numbers are Unicode characters, given in their cp1251 form.
      {"&#1040;&#x44F;&#8212;&#8470;", "\xC0\xFF\x97\xB9"},
      {"&#20013;", "?"},
      // Not valid: copied as written.
      {"&Copy; &#xZZ; &#12a; &#; &#x; &; &#1114112; &#99999999999999999999;",
       "&Copy; &#xZZ; &#12a; &#; &#x; &; &#1114112; &#99999999999999999999;"},
      {"fish & chips", "fish & chips"},
      {"x&nbsp", "x&nbsp"},
      {"a & b &lt;", "a & b <"},  // the first "&" meets another "&" before any ";"
      {"&amp;lt;", "&lt;"},       // one pass only
      {"&&&&amp;", "&&&&"},
      {std::string("a&#0;b", 6), std::string("a\0b", 3)},
      {std::string("&\0amp;", 6), std::string("&\0amp;", 6)},
  };
  for (const Ref& r : refs) {
    std::string out = "pre:";
    // AppendDecodedHtml appends after the existing text and does not clear it, which the "pre:"
    // prefix proves.
    AppendDecodedHtml(r.in, out);
    EXPECT_EQ(out, "pre:" + r.out) << r.in;
  }
}

TEST(HtmlReferences, EveryNamedSlotDecodesToItsByte) {
  // HtmlEntityName gives a byte's entity name, or empty text when the byte has none.
  EXPECT_EQ(HtmlEntityName(160), "nbsp");
  EXPECT_EQ(HtmlEntityName(173), "shy");
  EXPECT_EQ(HtmlEntityName(198), "AElig");
  EXPECT_EQ(HtmlEntityName(215), "times");
  EXPECT_EQ(HtmlEntityName(247), "divide");
  EXPECT_EQ(HtmlEntityName(255), "yuml");
  EXPECT_EQ(HtmlEntityName(39), "");
  EXPECT_EQ(HtmlEntityName(159), "");
  int named = 0;
  // Every byte with a name must decode back to itself from "&name;", and exactly 100 bytes have
  // names.
  for (int code = 0; code < 256; ++code) {
    std::string_view name = HtmlEntityName(static_cast<unsigned char>(code));
    if (name.empty()) continue;
    ++named;
    std::string out;
    std::string reference = "&";
    reference.append(name).append(";");
    AppendDecodedHtml(reference, out);
    EXPECT_EQ(out, std::string(1, static_cast<char>(code))) << name;
  }
  EXPECT_EQ(named, 100);
}

TEST(HtmlTagParser, PullsTheTextOfARussianPage) {
  THtmlTagParser p;
  std::string page(
      "<html><head><title>Двигатель</title></head>\r\n"
      "<body><p align=center><font color=\"#FF0000\">Снятие&nbsp;головки</font></p>\r\n"
      "<script>var a = 1 < 2;</script>\r\n"
      "<table><tr><td>Момент, Н&#183;м</td><td>25&#8230;30</td></tr></table></body></html>\r\n"_cp);
  // The page is in cp1251 through _cp. The script body and the tags give no text. Each reference
  // inside a run is decoded in place, so it does not split the run.
  p.Content.SetText(page);
  std::vector<std::string> texts;
  p.OnText = [&](THtmlTagParser&, std::string_view t) { texts.emplace_back(t); };
  p.Execute();
  EXPECT_EQ(texts,
            (std::vector<std::string>{std::string("Двигатель"_cp),
                                      std::string("Снятие"_cp) + "\xA0" + std::string("головки"_cp),
                                      std::string("Момент, Н·м"_cp), std::string("25…30"_cp)}));
}

}  // namespace

namespace {

// A document handed over whole reports what the same document as lines reports, and the
// parser's memory goes from one document to the next.
TEST(HtmlTagParser, SetTextParsesTheTextAsContentWould) {
  const std::string page = "<p class=x>one\r\ntwo</p>\r\n<!-- c --><b>three &amp; four</b>";
  Recorder viaLines = Parse({"<p class=x>one", "two</p>", "<!-- c --><b>three &amp; four</b>"});
  THtmlTagParser parser;
  Recorder viaText;
  viaText.Attach(parser);
  // Parser-level SetText does not fill Content, which stays empty. It must still give the same
  // events as the same document passed as lines.
  parser.SetText(page);  // no line break at the end: one is added
  parser.Execute();
  EXPECT_EQ(viaText.events, viaLines.events);
  // Text returns the document with a final CR LF added because it had none.
  EXPECT_EQ(parser.Text(), page + "\r\n");
  EXPECT_EQ(parser.Content.Count(), 0);
  viaText.events.clear();
  // Calling SetText again replaces the earlier document entirely, so only the new tag is reported.
  parser.SetText("<i>\r\n");  // ends with a line break: taken as it is
  parser.Execute();
  EXPECT_EQ(viaText.events, (std::vector<std::string>{"tag:i"}));
  EXPECT_EQ(parser.Text(), "<i>\r\n");
}

}  // namespace
