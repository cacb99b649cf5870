// The dispatcher's commands on page views. A target the lookup misses is reported by the lookup
// and the command does nothing.

#include <QAbstractScrollArea>

#include "core/convert.h"
#include "ui/script/action_table.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_print.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"
#include "ui/window/sk_form.h"

namespace remont::ui {

namespace {

// Shows the history entry at the index (0 the newest), then the linked tree follows.
void ShowHistoryEntry(TSkHtml& view, int index) {
  // The current file is read only after the index changes, so the tree follows the entry just
  // shown.
  view.Viewer()->SetHistoryIndex(index);
  view.SyncScrollBars();
  view.SyncTree(view.Viewer()->CurrentFile());
}

// One page older (+1) or newer (-1).
void MoveInHistory(TActionCall& call, int step) {
  // Because 0 is the newest entry, Back adds 1 and Forward subtracts 1; from index 2, Back shows
  // entry 3.
  if (TSkHtml* view = call.script.GetHtml(call.target))
    ShowHistoryEntry(*view, view->Viewer()->HistoryIndex() + step);
}

void Back(TActionCall& call) { MoveInHistory(call, +1); }
void Forward(TActionCall& call) { MoveInHistory(call, -1); }

void Copy(TActionCall& call) {
  if (TSkHtml* view = call.script.GetHtml(call.target)) view->Viewer()->Copy();
}

void SelectAll(TActionCall& call) {
  if (TSkHtml* view = call.script.GetHtml(call.target)) {
    view->Viewer()->Widget()->setFocus();
    view->Viewer()->SelectAll();
  }
}

void Load(TActionCall& call) {
  if (TSkHtml* view = call.script.GetHtml(call.target)) {
    // The tree is synced to the requested page before the page loads.
    view->SyncTree(call.value);
    view->LoadPage(call.value);
  }
}

void GoTop(TActionCall& call) {
  if (TSkHtml* view = call.script.GetHtml(call.target)) view->SetDocPosition(0);
}

void GoHistory(TActionCall& call) {
  // The value is the history index put into the item's action by ShowHistoryMenu
  // ("html_go_history*source*i").
  if (TSkHtml* view = call.script.GetHtml(call.target))
    ShowHistoryEntry(*view, core::StrToInt(call.value));
}

void Print(TActionCall& call) {
  if (TSkHtml* view = call.script.GetHtml(call.target)) PrintHtmlView(view->Viewer());
}

void Preview(TActionCall& call) {
  if (TSkHtml* view = call.script.GetHtml(call.target))
    ShowPrintPreview(call.script.Window(), view->Viewer());
}

// Each line gives the command name, its handler and the arguments it takes. Every command targets
// an "html" control, and html_load also takes a page as its value.
const TAction kPageActions[] = {
    {"html_back", Back, {TArgument::Control, "html"}},
    {"html_forward", Forward, {TArgument::Control, "html"}},
    {"html_copy", Copy, {TArgument::Control, "html"}},
    {"html_sel_all", SelectAll, {TArgument::Control, "html"}},
    {"html_load", Load, {TArgument::Control, "html"}, {TArgument::Page}},
    {"html_go_top", GoTop, {TArgument::Control, "html"}},
    {"html_go_history", GoHistory, {TArgument::Control, "html"}},
    {"html_print", Print, {TArgument::Control, "html"}},
    {"html_preview", Preview, {TArgument::Control, "html"}},
};

}  // namespace

// Exposes the static table as a span; the entries live for the whole program.
std::span<const TAction> PageActions() { return kPageActions; }

}  // namespace remont::ui
