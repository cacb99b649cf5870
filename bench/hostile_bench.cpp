// Hostile pages through the page view, against an ordinary page: for each, the time from
// LoadPage to a laid-out, painted document and the peak memory of a process that does only that.
// Each page runs in a child process of its own, so that its peak is its own. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/hostile_bench
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTextDocument>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_book.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"

using namespace remont;

namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// About 300 KB of an ordinary manual page: headings, paragraphs and tables.
std::string OrdinaryPage() {
  std::string html = "<html><head><title>Page</title></head><body>";
  for (int section = 0; html.size() < 300000; ++section) {
    html += "<h2>Section " + std::to_string(section) + "</h2>";
    for (int p = 0; p < 6; ++p)
      html +=
          "<p>Remove the bolts of the cylinder head in the order shown, loosening each by "
          "half a turn, then remove them completely.</p>";
    html += "<table border=1><tr><th>Part</th><th>Number</th><th>Torque</th></tr>";
    for (int r = 0; r < 12; ++r)
      html += "<tr><td>Bolt M10x1.25</td><td>2101-1003270-" + std::to_string(r) + "</td><td>" +
              std::to_string(30 + r) + "</td></tr>";
    html += "</table>";
  }
  return html + "</body></html>";
}

using TFiles = std::vector<std::pair<std::string, std::string>>;

struct TCase {
  const char* name;
  std::function<TFiles()> files;
};

// A book of the one page p.htm.
TFiles Page(const std::string& html) { return {{"p.htm", html}}; }

// A page that links the same style sheet of rules rules fifty times.
TFiles LinkedFiftyTimes(int rules) {
  return {{"p.htm", "<html><head>" + Repeat("<link rel=stylesheet href=\"s.css\">", 50) +
                        "</head><body><p>x"},
          {"s.css", Repeat("td.x { margin: 1px; color: red }\n", rules)}};
}

const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {"ordinary page, 300 KB", [] { return Page(OrdinaryPage()); }},
      {"tables nested 3,000 deep",
       [] {
         return Page(Repeat("<table><tr><td>", 3000) + "x" + Repeat("</td></tr></table>", 3000));
       }},
      {"tables nested 1,500 deep, unclosed", [] { return Page(Repeat("<table><tr><td>x", 1500)); }},
      {"blocks nested 100,000 deep",
       [] { return Page(Repeat("<div>", 100000) + "x" + Repeat("</div>", 100000)); }},
      {"fonts nested 100,000 deep", [] { return Page(Repeat("<font color=red>x", 100000)); }},
      {"1,000 nests of tables 12 deep",
       [] {
         return Page(
             Repeat(Repeat("<table><tr><td>", 12) + "x" + Repeat("</td></tr></table>", 12), 1000));
       }},
      {"10,000 cells in tables 10 deep",
       [] {
         return Page(Repeat("<table><tr><td>", 10) + Repeat("<td>c", 10000) +
                     Repeat("</table>", 10));
       }},
      {"300 cells of colspan=1000 rowspan=1000",
       [] {
         return Page("<table><tr>" + Repeat("<td colspan=1000 rowspan=1000>c", 300) + "</table>");
       }},
      {"200,000 cells",
       [] { return Page("<table>" + Repeat("<tr>" + Repeat("<td>c", 10), 20000) + "</table>"); }},
      {"a 7.6 MB style sheet linked 50 times", [] { return LinkedFiftyTimes(240000); }},
      {"a 1 MB style sheet linked 50 times", [] { return LinkedFiftyTimes(31000); }},
      {"a 7.6 MB style element",
       [] {
         return TFiles{{"p.htm", "<style>" + Repeat("td.x { margin: 1px; color: red }\n", 240000) +
                                     "</style><p>x"}};
       }},
  };
  return cases;
}

// Runs case index in this process: prints seconds and peak memory in MB on out.
int RunCase(std::size_t index, int argc, char** argv, FILE* out) {
  QApplication app(argc, argv);
  bench::TBenchProgram program;
  bench::TBenchBook book(Cases()[index].files());
  ui::TSkHtml view;
  view.resize(800, 600);
  view.show();
  const double seconds = bench::Seconds([&] {
    view.LoadPage("p.htm");
    ui::THtmlViewer::Of(view.Viewer())->document()->size();
    view.grab();
  });
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(out, "%.3f %.0f\n", seconds, usage.ru_maxrss / 1024.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("%-42s %10s %10s\n", "page", "time, s", "peak, MB");
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
      alarm(120);  // a page that takes longer is reported as failed
      close(pipeFds[0]);
      FILE* out = fdopen(pipeFds[1], "w");
      RunCase(i, argc, argv, out);
      std::fclose(out);
      _exit(0);
    }
    close(pipeFds[1]);
    FILE* in = fdopen(pipeFds[0], "r");
    double seconds = -1, megabytes = -1;
    if (std::fscanf(in, "%lf %lf", &seconds, &megabytes) != 2) seconds = megabytes = -1;
    std::fclose(in);
    int status = 0;
    waitpid(child, &status, 0);
    if (seconds < 0)
      std::printf("%-42s %21s\n", Cases()[i].name, "failed");
    else
      std::printf("%-42s %10.2f %10.0f\n", Cases()[i].name, seconds, megabytes);
    std::fflush(stdout);
  }
  return 0;
}
