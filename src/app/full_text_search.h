#pragma once
// TFullTextSearch: the search window's work, in its three scopes (every page of "file.ind", the
// captions of the contents tree, the page shown), with the results list and its panel. Owned by
// the search window; it reads the main window's page script for the scopes and the results it
// opens.

#include <QElapsedTimer>
#include <QPointer>
#include <memory>
#include <span>
#include <string>

#include "app/window_commands.h"
#include "core/help_action.h"
#include "core/page_matcher.h"
#include "core/search_results.h"
#include "ui/controls/sk_progress_bar.h"
#include "ui/script/sk_stract.h"

namespace remont::app {

class TfrmMain;

class TFullTextSearch {
 public:
  // main is the window whose page script ("struct_show.txt") the scopes and the results use; it
  // outlives the search.
  explicit TFullTextSearch(TfrmMain& main) : FMain(main) {}
  TFullTextSearch(const TFullTextSearch&) = delete;
  TFullTextSearch& operator=(const TFullTextSearch&) = delete;

  // The search window's script ("struct_search.txt"), set by the search window.
  ui::TSkStract* FSearchStract = nullptr;
  // The longest the window's events wait during a full-text search, in milliseconds: well
  // inside the tenth of a second in which "Стоп" must answer, with room for the repaint. Tests
  // set 0 to have them run after every page.
  qint64 FPollInterval = 30;
  // Search results, one line per page: title "=" file name. Kept from one search to the next.
  core::TSearchResults FResults;
  // A full-text search is running; clearing it stops the search before its next page.
  bool FSearching = false;
  // Height of the results panel, remembered while the panel is hidden.
  int FResultsHeight = 0;
  // The search window's "progress" bar during a full-text search.
  QPointer<ui::TSkProgressBar> FProgress;
  // The search text as typed (selected in the pages a result opens).
  std::string FSearchText;

  // The search script's handler: "find_slovo" starts a search in the scope of the checked
  // radio button ("radio_all": every page of "file.ind"; "radio_chap": the captions of the page
  // script's contents tree "tree"; "radio_curent": the page shown), or stops the full-text
  // search that is running. Anything else is shown as a plain message.
  void SearchAction(core::RHelpAction& action);
  // The commands of SearchAction, for checking books too.
  static std::span<const TWindowCommand<TFullTextSearch>> SearchCommands();
  // The full-text scope: the pages of "file.ind" from its last line to its first, each found
  // page added once, then ShowResults. Lets the window's events run at least every few dozen
  // milliseconds; stops when FSearching is cleared (by "Стоп", by closing the search window or
  // the program) and lists what was found so far.
  void SearchAll(const std::string& text);
  // Whether the page file holds the search text (core::TPageMatcher). A page missing from the
  // book shows the archive's message and does not match; past the first kMissingPagesShown of
  // a search the missing pages are only counted, and SearchAll names their number once.
  bool PageContains(const std::string& fileName);
  static constexpr int kMissingPagesShown = 5;
  // Fills "list_rez" with the titles of FResults sorted, and shows the panel; with no results,
  // "Текст не найден" and the panel hidden.
  void ShowResults();
  // Shows or hides "panel_results", growing or shrinking the window by its height and letting
  // the reader resize the window only while the panel shows; the search window is shown.
  void ShowResultsPanel(bool show);
  // Shows the search window (modeless) with its results panel shown when FResults holds lines
  // and hidden otherwise, activates its script and focuses "edit_find".
  void ShowSearchWindow();
  // Enables or disables the three scope buttons.
  void EnableScopes(bool enabled);
  // The results list's click: the chosen result's page opens in "html_see" with the search
  // text selected, and its contents entry is selected. Its double click closes the window.
  void ResultClick();
  void ResultDblClick();
  // Called when the search window closes: a running search stops, without showing the window
  // again.
  void SearchWindowClosed();

 private:
  // "find_slovo": the search in the chosen scope, or the stop of the one running.
  void FindOrStop();
  // Lets the window's events run, with the progress bar showing the pages counted, when the
  // last time was long enough ago; false when the search has been stopped meanwhile.
  bool PollSearch();
  // The main window's page script, null once the main window has closed.
  ui::TSkStract* PageScript() const;

  TfrmMain& FMain;
  // The search window was closed during the running search.
  bool FSearchWindowClosed = false;
  // When the window's events last ran during a search (milliseconds of FSearchClock), and the
  // pages the search has counted.
  qint64 FLastPoll = 0;
  int FSearchCount = 0;
  int FMissingPages = 0;  // pages of the index list the book lacks, in this search
  QElapsedTimer FSearchClock;
  // Decides whether a page holds the search text; made for each full-text search.
  std::unique_ptr<core::TPageMatcher> FParser;
  std::string FPage;  // the bytes of the page being searched; its memory serves every page
};

}  // namespace remont::app
