// The dispatcher's commands on contents trees and checkable contents trees. A target the lookup
// misses is reported by the lookup and the command does nothing.
#include "core/convert.h"
#include "core/cp1251.h"
#include "ui/script/action_table.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_tree.h"
#include "ui/views/sk_tree_ex.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

// "tree_go": the node of the link selected (none: nothing selected); no click runs, but the
// selection enters the history.
void Go(TActionCall& call) {
  TSkTree* tree = call.script.GetTree(call.target);
  if (!tree) return;
  tree->setFocus();
  QTreeWidgetItem* node = tree->FindNodeByLink(call.value);
  tree->setCurrentItem(node);
  if (node) tree->scrollToItem(node);
}

void GoHistory(TActionCall& call) {
  if (TSkTree* tree = call.script.GetTree(call.target)) tree->GoHistory(core::StrToInt(call.value));
}

void Back(TActionCall& call) {
  if (TSkTree* tree = call.script.GetTree(call.target)) tree->GoHistory(tree->HistoryPos() + 1);
}

void Forward(TActionCall& call) {
  if (TSkTree* tree = call.script.GetTree(call.target)) tree->GoHistory(tree->HistoryPos() - 1);
}

void Next(TActionCall& call) {
  if (TSkTree* tree = call.script.GetTree(call.target)) tree->GoNext();
}

void Prev(TActionCall& call) {
  if (TSkTree* tree = call.script.GetTree(call.target)) tree->GoPrev();
}

void Expand(TActionCall& call) {
  if (TSkTree* tree = call.script.GetTree(call.target)) tree->ExpandAll();
}

void Collapse(TActionCall& call) {
  if (TSkTree* tree = call.script.GetTree(call.target)) tree->CollapseAll();
}

void ShowOrHide(TActionCall& call) {
  if (TSkTree* tree = call.script.GetTree(call.target)) tree->ShowOrHide();
}

void ExGo(TActionCall& call) {
  if (TSkTreeEx* tree = call.script.GetTreeEx(call.target)) tree->GoToLink(call.value);
}

void ExNext(TActionCall& call) {
  if (TSkTreeEx* tree = call.script.GetTreeEx(call.target)) tree->GoNext();
}

void ExPrev(TActionCall& call) {
  if (TSkTreeEx* tree = call.script.GetTreeEx(call.target)) tree->GoPrev();
}

void ExCheckAll(TActionCall& call) {
  if (TSkTreeEx* tree = call.script.GetTreeEx(call.target)) tree->CheckAll();
}

void ExUncheckAll(TActionCall& call) {
  if (TSkTreeEx* tree = call.script.GetTreeEx(call.target)) tree->UncheckAll();
}

void ExShowOrHide(TActionCall& call) {
  if (TSkTreeEx* tree = call.script.GetTreeEx(call.target)) tree->ShowOrHide();
}

// The favorites of both trees ("tree_add_favorite", "tree_del_favorite", "treeex_add_favorite")
// are in the table of the menus.
const TAction kTreeActions[] = {
    {"tree_go", Go, {TArgument::Control, "tree"}},
    {"tree_go_history", GoHistory, {TArgument::Control, "tree"}},
    {"tree_back", Back, {TArgument::Control, "tree"}},
    {"tree_forward", Forward, {TArgument::Control, "tree"}},
    {"tree_next", Next, {TArgument::Control, "tree"}},
    {"tree_prev", Prev, {TArgument::Control, "tree"}},
    {"tree_expand", Expand, {TArgument::Control, "tree"}},
    // The fifth letter is the Cyrillic "с": "tree_collapse" spelt with a Latin "c" is no
    // command of the trees.
    {"tree_сollapse"_cp, Collapse, {TArgument::Control, "tree"}},
    {"tree_show_or_hide", ShowOrHide, {TArgument::Control, "tree"}},
    {"treeex_go", ExGo, {TArgument::Control, "tree_ex"}},
    {"treeex_next", ExNext, {TArgument::Control, "tree_ex"}},
    {"treeex_prev", ExPrev, {TArgument::Control, "tree_ex"}},
    {"treeex_check_all", ExCheckAll, {TArgument::Control, "tree_ex"}},
    {"treeex_un_check_all", ExUncheckAll, {TArgument::Control, "tree_ex"}},
    {"treeex_show_or_hide", ExShowOrHide, {TArgument::Control, "tree_ex"}},
};

}  // namespace

std::span<const TAction> TreeActions() { return kTreeActions; }

}  // namespace remont::ui
