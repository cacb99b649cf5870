#pragma once
// TfrmMain, the main window: opens the book archive, carries the main menu script and the
// page script, and on closing closes the archive and the companion program's window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QPointer>

#include "app/request_messages.h"
#include "core/help_action.h"
#include "core/page_matcher.h"
#include "core/search_results.h"
#include "ui/controls/sk_progress_bar.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

namespace remont::app {

class TfrmMain : public ui::TSkForm {
  Q_OBJECT

 public:
  // Creates the window hidden and runs FormCreate.
  TfrmMain();
  ~TfrmMain() override;

  // Whether the book gave the window anything to build. False when no window script was found
  // at all (one message has said why): no script object exists and the program should end.
  bool BookOpen() const { return FBookOpen; }
  // Whether the window has closed (a start action may close it before it is ever shown).
  bool Closed() const { return FClosed; }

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

  // The main menu script ("struct_main.txt") and the page script ("struct_show.txt").
  ui::TSkStract* FMainStract = nullptr;
  ui::TSkStract* FShowStract = nullptr;
  // The search window's script, set by the search window when it is created.
  ui::TSkStract* FSearchStract = nullptr;
  // The thesaurus window's script while that window is open.
  ui::TSkStract* FTesaurusStract = nullptr;

  // The handlers of the commands the two scripts hand back to the window.
  // MainAction: "go_main" shows the page view and runs the rest of the string through the page
  // script; "about" opens the about window; anything else is shown as a plain message.
  void MainAction(core::RHelpAction& action);
  // ShowAction: "go_main_menu" back to the main menu; "go_find" the search window, modeless,
  // with the focus in "edit_find"; "go_tesaurus" a fresh thesaurus window; "about"; anything
  // else is shown as a plain message.
  void ShowAction(core::RHelpAction& action);
  // Shows the search window (modeless) with its results panel shown when FResults holds
  // lines and hidden otherwise, activates its script and focuses "edit_find".
  void ShowSearchWindow();

  // --- The search window (its script's handler and the results list's events) ---
  // "find_slovo" starts a search in the scope of the checked radio button ("radio_all": every
  // page of "file.ind"; "radio_chap": the captions of the page script's contents tree "tree";
  // "radio_curent": the page shown), or stops the full-text search that is running. Anything
  // else is shown as a plain message.
  void SearchAction(core::RHelpAction& action);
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
  // Enables or disables the three scope buttons.
  void EnableScopes(bool enabled);
  // The results list's click: the chosen result's page opens in "html_see" with the search
  // text selected, and its contents entry is selected. Its double click closes the window.
  void ResultClick();
  void ResultDblClick();
  // Called when the search window closes: a running search stops, without showing the window
  // again.
  void SearchWindowClosed();

  // The thesaurus script's handler: "find_tez" finds the text of "edit_find" in "html_see"
  // from the selection on, round to the top once ("Введите текст", "Текст не найден" in
  // "label_status"), and gives the focus back to "edit_find". Anything else is a plain message.
  void TesaurusAction(core::RHelpAction& action);

  // Answers the program that sent a page request with the message 1690 and mainWindow.
  using TPageReply = std::function<void(std::uint64_t mainWindow)>;
  // A page request from another program; fileName is cp1251, senderWindow the sender's X11
  // window or 0. Kind 0: the page view becomes active and OnShowPage shows the file; when that
  // does not fail, reply is called with this window's id (a failure is shown in a box that does
  // not wait for the reader, see TRequestMessages, and nothing is answered). Kind 1: the sender's window is hidden while OnPrintPicture prints
  // the picture, then shown again on top; no reply. Any other kind: nothing. The main window
  // itself is neither raised nor activated.
  void WMCopyData(std::uint16_t kind, const std::string& fileName, std::uint64_t senderWindow,
                  const TPageReply& reply = {});
  // Where the messages raised by page requests go (for tests).
  const TRequestMessages& RequestMessages() const { return FRequestMessages; }
  // Shows a page file (cp1251 name) in the page view; may throw to say it failed. Empty: the
  // request only activates the page view.
  std::function<void(const std::string& file)> OnShowPage;
  // Prints a picture file through the print preview. Empty: nothing is printed.
  std::function<void(const std::string& file)> OnPrintPicture;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // Runs once, when the window is asked to close; always allows the close.
  void FormCloseQuery();

  // Lets the window's events run, with the progress bar showing the pages counted, when the
  // last time was long enough ago; false when the search has been stopped meanwhile.
  bool PollSearch();

  bool FClosed = false;
  bool FBookOpen = false;
  // Where the messages of page requests go.
  TRequestMessages FRequestMessages;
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

// The program's main window, set when the application creates it.
extern TfrmMain* frmMain;

// Resizes a skinned window so that its client area (below the title bar, inside the border)
// is width x height, and places the window's outer top-left corner at left, top.
void SetClientBounds(ui::TSkForm& form, int left, int top, int width, int height);

}  // namespace remont::app
