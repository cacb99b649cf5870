// Building a script of 1,000 controls of mixed types (skins, fonts, anchors, alignment) into a
// window, against making the same Qt widgets with the same properties directly in code, in the
// same run. Median of several runs each; run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/build_bench [runs]
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_book.h"
#include "core/file_access.h"
#include "core/messages.h"
#include "platform/native_file_access.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

using namespace remont;

namespace {

constexpr int kControls = 1000;
constexpr const char* kTypes[] = {"panel", "button", "label", "edit_box", "check_box", "combo_box"};

// Ten rows of panels, each holding 99 controls: a top-aligned panel and controls placed with
// positions, fonts, skins and hints; every fifth anchored to the right edge.
std::string Script() {
  std::string s = "[f]\ntype=form\nwidth=700\nheight=500\n";
  int made = 0;
  for (int row = 0; made < kControls; ++row) {
    const std::string panel = "row" + std::to_string(row);
    s += "[" + panel + "]\ntype=panel\nalign=top\ntop=" + std::to_string(row * 50) +
         "\nheight=50\nskin=Panel\n";
    ++made;
    for (int i = 0; i < 99 && made < kControls; ++i, ++made) {
      const char* type = kTypes[1 + i % 5];
      s += "[c" + std::to_string(made) + "]\ntype=" + type + "\nmaster=" + panel +
           "\nleft=" + std::to_string(i * 7) +
           "\ntop=4\nwidth=60\nheight=20\nhint=Подсказка\n"
           "caption=Надпись " +
           std::to_string(made) + "\nfont=Arial*9*#203040*b\nskin=Button\n";
      if (i % 5 == 0) s += "anchor=* 4 10 *\n";
    }
  }
  return s;
}

// The same widgets, made and set up directly.
void Direct(QWidget* page) {
  QFont font("Arial");
  font.setPointSize(9);
  font.setBold(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::WindowText, QColor(0x40, 0x30, 0x20));
  int made = 0;
  for (int row = 0; made < kControls; ++row) {
    auto* panel = new QFrame(page);
    panel->setObjectName("row" + QString::number(row));
    panel->setGeometry(0, row * 50, page->width(), 50);
    panel->setProperty("skin", "Panel");
    panel->show();
    ++made;
    for (int i = 0; i < 99 && made < kControls; ++i, ++made) {
      QWidget* w = nullptr;
      const QString caption = QString::fromUtf8("Надпись ") + QString::number(made);
      switch (1 + i % 5) {
        case 1:
          w = new QPushButton(caption, panel);
          break;
        case 2:
          w = new QLabel(caption, panel);
          break;
        case 3:
          w = new QLineEdit(panel);
          break;
        case 4:
          w = new QCheckBox(caption, panel);
          break;
        default: {
          auto* combo = new QComboBox(panel);  // the books' combo boxes take typing
          combo->setEditable(true);
          w = combo;
          break;
        }
      }
      w->setObjectName("c" + QString::number(made));
      w->setGeometry(i % 5 == 0 ? QRect(i * 7, 4, page->width() - 10 - i * 7, 20)
                                : QRect(i * 7, 4, 60, 20));
      w->setToolTip(QString::fromUtf8("Подсказка"));
      w->setFont(font);
      w->setPalette(palette);
      w->setProperty("skin", "Button");
      w->show();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  bench::TBenchProgram program;
  bench::TBenchBook book(Script());

  std::vector<double> script, direct;
  for (int run = 0; run < runs; ++run) {
    {
      ui::TSkForm form;
      ui::TSkStract stract(&form, "struct_bench.txt");
      script.push_back(bench::Seconds([&] { stract.Build(); }));
    }
    {
      ui::TSkForm form;
      form.resize(700, 500);
      auto page = std::make_unique<QWidget>(&form);
      page->resize(690, 460);
      direct.push_back(bench::Seconds([&] { Direct(page.get()); }));
    }
  }
  const double s = bench::Median(script), d = bench::Median(direct);
  std::printf("1,000 controls: script %.1f ms, direct %.1f ms, ratio %.2f (median of %d runs)\n",
              s * 1000, d * 1000, s / d, runs);
  return 0;
}
