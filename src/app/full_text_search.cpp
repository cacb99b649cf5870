#include "app/full_text_search.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <climits>

#include "app/frm_main.h"
#include "app/window_commands.h"
#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/sk_command.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_edit_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_list_box.h"
#include "ui/controls/sk_panel.h"
#include "ui/controls/sk_radio_button.h"
#include "ui/views/sk_html.h"
#include "ui/views/sk_tree.h"
#include "ui/window/message_box.h"
#include "ui/window/sk_frame.h"

namespace remont::app {

using core::operator""_cp;

namespace {

void SetStatus(ui::TSkStract& script, std::string_view text) {
  if (ui::TSkLabel* status = script.GetLabel("label_status"))
    status->SetCaption(platform::ToQ(text));
}

bool Checked(ui::TSkStract& script, const char* name) {
  ui::TSkRadioButton* button = script.GetRadioButton(name);
  return button && button->isChecked();
}

void SetFindCaption(ui::TSkStract& script, std::string_view caption) {
  if (ui::TSkButton* button = script.GetButton("but_find")) button->setText(platform::ToQ(caption));
}

// The lines of a text file's bytes from the last to the first, as core::SplitLines cuts them,
// without copying them out: the index list is walked in place.
class TLinesBackward {
 public:
  explicit TLinesBackward(std::string_view text) : FText(text), FEnd(text.size()) {
    DropBreakBefore();  // a line break at the very end makes no empty last line
  }
  // The next line up; false when the first line has been given.
  bool Previous(std::string_view& line) {
    if (FDone) return false;
    std::size_t start = FEnd;
    while (start > 0 && FText[start - 1] != '\r' && FText[start - 1] != '\n') --start;
    line = FText.substr(start, FEnd - start);
    FEnd = start;
    if (FEnd == 0)
      FDone = true;
    else
      DropBreakBefore();
    return true;
  }

 private:
  void DropBreakBefore() {
    if (FEnd == 0) {
      FDone = true;
      return;
    }
    const char c = FText[FEnd - 1];
    if (c != '\r' && c != '\n') return;
    --FEnd;
    if (c == '\n' && FEnd > 0 && FText[FEnd - 1] == '\r') --FEnd;
  }
  std::string_view FText;
  std::size_t FEnd;
  bool FDone = false;
};

}  // namespace

std::span<const TWindowCommand<TFullTextSearch>> TFullTextSearch::SearchCommands() {
  static constexpr TWindowCommand<TFullTextSearch> kCommands[] = {
      {"find_slovo", [](TFullTextSearch& search, const core::TSkCommand&,
                        core::RHelpAction&) { search.FindOrStop(); }},
  };
  return kCommands;
}

void TFullTextSearch::SearchAction(core::RHelpAction& action) {
  RunWindowCommand<TFullTextSearch>(SearchCommands(), *this, action);
}

void TFullTextSearch::FindOrStop() {
  if (!FSearchStract) return;
  QPointer<ui::TSkStract> script(FSearchStract);
  if (FSearching) {
    // The stop request, which arrives while SearchAll lets the window's events run.
    FSearching = false;
    SetFindCaption(*script, "Искать"_cp);
    EnableScopes(true);
    return;
  }

  SetStatus(*script, "");
  ui::TSkEditBox* edit = script->GetEditBox("edit_find");
  if (edit) edit->setFocus();
  const std::string text = edit ? platform::FromQ(edit->text()) : std::string();
  if (text.empty()) {
    SetStatus(*script, "Введите текст"_cp);
    return;
  }
  EnableScopes(false);
  FSearching = true;
  FSearchWindowClosed = false;
  FResults.clear();
  FSearchText = text;
  // Whatever ends the search, a failure included (the index list too large for memory, say),
  // the window is left ready for the next one.
  const auto searchEnd = qScopeGuard([this, script] {
    FSearching = false;
    if (FMain.Closed() || !script) return;
    SetFindCaption(*script, "Искать"_cp);
    EnableScopes(true);
  });

  const bool all = Checked(*script, "radio_all");
  const bool chapters = Checked(*script, "radio_chap");
  const bool current = Checked(*script, "radio_curent");
  if (all) {
    SetFindCaption(*script, "Стоп"_cp);
    SearchAll(text);
    // The program or the search window may have closed meanwhile.
    if (FMain.Closed() || !script) return;
    SetFindCaption(*script, "Искать"_cp);
  }
  if (chapters && PageScript()) {
    if (ui::TSkTree* tree = PageScript()->GetTree("tree")) {
      std::vector<std::string> lines;
      tree->FindCaptions(text, lines);
      for (std::string& line : lines) FResults.Add(std::move(line));
    }
  }
  if (current) {
    ShowResultsPanel(false);
    ui::TSkHtml* view = PageScript() ? PageScript()->GetHtml("html_see") : nullptr;
    if (!view || !view->FindText(text)) SetStatus(*script, "Текст не найден"_cp);
  }
  // A search window closed during the search stays closed; it lists the results when it opens.
  if (!current && !FSearchWindowClosed) ShowResults();
}

bool TFullTextSearch::PollSearch() {
  if (FSearchClock.elapsed() - FLastPoll >= FPollInterval) {
    // The bar shows the pages counted so far only now: drawing it for every page would cost
    // more than searching the page.
    if (FProgress) FProgress->setValue(FSearchCount);
    QCoreApplication::processEvents();
    FLastPoll = FSearchClock.elapsed();
  }
  return FSearching;
}

void TFullTextSearch::SearchAll(const std::string& text) {
  FProgress = FSearchStract->GetProgressBar("progress");
  std::string index;
  core::LoadEntry(index, "file.ind");
  // The lines are counted by the same walk the search makes: the bar's range is its steps.
  std::size_t lineCount = 0;
  {
    TLinesBackward counter(index);
    for (std::string_view line; counter.Previous(line);) ++lineCount;
  }
  const int count = static_cast<int>(std::min<std::size_t>(lineCount, INT_MAX));
  // An empty range would make the bar a busy indicator.
  if (FProgress) FProgress->setMaximum(std::max(count, 1));
  FParser = std::make_unique<core::TPageMatcher>(text);
  FParser->OnPoll = [this] { return PollSearch(); };
  FSearchClock.start();
  FLastPoll = 0;

  FSearchCount = 0;
  FMissingPages = 0;
  TLinesBackward lines(index);
  for (std::string_view line; lines.Previous(line);) {
    if (!PollSearch()) break;
    std::string title(line);
    const std::string file = core::SplitOff(title, "#:#");
    if (PageContains(file)) FResults.AddUnique(title + "=" + file);
    ++FSearchCount;
  }
  if (FMissingPages > kMissingPagesShown)
    core::ShowMessage(std::string("Не найдено в книге ещё страниц из списка file.ind: "_cp) +
                      std::to_string(FMissingPages - kMissingPagesShown));
  if (FProgress) FProgress->setValue(0);
  FParser.reset();
  FPage = std::string();
}

bool TFullTextSearch::PageContains(const std::string& fileName) {
  // A page missing from the book shows the archive's message here and comes back empty. A
  // damaged list (or one made for other folders) may name thousands of such pages: a message
  // box for each would hold the reader for good, so past the first few they are counted.
  // The page is looked up beforehand only once the messages are used up, so a book without
  // missing pages pays for no second lookup.
  if (FMissingPages >= kMissingPagesShown && !fileName.empty() && !core::EntryExists(fileName)) {
    ++FMissingPages;
    return false;
  }
  core::LoadEntry(FPage, fileName);
  if (FPage.empty() && !fileName.empty() && !core::EntryExists(fileName)) ++FMissingPages;
  return !FPage.empty() && FSearching && FParser && FParser->PageContains(FPage);
}

void TFullTextSearch::ShowResults() {
  if (!FSearchStract) return;
  ui::TSkStract& script = *FSearchStract;
  if (FResults.empty()) {
    SetStatus(script, "Текст не найден"_cp);
    ShowResultsPanel(false);
    return;
  }
  SetStatus(script, "");
  if (ui::TSkListBox* list = script.GetListBox("list_rez")) {
    list->ClearItems();
    FResults.Sort();
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(FResults.size()));
    for (std::size_t i = 0; i < FResults.size(); ++i) titles << platform::ToQ(FResults.Name(i));
    list->addItems(titles);
  }
  ShowResultsPanel(true);
}

void TFullTextSearch::ShowResultsPanel(bool show) {
  if (!FSearchStract || !FSearchStract->Window()) return;
  ui::TSkForm& window = *FSearchStract->Window();
  QWidget* panel = FSearchStract->GetPanel("panel_results");
  // A window never shown has not laid out its controls yet, so the panel's height would be
  // wrong: the window is shown first (its show event comes back here, which does no harm).
  if (!window.isVisible()) window.show();
  if (show) {
    window.SetSizeable(true);
    if (panel && panel->isHidden()) window.resize(window.width(), window.height() + FResultsHeight);
  } else if (panel && !panel->isHidden()) {
    FResultsHeight = panel->height();
    window.resize(window.width(), window.height() - FResultsHeight);
    window.SetSizeable(false);
  }
  if (panel) panel->setVisible(show);
  window.show();
  window.update();  // the frame is drawn with the window
}

void TFullTextSearch::EnableScopes(bool enabled) {
  if (!FSearchStract) return;
  for (const char* name : {"radio_all", "radio_chap", "radio_curent"})
    if (ui::TSkRadioButton* button = FSearchStract->GetRadioButton(name))
      button->setEnabled(enabled);
}

void TFullTextSearch::ResultClick() {
  if (!FSearchStract || !PageScript()) return;
  ui::TSkListBox* list = FSearchStract->GetListBox("list_rez");
  if (!list || !list->currentItem() || !list->currentItem()->isSelected()) return;
  // The list shows the sorted results in their order, so an entry's row is its line: of two
  // pages with one title each entry opens its own. Should the list and the results part (a
  // search has started since), the first line with the entry's title is taken.
  const std::string title = platform::FromQ(list->currentItem()->text());
  const auto row = static_cast<std::size_t>(list->currentRow());
  const bool inStep =
      row < FResults.size() && FResults.Name(row) == title && FResults[row].size() > title.size();
  const std::string file = inStep ? FResults[row].substr(title.size() + 1) : FResults.Values(title);
  if (file.empty()) return;
  ui::TSkHtml* view = PageScript()->GetHtml("html_see");
  if (!view) return;
  // A page that cannot be shown is reported, and the page shown stays.
  ui::RunGuarded([&] {
    view->LoadPage(file);
    view->FindText(FSearchText);
    view->SyncTree(file);
  });
}

ui::TSkStract* TFullTextSearch::PageScript() const { return FMain.FShowStract; }

void TFullTextSearch::ShowSearchWindow() {
  if (!FSearchStract || !FSearchStract->Window()) return;
  ui::TSkForm* search = FSearchStract->Window();
  ShowResultsPanel(!FResults.empty());  // shows the window too
  search->raise();
  search->activateWindow();
  FSearchStract->Activate();
  if (QWidget* edit = FSearchStract->GetControl("edit_find")) edit->setFocus();
}

void TFullTextSearch::ResultDblClick() {
  if (FSearchStract && FSearchStract->Window()) FSearchStract->Window()->close();
}

void TFullTextSearch::SearchWindowClosed() {
  if (!FSearching) return;
  FSearching = false;
  FSearchWindowClosed = true;
  if (FSearchStract) SetFindCaption(*FSearchStract, "Искать"_cp);
  EnableScopes(true);
}

}  // namespace remont::app
