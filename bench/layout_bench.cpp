// Scripts with very many aligned panels: building them into a window, showing it and tearing it
// down. Wall-clock seconds of one run each; run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/layout_bench [stacked|ordered|nested [percent of the
//   counts]]
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench_book.h"
#include "core/file_access.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/native_file_access.h"
#include "platform/native_path.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

using namespace remont;

namespace {

// Names as short as possible, so that many fit the section-name list of a script.
std::string ShortName(int i) {
  static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name(1, kDigits[i % 26]);
  for (i /= 26; i > 0; i /= 36) name += kDigits[i % 36];
  return name;
}

// Only the case named by the first argument ("stacked", "ordered", "nested") when one is given.
const char* only = nullptr;

void Run(const char* what, const char* name, const std::string& script) {
  if (only && std::string(only) != name) return;
  bench::TBenchBook book(script);
  using bench::Seconds;

  auto form = std::make_unique<ui::TSkForm>();
  auto stract = std::make_unique<ui::TSkStract>(form.get(), "struct_bench.txt");
  const double build = Seconds([&] { stract->Build(); });
  const double show = Seconds([&] {
    form->show();
    QApplication::processEvents();
  });
  const double resize = Seconds([&] {
    form->resize(form->width() - 50, form->height() - 30);
    QApplication::processEvents();
  });
  const double destroy = Seconds([&] { stract.reset(); });
  std::printf("%-44s build %7.3f s  show %7.3f s  resize %7.3f s  destroy %7.3f s\n", what, build,
              show, resize, destroy);
  form.reset();
}

std::string Form() { return "[f]\ntype=form\nwidth=700\nheight=500\n"; }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc > 1) only = argv[1];
  // A second argument scales the counts (in percent), to see how the times grow.
  const int percent = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
  const int panels = 3500 * percent / 100, levels = 4000 * percent / 100;
  bench::TBenchProgram program;

  std::string stacked = Form();
  for (int i = 0; i < panels; ++i)
    stacked += "[" + ShortName(i) + "]\ntype=panel\nalign=top\nheight=16777215\n";
  Run("3,500 top panels, no top key, huge heights", "stacked", stacked);

  std::string ordered = Form();
  for (int i = 0; i < panels; ++i)
    ordered += "[" + ShortName(i) +
               "]\ntype=panel\nalign=top\nheight=2\ntop=" + std::to_string(i * 2) + "\n";
  Run("3,500 top panels with top keys in order", "ordered", ordered);

  std::string nested = Form();
  for (int i = 0; i < levels; ++i)
    nested += "[" + ShortName(i) + "]\ntype=panel\nalign=client\n" +
              (i > 0 ? "master=" + ShortName(i - 1) + "\n" : std::string());
  Run("4,000 nested client panels", "nested", nested);

  return 0;
}
