// Damaged contents files in both contents trees: random lines made of the pieces contents files
// are made of (indents of every size, captions, ";" fields, links with anchors and folders,
// pictures present, missing and not pictures, stray bytes and line ends). Loading, walking,
// drawing, looking up and following the page view must never crash or hang, and no branch may
// grow deeper than the trees' bound (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <random>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/contents_file.h"
#include "core/test_support.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree.h"
#include "ui/views/sk_tree_ex.h"
#include "ui/window/message_box.h"
#include "ui/window/sk_form.h"

using namespace remont;

namespace {

const char* const kScript =
    "[Main]\ntype=form\nwidth=640\nheight=480\n"
    "[H]\ntype=html\nleft=300\nwidth=300\nheight=300\n"
    "[T]\ntype=tree\nwidth=280\nheight=200\naction=html_load*H*insert\nlink_html=H\n"
    "[X]\ntype=tree_ex\ntop=220\nwidth=280\nheight=200\ncheck=1\naction=html_load*H\n"
    "link_html=H\n";

const char* const kPieces[] = {"\t",
                               " ",
                               "\t\t\t\t\t\t\t\t",
                               ";",
                               ";;",
                               "Глава",
                               "",
                               "\r",
                               "\n",
                               "\r\n",
                               "pages\\a.htm",
                               "pages\\A.HTM#m",
                               "b.htm",
                               "../../x.htm",
                               "pic.bmp",
                               "none.bmp",
                               "pages\\a.htm",
                               "\x98\xff",
                               "#",
                               "$act",
                               "http://x",
                               "c:\\w.htm",
                               "pic.bmp ",
                               "\x01\x1f"};

int Depth(QTreeWidgetItem* item) {
  int deepest = 0;
  for (int i = 0; i < item->childCount(); ++i)
    deepest = std::max(deepest, 1 + Depth(item->child(i)));
  return deepest;
}

TEST(TreeFuzz, DamagedContentsFilesNeverCrash) {
  test::RecordingSink sink;
  test::BookFolder folder;
  ASSERT_TRUE(folder.Pack({{"struct_f.txt", kScript},
                           {"pages\\a.htm", "<html><body><a name=m>a</a></body></html>"},
                           {"b.htm", "<html><body>b</body></html>"}}));
  folder.Dir().Write("pic.bmp", test::PictureBytes(8, 8, "BMP"));
  ui::TSkForm form;
  ui::TSkStract script(&form, "struct_f.txt");
  script.Build();
  ui::TSkTree* tree = script.GetTree("T");
  ui::TSkTreeEx* check = script.GetTreeEx("X");
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(check, nullptr);
  form.show();

  std::mt19937 rng(20261213);
  constexpr int kPieceCount = sizeof(kPieces) / sizeof(kPieces[0]);
  for (int round = 0; round < 120; ++round) {
    std::string text;
    const int pieces = static_cast<int>(rng() % 400);
    for (int i = 0; i < pieces; ++i) {
      if (rng() % 40 == 0) {
        text += std::string(rng() % 200, rng() % 2 ? '\t' : ' ');  // a deep indent
      } else if (rng() % 30 == 0) {
        text += static_cast<char>(rng());
      } else {
        text += kPieces[rng() % kPieceCount];
      }
    }
    folder.Dir().Write("c.txt", text);
    tree->LoadContents("c.txt");
    check->LoadContents("c.txt");
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      ASSERT_LE(Depth(tree->topLevelItem(i)), core::TOutlinePlacer::kMaxDepth);

    // What the reader's clicks and keys would run; a page the damaged file names that is not in
    // the book ends in the page view's message, as at the event loop.
    auto run = [&](const char* action) { ui::RunGuarded([&] { script.RunAction(action); }); };
    tree->ExpandAll();
    if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
    for (int i = 0; i < 5; ++i) run(rng() % 2 ? "tree_next*T" : "treeex_next*X");
    run("tree_back*T");
    run("html_load*H*pages\\a.htm");
    run("html_load*H*b.htm");
    run("treeex_check_all*X");
    std::vector<std::string> found;
    tree->FindCaptions("a", found);
    tree->FindNodeByLink("pages\\a.htm");
    form.grab();
    tree->CollapseAll();
    tree->Clear();
  }
}

}  // namespace
