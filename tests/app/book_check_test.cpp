// "remont-book check" on small books made here: a sound book checks clean, and each fault put
// into it is reported once, at its file and line, with the exit status of its severity.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <map>
#include <sstream>

#include "app/book_checker.h"
#include "core/archive_writer.h"
#include "core/cp1251.h"
#include "core/test_support.h"

using namespace remont;
using core::operator""_cp;

namespace {

// A sound little book, as an author keeps it in a folder: names written the Windows way
// (backslashes, other letter case, "..\").
std::map<std::string, std::string> SoundBook() {
  // Keys are slash-separated paths that the helper writes into a folder. References inside the
  // texts differ on purpose in letter case and slash direction (Pages\\Index.htm, Part.htm,
  // ..\\Pictures\\A.png), so a clean result shows that names match across both. Removing
  // struct_print.txt produces a warning further down, so the checker expects these scripts.
  return {
      {"struct_main.txt",
       "[main]\ntype=form\ncaption=Book\n"
       "[pan]\ntype=panel\nalign=client\n"
       "[go]\ntype=button\nmaster=pan\ncaption=Open\n"
       "action=go_main//html_load*view*Pages\\Index.htm\n"},
      {"struct_show.txt",
       "[show]\ntype=form\n"
       "[tree]\ntype=tree\nalign=left\nload=contents.txt\n"
       "[view]\ntype=html\nalign=client\n"
       "[keys]\ntype=hot_key\nk1=F3*go_find\n"},
      {"struct_search.txt", "[search]\ntype=form\n"},
      {"struct_tesaurus.txt", "[tesaurus]\ntype=form\n"},
      {"struct_about.txt", "[about]\ntype=form\n"},
      {"struct_print.txt", "[print]\ntype=form\n"},
      {"contents.txt", "Index;pages\\index.htm\n\tPart;Pages\\part.htm#p1\n"},
      {"file.ind", "pages\\index.htm#:#Index\n"},
      {"pages/index.htm",
       "<html><body>\n<a href=\"Part.htm#p1\">part</a>\n<img src=\"..\\Pictures\\A.png\">\n"
       "<a href=\"$html_load*view*part.htm#p1\">the same, as an action</a>\n</body></html>\n"},
      {"pages/part.htm", "<html><body><a name=\"p1\"></a>text</body></html>\n"},
      {"pictures/a.png", "png"},
  };
}

struct TCheckRun {
  int status;
  std::string out;
};

// Builds the book in a fresh folder and joins both output streams, so a finding counts whichever
// stream carries it.
TCheckRun Check(const std::map<std::string, std::string>& files, bool json = false) {
  test::TempDir dir;
  for (const auto& [name, text] : files) dir.Write(name, text);
  std::ostringstream out, err;
  const int status = app::CheckBookCommand(dir.path().string(), {json, false}, out, err);
  return {status, out.str() + err.str()};
}

// Clean means exit status 0 and no text at all on either stream.
TEST(BookCheck, ASoundBookChecksClean) {
  const TCheckRun run = Check(SoundBook());
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "");
}

TEST(BookCheck, EachFaultIsOneFindingAtItsFileAndLine) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> changes;
    std::string finding;  // the start of the one line reported
    int status;
  };
  const Case cases[] = {
      {"unknown type",
       {{"struct_about.txt", "[about]\ntype=form\n[x]\ntype=buton\n"}},
       "struct_about.txt:4: error: unknown object type",
       2},
      {"unknown key",
       {{"struct_about.txt", "[about]\ntype=form\n[b]\ntype=button\ncolour=1\n"}},
       "struct_about.txt:5: warning: type button takes no key \"colour\"",
       1},
      {"missing master",
       {{"struct_about.txt", "[about]\ntype=form\n[b]\ntype=button\nmaster=nothere\n"}},
       "struct_about.txt:5: error: master \"nothere\" names no section",
       2},
      {"bad number",
       {{"struct_about.txt", "[about]\ntype=form\n[p]\ntype=panel\nmin_width=12a\n"}},
       "struct_about.txt:5: error: min_width=\"12a\" is not a valid integer",
       2},
      {"unknown command",
       {{"struct_about.txt", "[about]\ntype=form\naction=form_clos\n"}},
       "struct_about.txt:3: error: unknown command \"form_clos\"",
       2},
      {"a target of the wrong type",
       {{"struct_about.txt",
         "[about]\ntype=form\n[p]\ntype=panel\n[b]\ntype=button\naction=click_but*p\n"}},
       "struct_about.txt:7: error: command \"click_but\" needs an object of type button, but "
       "\"p\" is of type panel",
       2},
      {"a missing page in the contents",
       {{"contents.txt",
         "Index;pages\\index.htm\n\tPart;Pages\\part.htm#p1\nGone;pages\\gone.htm\n"}},
       "contents.txt:3: error: file \"pages\\gone.htm\" is not in the book",
       2},
      {"a broken picture in a page",
       {{"pages/part.htm",
         "<html><body><a name=\"p1\"></a>\n\n<img src=\"..\\pictures\\b.png\">\n"}},
       "pages\\part.htm:3: error: file \"..\\pictures\\b.png\" is not in the book",
       2},
      {"an anchor missing in its page",
       {{"pages/index.htm",
         "<p>\n<a href=\"part.htm#p2\">part</a>\n<img src=\"../pictures/a.png\">\n"}},
       "pages\\index.htm:2: error: anchor \"p2\" is not in pages\\part.htm",
       2},
      {"an unreachable page",
       {{"pages/orphan.htm", "<p>nobody links here</p>"}},
       "pages\\orphan.htm:0: warning: no contents entry, link or file.ind line reaches this page",
       1},
      {"a form_show target that is missing",
       {{"struct_about.txt",
         "[about]\ntype=form\n[b]\ntype=button\naction=form_show*struct_x.txt\n"}},
       "struct_about.txt:5: error: script \"struct_x.txt\" is not in the book",
       2},
      {"a fault in a script that form_show reaches",
       {{"struct_about.txt",
         "[about]\ntype=form\n[b]\ntype=button\naction=form_show*Struct_X.txt\n"},
        {"struct_x.txt", "[x]\ntype=form\nmin_height=high\n"}},
       "struct_x.txt:3: error: min_height=\"high\" is not a valid integer",
       2},
      {"a list box's item naming a missing page",
       {{"struct_about.txt",
         "[about]\ntype=form\n[v]\ntype=html\n[l]\ntype=list_box\nload=Items.lst\naction=html_load*"
         "v\n"},
        {"items.lst", "One#;#pages\\index.htm\nTwo#;#pages\\gone.htm\n"}},
       "items.lst:2: error: file \"pages\\gone.htm\" is not in the book",
       2},
      {"a combo box's item naming a missing page",
       {{"struct_about.txt",
         "[about]\ntype=form\n[v]\ntype=html\n[c]\ntype=combo_box\nload=models.txt\n"
         "action=html_load*v*insert#p1\n"},
        {"models.txt", "A;pages\\part.htm\nB;pages\\none.htm\n"}},
       "models.txt:2: error: file \"pages\\none.htm\" is not in the book",
       2},
      {"a page's action link naming an object no page view's script has",
       {{"pages/part.htm",
         "<a name=\"p1\"></a>\n<a href=\"$img_load*photo*Pictures\\A.png\">see</a>"}},
       "pages\\part.htm:2: error: command \"img_load\": struct_show.txt has no object \"photo\"",
       2},
      {"a section written twice",
       {{"struct_about.txt",
         "[about]\ntype=form\ncursor=crHandPoint\n[b]\ntype=button\n[B]\ncaption=x\n"}},
       "struct_about.txt:6: warning: section [B] appears again",
       1},
      {"a hot key that names no key",
       {{"struct_about.txt", "[about]\ntype=form\n[k]\ntype=hot_key\nk=Ctrl+Q1*form_close\n"}},
       "struct_about.txt:5: error: hot key \"Ctrl+Q1\" names no key",
       2},
      {"a command after go_main names an object the page script lacks",
       {{"struct_main.txt",
         "[main]\ntype=form\naction=go_main//html_load*page*pages\\index.htm\n"}},
       "struct_main.txt:3: error: command \"html_load\": struct_show.txt has no object \"page\"",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> book = SoundBook();
    for (const auto& [name, text] : c.changes) book[name] = text;
    const TCheckRun run = Check(book);
    EXPECT_EQ(run.status, c.status);
    // rfind with position 0 tests whether the output starts with the finding, so only its start is
    // fixed and the rest of the message may vary.
    EXPECT_EQ(run.out.rfind(c.finding, 0), 0u) << run.out;
    // Exactly one newline means exactly one finding: a single fault must not produce a cascade of
    // further reports.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  }
}

TEST(BookCheck, FindsEveryFaultAtOnceInAnArchive) {
  // The same book packed, with faults in two scripts and a page: all of them reported.
  std::map<std::string, std::string> book = SoundBook();
  book["struct_about.txt"] = "[about]\ntype=form\nmin_width=x\n[b]\ntype=buton\n";
  book["pages/part.htm"] = "<a name=\"p1\"></a><a href=\"nothere.htm\">x</a>";
  core::TArchiveWriter writer;
  for (const auto& [name, text] : book) {
    std::string entry = name;
    std::replace(entry.begin(), entry.end(), '/', '\\');
    // Entry names are written with backslashes, the form in which the report names them
    // (pages\\part.htm). The third argument is true only for script entries.
    writer.Add(entry, text, entry.rfind("struct_", 0) == 0);
  }
  test::TempDir dir;
  dir.Write("book/interface.dat", writer.Finish());
  std::ostringstream out, err;
  const int status =
      app::CheckBookCommand((dir.path() / "book" / "interface.dat").string(), {}, out, err);
  EXPECT_EQ(status, 2);
  const std::string text = out.str();
  EXPECT_NE(text.find("struct_about.txt:3: error:"), std::string::npos) << text;
  EXPECT_NE(text.find("struct_about.txt:5: error: unknown object type"), std::string::npos) << text;
  EXPECT_NE(text.find("pages\\part.htm:1: error: link to \"nothere.htm\""), std::string::npos)
      << text;
}

TEST(BookCheck, SurvivesMangledBooks) {
  // Bytes of the sound book's scripts, contents and pages flipped, cut and repeated: every run
  // ends with a report, whatever the book holds.
  std::uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed, so every run mangles the book the same way.
  // The shift drops the low bits, which have short cycles in such generators.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 60; ++round) {
    std::map<std::string, std::string> book = SoundBook();
    for (auto& [name, text] : book) {
      for (int i = 0; i < 4 && !text.empty(); ++i) {
        // Up to four mutations per file. A cut can empty the text, which stops the loop through
        // !text.empty() and so keeps the modulo from dividing by zero.
        const std::size_t at = next() % text.size();
        switch (next() % 4) {
          case 0:
            text[at] = static_cast<char>(next());
            break;
          case 1:
            text.resize(at);
            break;
          case 2:
            // Inserts a copy of everything before at, so the start of the file repeats.
            text.insert(at, text.substr(0, at));
            break;
          default:
            // Inserts a section that names itself as master and shows the main script, cut short
            // by the trailing "//".
            text.insert(at, "[x]\ntype=form\nmaster=x\naction=form_show*struct_main.txt//");
            break;
        }
      }
    }
    // Odd rounds ask for JSON, so both output forms get mangled input. Only the status range is
    // checked: every run must return with 0, 1 or 2.
    const TCheckRun run = Check(book, round % 2 == 1);
    EXPECT_GE(run.status, 0);
    EXPECT_LE(run.status, 2);
  }
}

// Runs the built tool as a separate process, so that the language comes from the environment the
// process starts with.
TEST(BookCheck, TheToolSpeaksRussianByTheLocaleAndJsonOnRequest) {
  test::TempDir dir;
  std::map<std::string, std::string> book = SoundBook();
  book["struct_about.txt"] = "[about]\ntype=form\n[x]\ntype=buton\n";
  for (const auto& [name, text] : book) dir.Write(name, text);
  auto run = [&](const QStringList& args, const char* lang) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES take precedence over LANG under POSIX, so they are removed to let
    // LANG decide.
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    env.insert("LANG", lang);
    p.setProcessEnvironment(env);
    p.start(QString(REMONT_BIN_DIR) + "/remont-book", args);
    // Waits up to 60 seconds for the tool to finish.
    p.waitForFinished(60000);
    return std::make_pair(p.exitCode(), p.readAllStandardOutput().toStdString());
  };
  const QString folder = QString::fromStdString(dir.path().string());
  const auto [ruStatus, ru] = run({"check", folder}, "ru_RU.UTF-8");
  EXPECT_EQ(ruStatus, 2);
  // The message is Russian, but the file:line: severity: prefix stays the same in every language.
  EXPECT_EQ(ru, "struct_about.txt:4: error: неизвестный тип объекта \"buton\" [x]\n");
  const auto [jsonStatus, json] = run({"check", folder, "--json"}, "C");
  EXPECT_EQ(jsonStatus, 2);
  // Under the C locale the message and message_en fields carry the same English text.
  EXPECT_EQ(json,
            "[\n {\"file\": \"struct_about.txt\", \"line\": 4, \"severity\": \"error\", "
            "\"message\": \"unknown object type \\\"buton\\\" in [x]\", \"message_en\": "
            "\"unknown object type \\\"buton\\\" in [x]\"}\n]\n");
  // Messages of the book as a whole are Russian too.
  std::filesystem::remove(dir.path() / "struct_print.txt");
  const auto [ruStatus2, ru2] = run({"check", folder}, "ru_RU.UTF-8");
  EXPECT_EQ(ru2.rfind("struct_print.txt:0: warning: в книге нет этого сценария", 0), 0u) << ru2;
  // A folder that does not exist ends with status 2; its output is not checked.
  const auto [missingStatus, missing] = run({"check", folder + "/nothere"}, "C");
  EXPECT_EQ(missingStatus, 2);
}

}  // namespace
