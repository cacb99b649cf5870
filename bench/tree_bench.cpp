// A large contents file in the contents tree: 50,000 lines over four levels with 200 distinct
// pictures, loaded with LoadContents from a book, against building the same items straight into
// a QTreeWidget (the widget's own floor) in the same run; then FindNodeByLink for every link,
// checked against the first-line-wins scan with Latin letters folded. Medians of several runs;
// run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bin/tree_bench [runs]
#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_book.h"
#include "core/contents_file.h"
#include "platform/qt_text.h"
#include "ui/views/sk_tree.h"

using namespace remont;

namespace {

constexpr int kLines = 50000;
constexpr int kPictures = 200;

std::string Bmp(int i) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(QColor(i % 256, (i * 7) % 256, 120));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes.toStdString();
}

// Chapters of sections of subsections of items; every line a link, one in fifty written again
// later in other case (the earlier line must win), a picture on every chapter and section.
std::string Contents() {
  std::string text;
  int line = 0;
  for (int chapter = 0; line < kLines; ++chapter) {
    auto add = [&](int level, const std::string& caption, const std::string& link,
                   const std::string& picture) {
      text += std::string(static_cast<std::size_t>(level), '\t') + caption + ";" + link;
      if (!picture.empty()) text += ";" + picture;
      text += "\r\n";
      ++line;
    };
    const std::string page = "pages\\ch" + std::to_string(chapter) + "\\";
    add(0, "Chapter " + std::to_string(chapter), page + "index.htm",
        "pics\\p" + std::to_string(chapter % kPictures) + ".bmp");
    for (int s = 0; s < 8 && line < kLines; ++s) {
      const std::string sec = page + "s" + std::to_string(s) + ".htm";
      add(1, "Section " + std::to_string(s), sec,
          "PICS\\P" + std::to_string((chapter + s) % kPictures) + ".BMP");
      for (int u = 0; u < 4 && line < kLines; ++u) {
        add(2, "Subsection " + std::to_string(u), sec + "#u" + std::to_string(u), "");
        for (int i = 0; i < 3 && line < kLines; ++i)
          add(3, (line % 50 == 0 ? "Again " : "Item ") + std::to_string(i),
              line % 50 == 0 ? core::FoldLatin(sec) == sec ? "PAGES" + sec.substr(5) : sec
                             : sec + "#u" + std::to_string(u) + "i" + std::to_string(i),
              "");
      }
    }
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  bench::TBenchProgram program;

  const std::string contents = Contents();
  std::vector<std::pair<std::string, std::string>> files = {{"contents.txt", contents}};
  for (int i = 0; i < kPictures; ++i)
    files.emplace_back("pics\\p" + std::to_string(i) + ".bmp", Bmp(i));
  bench::TBenchBook book(files);

  std::vector<double> load, floor;
  for (int run = 0; run < runs; ++run) {
    {
      ui::TSkTree tree;
      load.push_back(bench::Seconds([&] { tree.LoadContents("contents.txt"); }));
      if (tree.ImageCount() != kPictures || static_cast<int>(tree.Records().size()) != kLines) {
        std::fprintf(stderr, "loaded %d pictures, %zu records\n", tree.ImageCount(),
                     tree.Records().size());
        return 1;
      }
    }
    {
      // The floor: the same items and shared icons built straight into the widget, the lines
      // already split and placed.
      std::vector<core::TContentsLine> lines;
      for (const std::string& text : core::SplitLines(contents))
        lines.push_back(core::ParseContentsLine(text));
      std::vector<QIcon> icons;
      for (int i = 0; i < kPictures; ++i) {
        const std::string bytes = Bmp(i);
        icons.emplace_back(QPixmap::fromImage(QImage::fromData(
            reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()))));
      }
      QTreeWidget widget;
      floor.push_back(bench::Seconds([&] {
        std::vector<QTreeWidgetItem*> items;
        QList<QTreeWidgetItem*> top;
        core::TOutlinePlacer placer;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const core::TOutlinePlacer::TPlace place = placer.Place(lines[i].level);
          auto* item = new QTreeWidgetItem(QStringList{platform::ToQ(lines[i].caption)});
          if (!lines[i].picture.empty()) item->setIcon(0, icons[i % kPictures]);
          if (place.parent < 0)
            top.append(item);
          else
            items[static_cast<std::size_t>(place.parent)]->addChild(item);
          items.push_back(item);
        }
        widget.addTopLevelItems(top);
      }));
    }
  }

  ui::TSkTree tree;
  tree.LoadContents("contents.txt");
  std::vector<std::string> links;
  for (const auto& record : tree.Records()) links.push_back(record->Link);
  std::vector<double> lookups;
  std::size_t found = 0;
  for (int run = 0; run < runs; ++run)
    lookups.push_back(bench::Seconds([&] {
      for (const std::string& link : links) found += tree.FindNodeByLink(link) != nullptr;
    }));
  // Every lookup gives the node of the first record with that link, Latin letters folded: the
  // scan the index replaces, on every 97th link and on every link written twice.
  int checked = 0;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (i % 97 != 0 && links[i].rfind("PAGES", 0) != 0) continue;
    QTreeWidgetItem* first = nullptr;
    for (const auto& record : tree.Records())
      if (core::SameLatinText(record->Link, links[i])) {
        first = record->Node;
        break;
      }
    if (tree.FindNodeByLink(links[i]) != first) {
      std::fprintf(stderr, "lookup of %s differs from the scan\n", links[i].c_str());
      return 1;
    }
    ++checked;
  }
  const double l = bench::Median(load), f = bench::Median(floor), q = bench::Median(lookups);
  std::printf(
      "%d lines, %d pictures: LoadContents %.1f ms, items built straight %.1f ms, ratio %.2f; "
      "FindNodeByLink x %zu: %.1f ms (%.0f ns each), %d checked against the scan "
      "(median of %d runs)\n",
      kLines, kPictures, l * 1000, f * 1000, l / f, links.size(), q * 1000,
      q * 1e9 / static_cast<double>(links.size()), checked, runs);
  return found == 0 ? 1 : 0;
}
