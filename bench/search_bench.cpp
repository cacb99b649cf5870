// The full-text search on a large book, against grep on the same pages. The benchmark makes a
// book of manual-like pages in cp1251 (10,000 pages of about 10 KB by default), packs it with
// the archive writer into interface.dat in the temporary folder, and writes the same pages
// unpacked beside it. Then, with the file cache warm, it times:
//   - the search window's SearchAction ("find_slovo"), from the call to the results list
//     filled, for a word only on the page the search reaches last and for a word on every page;
//   - grep -ril (C locale, the word in cp1251) over the unpacked pages, for the same words;
// and reports the process's peak memory during each search above what it held before.
// Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/search_bench [pages] [runs]
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "app/frm_search.h"
#include "bench_book.h"
#include "core/archive_reader.h"
#include "core/archive_writer.h"
#include "core/cp1251.h"
#include "core/page_matcher.h"
#include "core/str_utils.h"
#include "platform/native_path.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_list_box.h"

using namespace remont;

namespace {

// The word only on the page searched last (the first line of the index, since the search reads
// the index from its last line up), and the word on every page.
const char* const kRareWord = "виброгаситель";
const char* const kEveryPageWord = "натяжитель";

const char* const kWords[] = {"снимите",     "установите",  "затяните",
                              "проверьте",   "замените",    "отверните",
                              "очистите",    "смажьте",     "болт",
                              "гайку",       "крышку",      "прокладку",
                              "ремень",      "шкив",        "вал",
                              "подшипник",   "сальник",     "корпус",
                              "кронштейн",   "момент",      "затяжки",
                              "двигателя",   "коробки",     "передач",
                              "тормозного",  "цилиндра",    "колодки",
                              "суппорт",     "датчик",      "провод",
                              "разъём",      "клемму",      "аккумуляторной",
                              "батареи",     "при",         "необходимости",
                              "после",       "перед",       "сборкой",
                              "разборкой",   "с",           "на",
                              "в",           "и",           "под",
                              "до",          "упора",       "моторным",
                              "маслом",      "зазор",       "мм",
                              "Н·м",         "осмотрите",   "детали",
                              "трещины",     "задиры",      "износ",
                              "допускается", "не",          "регулировочной",
                              "шайбой",      "головки",     "блока",
                              "цилиндров",   "свечи",       "зажигания",
                              "топливный",   "насос",       "фильтр",
                              "воздушный",   "охлаждающей", "жидкости",
                              "радиатора"};

// A page of a repair manual: title, headings, procedure paragraphs, a torque table with a font
// tag in every cell, a list, a picture with an image map, a comment, a script in a comment,
// character references. The word on every page goes into one paragraph chosen at random.
std::string MakePage(int number, std::mt19937& random, bool rare) {
  auto word = [&] { return std::string(kWords[random() % std::size(kWords)]); };
  auto sentence = [&](int words) {
    std::string s = word();
    for (int i = 1; i < words; ++i) s += " " + word();
    return s + ". ";
  };
  std::string html =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n"
      "<title>Раздел " +
      std::to_string(number) +
      "</title>\n"
      "<link rel=\"stylesheet\" href=\"../style.css\">\n"
      "<script><!--\nfunction show(id) { if (a < b) document.all[id].style.display = ''; }\n"
      "//--></script>\n</head>\n<body>\n<h1>Раздел " +
      std::to_string(number) + ". " + sentence(4) + "</h1>\n<!-- страница " +
      std::to_string(number) + " -->\n";
  const int paragraphs = 28;
  const int everyPageAt = static_cast<int>(random() % paragraphs);
  for (int p = 0; p < paragraphs; ++p) {
    if (p % 4 == 0)
      html += "<h2><a name=\"s" + std::to_string(p) + "\"></a>" + sentence(3) + "</h2>\n";
    html += "<p class=\"text\">" + sentence(8) + sentence(10);
    if (p == everyPageAt) html += std::string("Проверьте ") + kEveryPageWord + " ремня. ";
    if (rare && p == paragraphs - 1) html += std::string("Замените ") + kRareWord + ". ";
    html += sentence(7) + "&laquo;" + word() + "&raquo;&nbsp;" + std::to_string(random() % 90) +
            "&deg;</p>\n";
    if (p == 6) {
      html +=
          "<table border=\"1\" cellpadding=\"3\" width=\"90%\">\n<tr><th>Соединение</th>"
          "<th>Момент, Н·м</th></tr>\n";
      for (int r = 0; r < 8; ++r)
        html += "<tr><td><font face=\"Arial\" size=\"2\">" + sentence(3) +
                "</font></td><td><font face=\"Arial\" size=\"2\">" +
                std::to_string(10 + random() % 90) + "&ndash;" +
                std::to_string(20 + random() % 90) + "</font></td></tr>\n";
      html += "</table>\n";
    }
    if (p == 9) {
      html += "<ul>\n";
      for (int i = 0; i < 5; ++i) html += "<li>" + sentence(6) + "</li>\n";
      html += "</ul>\n<p align=\"center\"><img src=\"../pictures/ris" + std::to_string(number) +
              ".jpg\" usemap=\"#m\" width=\"400\" height=\"300\" border=\"0\"></p>\n"
              "<map name=\"m\"><area shape=\"rect\" coords=\"10,10,80,40\" href=\"p" +
              std::to_string(number + 1) + ".htm\"></map>\n";
    }
  }
  html += "<p><a href=\"index.htm\">К оглавлению</a></p>\n</body>\n</html>\n";
  return core::FromUtf8(html);
}

const char* const kSearchScript =
    "[Search]\ntype=form\nwidth=440\nheight=380\n"
    "[top]\ntype=panel\nalign=top\nheight=112\n"
    "[edit_find]\ntype=edit_box\nmaster=top\nleft=12\ntop=28\nwidth=300\naction=find_slovo\n"
    "[but_find]\ntype=button\nmaster=top\nleft=320\ntop=27\ncaption=Искать\naction=find_slovo\n"
    "[radio_all]\ntype=r_button\nmaster=top\nleft=12\ntop=62\ncheck=1\n"
    "[radio_chap]\ntype=r_button\nmaster=top\nleft=12\ntop=84\n"
    "[radio_curent]\ntype=r_button\nmaster=top\nleft=210\ntop=62\n"
    "[bottom]\ntype=panel\nalign=bottom\nheight=30\n"
    "[label_status]\ntype=label\nmaster=bottom\nleft=10\ntop=7\n"
    "[progress]\ntype=progress_bar\nmaster=bottom\nleft=280\ntop=9\nwidth=140\nheight=12\n"
    "[panel_results]\ntype=panel\nalign=client\n"
    "[list_rez]\ntype=list_box\nmaster=panel_results\nalign=client\n";

// Writes the book (interface.dat) and the same pages unpacked (pages/) into dir. Run in a child
// process, so that the memory it takes is not the searching process's.
void MakeBook(const std::filesystem::path& dir, int pages) {
  std::filesystem::create_directories(dir / "pages");
  core::TArchiveWriter writer;
  writer.Add("struct_main.txt", core::FromUtf8("[Main]\ntype=form\n"), true);
  writer.Add("struct_show.txt",
             core::FromUtf8("[Show]\ntype=form\n[html_see]\ntype=html\nalign=client\n"), true);
  writer.Add("struct_search.txt", core::FromUtf8(kSearchScript), true);
  std::mt19937 random(12345);
  std::string index;
  std::uint64_t bytes = 0;
  for (int i = 0; i < pages; ++i) {
    const std::string name = "p" + std::to_string(i) + ".htm";
    std::string page = MakePage(i, random, i == 0);
    bytes += page.size();
    std::ofstream(dir / "pages" / name, std::ios::binary).write(page.data(), page.size());
    writer.Add("pages\\" + name, std::move(page), false);
    index += "pages\\" + name + "#:#" + core::FromUtf8("Раздел ") + std::to_string(i) + "\r\n";
  }
  writer.Add("file.ind", index, false);
  std::ofstream out(dir / "interface.dat", std::ios::binary);
  writer.WriteTo(out);
  std::printf("book: %d pages, %.1f MB of HTML (cp1251), index %zu bytes\n", pages,
              static_cast<double>(bytes) / 1e6, index.size());
}

// A book of one page of pages megabytes of plain manual text with a tag every few kilobytes,
// without the word searched: how long the window's events wait while one page is searched.
void MakeOnePageBook(const std::filesystem::path& dir, int megabytes) {
  std::filesystem::create_directories(dir);
  core::TArchiveWriter writer;
  writer.Add("struct_main.txt", core::FromUtf8("[Main]\ntype=form\n"), true);
  writer.Add("struct_show.txt", core::FromUtf8("[Show]\ntype=form\n"), true);
  writer.Add("struct_search.txt", core::FromUtf8(kSearchScript), true);
  std::mt19937 random(99);
  std::string page = "<html><body>\n";
  const std::size_t size = static_cast<std::size_t>(megabytes) << 20;
  while (page.size() < size) {
    std::string paragraph = "<p>";
    for (int i = 0; i < 400; ++i)
      paragraph += std::string(kWords[random() % std::size(kWords)]) + " ";
    page += core::FromUtf8(paragraph) + "</p>\n";
  }
  writer.Add("big.htm", page, false);
  writer.Add("file.ind", "big.htm#:#Big\r\n", false);
  std::ofstream out(dir / "interface.dat", std::ios::binary);
  writer.WriteTo(out);
}

// The process's memory now and at its peak since the last reset, in kB (Linux /proc).
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Seconds of one grep -ril over the unpacked pages, in the C locale, with the word (cp1251)
// handed over in a pattern file so that its bytes reach grep as they are.
double Grep(const std::filesystem::path& dir, const std::string& word, int* files) {
  std::ofstream(dir / "pattern", std::ios::binary) << word << "\n";
  QProcess grep;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C");
  grep.setProcessEnvironment(env);
  QElapsedTimer timer;
  timer.start();
  grep.start("grep", {"-ril", "-f", QString::fromStdString((dir / "pattern").string()),
                      QString::fromStdString((dir / "pages").string())});
  grep.waitForFinished(-1);
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  *files = static_cast<int>(grep.readAllStandardOutput().count('\n'));
  return seconds;
}

// The program's main and search windows on the book in dir, the search window shown.
struct TWindows {
  explicit TWindows(const std::filesystem::path& dir) {
    core::SetProgramFolder(platform::FromNativePath(dir.string()));
    main = std::make_unique<app::TfrmMain>();
    search = std::make_unique<app::TfrmSearch>(*main);
    main->SetSearchWindow(search.get());
    core::RHelpAction goFind{"go_find"};
    main->ShowAction(goFind);
    QApplication::processEvents();
  }
  ~TWindows() {
    search.reset();
    main.reset();
  }
  // Seconds of one SearchAction for word (cp1251); *longestWait is the longest time the
  // window's events waited meanwhile, in milliseconds.
  double Search(const std::string& word, double* longestWait) {
    search->Search().FSearchStract->GetEditBox("edit_find")->setText(platform::ToQ(word));
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer ticks;  // fires whenever the search lets the events run
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.nsecsElapsed() - last);
      last = clock.nsecsElapsed();
    });
    ticks.start();
    core::RHelpAction find{"find_slovo"};
    clock.start();
    search->Search().SearchAction(find);
    const qint64 end = clock.nsecsElapsed();
    ticks.stop();
    *longestWait = static_cast<double>(std::max(longest, end - last)) / 1e6;
    return static_cast<double>(end) / 1e9;
  }
  std::unique_ptr<app::TfrmMain> main;
  std::unique_ptr<app::TfrmSearch> search;
};

}  // namespace

int main(int argc, char** argv) {
  const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "remont-search-bench";
  const std::filesystem::path big = dir / "one-page";
  std::filesystem::remove_all(dir);
  if (const pid_t child = fork(); child == 0) {
    MakeBook(dir, pages);
    MakeOnePageBook(big, 64);
    std::fflush(stdout);
    _exit(0);
  } else {
    int status = 0;
    waitpid(child, &status, 0);
  }

  QApplication application(argc, argv);
  bench::TBenchProgram program;
  std::printf("load average at the start: %s\n", bench::LoadAverage().c_str());
  {
    TWindows windows(dir);
    for (const char* utf8 : {kRareWord, kEveryPageWord}) {
      const std::string word = core::FromUtf8(utf8);
      int grepFiles = 0;
      Grep(dir, word, &grepFiles);  // warms the file cache for grep
      std::vector<double> ours, theirs;
      long grown = 0;
      double longestWait = 0;
      std::size_t listed = 0;
      for (int run = 0; run < runs; ++run) {
        const long before = StatusKb("VmRSS:");
        ResetPeak();
        double wait = 0;
        ours.push_back(windows.Search(word, &wait));
        longestWait = std::max(longestWait, wait);
        grown = std::max(grown, StatusKb("VmHWM:") - before);
        listed = static_cast<std::size_t>(
            windows.search->Search().FSearchStract->GetListBox("list_rez")->count());
        QApplication::processEvents();
        theirs.push_back(Grep(dir, word, &grepFiles));
      }
      // The same pages read and matched with no window around them, and only read.
      std::vector<double> bare, reads;
      for (int run = 0; run < runs; ++run) {
        bare.push_back(bench::Seconds([&] {
          core::TPageMatcher matcher(word);
          std::string page;
          for (int i = pages - 1; i >= 0; --i) {
            core::LoadEntry(page, "pages\\p" + std::to_string(i) + ".htm");
            matcher.PageContains(page);
          }
        }));
        reads.push_back(bench::Seconds([&] {
          std::string page;
          for (int i = pages - 1; i >= 0; --i)
            core::LoadEntry(page, "pages\\p" + std::to_string(i) + ".htm");
        }));
      }
      const double a = bench::Median(ours), b = bench::Median(theirs);
      std::printf(
          "%s\n  SearchAction %.1f ms (%zu listed), grep -ril %.1f ms (%d files), ratio %.2f\n"
          "  pages read and matched alone %.1f ms, only read %.1f ms\n"
          "  longest wait of the window's events %.1f ms, peak memory above the start %ld kB\n",
          utf8, a * 1e3, listed, b * 1e3, grepFiles, a / b, bench::Median(bare) * 1e3,
          bench::Median(reads) * 1e3, longestWait, grown);
    }
  }
  {
    TWindows windows(big);
    double wait = 0;
    const double seconds = windows.Search(core::FromUtf8(kRareWord), &wait);
    std::printf(
        "one page of 64 MB: SearchAction %.1f ms, longest wait of the window's events %.1f ms\n",
        seconds * 1e3, wait);
  }
  std::printf("load average at the end: %s\n", bench::LoadAverage().c_str());
  std::filesystem::remove_all(dir);
  return 0;
}
