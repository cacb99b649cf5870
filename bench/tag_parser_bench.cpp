// Throughput of the HTML tag parser on generated repair-manual pages (Russian text in cp1251,
// torque tables, font tags, scripts, comments, character references), against two yardsticks over
// the same pages in the same process: a memchr loop counting "<" (the floor no tokenizer can
// beat) and libgumbo, a general-purpose HTML5 parser (given the pages in UTF-8, its encoding).
//
// Every figure counts the bytes of the cp1251 pages, so the rates compare time on equal work.

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/html_tag_parser.h"

namespace {

using remont::core::FromUtf8;
using remont::core::THtmlAttributes;
using remont::core::THtmlTagParser;

const char* const kParts[] = {"Болт крепления головки блока цилиндров",
                              "Гайка шпильки выпускного коллектора",
                              "Болт крепления маховика",
                              "Свеча зажигания",
                              "Болт шкива коленчатого вала",
                              "Гайка крепления колеса",
                              "Датчик давления масла",
                              "Болт крепления масляного картера",
                              "Пробка сливного отверстия",
                              "Болт крепления генератора",
                              "Шаровая опора передней подвески",
                              "Наконечник рулевой тяги"};

const char* const kSentences[] = {
    "Отсоедините провод от отрицательной клеммы аккумуляторной батареи.",
    "Слейте охлаждающую жидкость из системы охлаждения двигателя.",
    "Снимите воздушный фильтр в сборе с корпусом и впускным патрубком.",
    "Ослабьте натяжение ремня привода генератора, отвернув болт натяжного ролика.",
    "Проверьте плоскостность привалочной поверхности головки линейкой и щупом.",
    "Установите новую прокладку, совместив отверстия с маслоканалами блока.",
    "Затяните болты в порядке, указанном на рисунке, в три приёма.",
    "При износе выше допустимого замените деталь в сборе.",
    "Не допускайте попадания грязи в открытые полости двигателя.",
    "Сборку проводите в порядке, обратном снятию."};

const char* const kFaults[] = {"Двигатель не запускается", "Неустойчивая работа на холостом ходу",
                               "Повышенный расход масла",  "Стук в верхней части двигателя",
                               "Перегрев двигателя",       "Недостаточная мощность"};

class PageWriter {
 public:
  explicit PageWriter(unsigned seed) : rng_(seed) {}
  // Deducing N from the array lets any of the three word lists be passed without a size, and the
  // draw covers every entry from index 0 to N - 1.
  template <std::size_t N>
  const char* Pick(const char* const (&list)[N]) {
    return list[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng_)];
  }
  // Both bounds are inclusive, so Number(0, 3) == 0 holds on one draw in four.
  int Number(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // Besides the head tags, the script puts bare "<" and "&&" in JavaScript and the body opens with
  // a comment, so the parser meets script and comment content on every page; the memchr floor
  // counts the script's "<" as well.
  void Head(const std::string& title) {
    out +=
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
        "<title>" +
        title +
        "</title>\r\n"
        "<link rel=\"stylesheet\" href=\"../css/manual.css\" type=\"text/css\">\r\n"
        "<script language=\"JavaScript\">\r\n<!--\r\n"
        "function showPic(name) { var w = window.open(name, 'pic', 'width=640,height=480');\r\n"
        "  if (w != null && w.opener == null) w.opener = self; return false; }\r\n"
        "for (var i = 0; i < document.images.length; i--) { if (i<0) break; }\r\n//-->\r\n"
        "</script>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\" text=\"#000000\" leftmargin=8>\r\n"
        "<!-- ===== заголовок страницы ===== -->\r\n"
        "<h2 align=center><font face=\"Arial\" color=\"#000080\">" +
        title + "</font></h2>\r\n";
  }
  // The closing script writes an anchor tag inside a string literal, another "<" that is script
  // text rather than markup.
  void Tail() {
    out +=
        "<hr size=1 noshade>\r\n<p align=center><font size=1>&copy; Издательство &laquo;За "
        "рулём&raquo;</font></p>\r\n<script>\r\nif (top.frames.length < 2) document.write("
        "'<a href=\"index.htm\">Содержание</a>');\r\n</script>\r\n</body>\r\n</html>\r\n";
  }
  // Each cell wraps its text in a font tag, and the torque range is built from one draw: with lo =
  // 40 and a spread of 5 the cell reads "40&#8211;45&nbsp;(4,0&#8211;5,5)", lo / 10 being integer
  // division.
  void TorqueTable(int rows) {
    out +=
        "<table width=\"100%\" border=1 cellspacing=0 cellpadding=3 bordercolor=\"#808080\">\r\n"
        "<tr bgcolor=\"#C0C0C0\"><td align=center><b><font face=\"Arial\" size=2>Наименование"
        "</font></b></td><td align=center><b><font face=\"Arial\" size=2>Резьба</font></b></td>"
        "<td align=center><b><font face=\"Arial\" size=2>Момент, Н&#183;м (кгс&#183;м)</font>"
        "</b></td></tr>\r\n";
    for (int r = 0; r < rows; ++r) {
      const int lo = Number(8, 120);
      out += "<tr><td><font face=\"Arial\" size=2>" + std::string(Pick(kParts)) +
             "</font></td><td align=center><font face=\"Arial\" size=2>M" +
             std::to_string(Number(6, 16)) +
             "&times;1,25</font></td><td align=center>"
             "<font face=\"Arial\" size=2>" +
             std::to_string(lo) + "&#8211;" + std::to_string(lo + Number(2, 15)) + "&nbsp;(" +
             std::to_string(lo / 10) + ",0&#8211;" + std::to_string(lo / 10 + 1) +
             ",5)</font></td></tr>\r\n";
    }
    out += "</table>\r\n";
  }
  // Each step holds one to three sentences, gets a picture link on about one step in four
  // (Number(0, 3) == 0) and is followed by an editor's comment and a warning paragraph on about
  // one step in six.
  void Procedure(int steps) {
    out += "<ol>\r\n";
    for (int s = 0; s < steps; ++s) {
      out += "<li><p class=\"step\"><font face=\"Times New Roman\" size=3>";
      for (int k = Number(1, 3); k > 0; --k) out += std::string(Pick(kSentences)) + " ";
      if (Number(0, 3) == 0) {
        const int pic = Number(1, 400);
        out += "(<a href=\"#\" onclick=\"return showPic('pic/p" + std::to_string(pic) +
               ".jpg')\">рис.&nbsp;" + std::to_string(pic) + "</a>)";
      }
      out += "</font></p></li>\r\n";
      if (Number(0, 5) == 0)
        out +=
            "<!-- примечание редактора: проверить по каталогу -->\r\n<p><i>Внимание! "
            "Температура жидкости не должна превышать 90&deg;C &plusmn; 2&deg;.</i></p>\r\n";
    }
    out += "</ol>\r\n";
  }
  // Each fault row lists two to four items, each a sentence followed by a part name in guillemet
  // references.
  void Diagnosis(int rows) {
    out += "<table border=0 cellpadding=4 width=\"95%\">\r\n";
    for (int r = 0; r < rows; ++r) {
      out += "<tr valign=top><td width=\"35%\" bgcolor=#F0F0F0><b>" + std::string(Pick(kFaults)) +
             "</b></td>\r\n<td><ul type=disc>\r\n";
      for (int k = Number(2, 4); k > 0; --k)
        out +=
            "<li>" + std::string(Pick(kSentences)) + " &laquo;" + Pick(kParts) + "&raquo;</li>\r\n";
      out += "</ul></td></tr>\r\n";
    }
    out += "</table>\r\n";
  }
  // Areas are 40 by 20 boxes with x up to 700 and y up to 500, so every box ends inside the 760 by
  // 540 picture.
  void Wiring(int areas) {
    out +=
        "<p align=center><img src=\"pic/wiring.gif\" width=760 height=540 border=0 "
        "usemap=\"#wmap\" alt=\"Схема электрооборудования\"></p>\r\n<map name=\"wmap\">\r\n";
    for (int a = 0; a < areas; ++a) {
      const int x = Number(0, 700), y = Number(0, 500);
      out += "<area shape=rect coords=\"" + std::to_string(x) + "," + std::to_string(y) + "," +
             std::to_string(x + 40) + "," + std::to_string(y + 20) + "\" href=\"elem" +
             std::to_string(a) + ".htm\" title=\"" + Pick(kParts) + "\">\r\n";
    }
    out += "</map>\r\n";
  }

  // The page is appended here as UTF-8 text and read directly by ManualPages after Tail.
  std::string out;

 private:
  // Seeded once per writer, so a given seed yields the same page on every run with the same
  // standard library.
  std::mt19937 rng_;
};

// Both vectors hold the same pages at the same indices; bytes sums only the cp1251 sizes, which
// every benchmark reports, so the rates compare equal work.
struct Pages {
  std::vector<std::string> cp1251;
  std::vector<std::string> utf8;
  std::size_t bytes = 0;
};

// Four kinds of page, thirty-two of each, about 4.4 MB in all.
const Pages& ManualPages() {
  // The static is built once, on the first call; every benchmark calls ManualPages (directly or
  // through LoadedParsers) before its timed loop, so building the pages is never timed.
  static const Pages pages = [] {
    Pages p;
    // Seed i gives each of the 128 pages its own content, and i % 4 spreads them evenly over the
    // four kinds.
    for (unsigned i = 0; i < 128; ++i) {
      PageWriter w(i);
      switch (i % 4) {
        case 0:
          w.Head("Моменты затяжки резьбовых соединений");
          w.TorqueTable(260);
          break;
        case 1:
          w.Head("Снятие и установка головки блока цилиндров");
          w.Procedure(90);
          w.TorqueTable(20);
          break;
        case 2:
          w.Head("Возможные неисправности двигателя");
          w.Diagnosis(45);
          break;
        default:
          w.Head("Схема электрооборудования");
          w.Wiring(220);
          w.Procedure(10);
          break;
      }
      w.Tail();
      p.utf8.push_back(w.out);
      // Cyrillic letters take two bytes in UTF-8 and one in cp1251, so the utf8 pages are longer
      // than the counted bytes.
      p.cp1251.push_back(FromUtf8(w.out));
      p.bytes += p.cp1251.back().size();
    }
    return p;
  }();
  return pages;
}

void BM_Floor_MemchrCountLt(benchmark::State& state) {
  const Pages& pages = ManualPages();
  for (auto _ : state) {
    std::size_t count = 0;
    for (const std::string& page : pages.cp1251) {
      const char* p = page.data();
      const char* end = p + page.size();
      // Stepping p past each match keeps memchr from finding the same "<" again; end - p shrinks
      // to zero at the page end, where memchr returns null.
      while ((p = static_cast<const char*>(std::memchr(p, '<', end - p))) != nullptr) {
        ++count;
        ++p;
      }
    }
    // Keeping count live stops the compiler from dropping the loop whose result is otherwise
    // unused.
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(state.iterations() * pages.bytes);
}

// One parser per page with its text already cached, as when a page is parsed again.
std::vector<std::unique_ptr<THtmlTagParser>> LoadedParsers() {
  // SetText runs here, outside any timed loop, so the benchmarks using these parsers time only
  // Execute on text already loaded.
  std::vector<std::unique_ptr<THtmlTagParser>> parsers;
  for (const std::string& page : ManualPages().cp1251) {
    parsers.push_back(std::make_unique<THtmlTagParser>());
    parsers.back()->Content.SetText(page);
  }
  return parsers;
}

// Every callback gets an empty handler, so this run differs from BM_TagParser_TextOnly only in
// which handlers are set, and the time gained or lost comes from that difference.
void SetEveryHandler(THtmlTagParser& p) {
  auto nothing = [](THtmlTagParser&, std::string_view) {};
  p.OnBlock = nothing;
  p.OnText = nothing;
  p.OnComment = nothing;
  p.OnScript = nothing;
  p.OnDTDTag = nothing;
  p.OnTag = [](THtmlTagParser&, std::string_view, const THtmlAttributes&) {};
  p.OnError = [](THtmlTagParser&, int, std::size_t, bool&) {};
}

void BM_TagParser_EveryHandler(benchmark::State& state) {
  auto parsers = LoadedParsers();
  for (auto& p : parsers) SetEveryHandler(*p);
  // The same parsers run Execute again on each iteration over the text loaded once.
  for (auto _ : state)
    for (auto& p : parsers) p->Execute();
  state.SetBytesProcessed(state.iterations() * ManualPages().bytes);
}

// Only OnText set, as the full-text search does (without ever finding its text).
void BM_TagParser_TextOnly(benchmark::State& state) {
  auto parsers = LoadedParsers();
  for (auto& p : parsers) p->OnText = [](THtmlTagParser&, std::string_view) {};
  for (auto _ : state)
    for (auto& p : parsers) p->Execute();
  state.SetBytesProcessed(state.iterations() * ManualPages().bytes);
}

// The search's whole path for a page: a new parser, the page loaded as lines, one parse.
void BM_TagParser_LoadAndParse(benchmark::State& state) {
  const Pages& pages = ManualPages();
  for (auto _ : state)
    for (const std::string& page : pages.cp1251) {
      // Construction and SetText sit inside the timed loop here, so the figure includes what
      // LoadedParsers keeps out of the other parser benchmarks.
      THtmlTagParser p;
      p.OnText = [](THtmlTagParser&, std::string_view) {};
      p.Content.SetText(page);
      p.Execute();
    }
  state.SetBytesProcessed(state.iterations() * pages.bytes);
}

void BM_Gumbo_Parse(benchmark::State& state) {
  const Pages& pages = ManualPages();
  for (auto _ : state)
    for (const std::string& page : pages.utf8) {
      // Gumbo parses the UTF-8 copy, yet the bytes credited below are the cp1251 sizes, so its
      // rate is per page of the same content.
      GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
      benchmark::DoNotOptimize(out->root);
      // Freeing each tree inside the loop keeps memory from growing over the iterations, and the
      // freeing time counts in Gumbo's figure.
      gumbo_destroy_output(&kGumboDefaultOptions, out);
    }
  state.SetBytesProcessed(state.iterations() * pages.bytes);
}

// Times are reported in milliseconds, and each benchmark's bytes per second comes from
// SetBytesProcessed.
BENCHMARK(BM_Floor_MemchrCountLt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagParser_EveryHandler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagParser_TextOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagParser_LoadAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gumbo_Parse)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the five registered benchmarks and takes the library's usual
// command-line filters.
BENCHMARK_MAIN();
