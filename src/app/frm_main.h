#pragma once
// TfrmMain, the main window: opens the book archive, carries the main menu script and the
// page script, and on closing closes the archive and the companion program's window.

#include <memory>
#include <string>
#include <vector>

#include "core/help_action.h"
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

  // Search results, one line per page: title "=" file name.
  std::vector<std::string> FResults;
  bool FSearching = false;
  int FResultsHeight = 0;

  // The main menu script ("struct_main.txt") and the page script ("struct_show.txt").
  ui::TSkStract* FMainStract = nullptr;
  ui::TSkStract* FShowStract = nullptr;
  // The search window's script, set by the search window when it is created.
  ui::TSkStract* FSearchStract = nullptr;

  // The handlers of the commands the two scripts hand back to the window.
  // MainAction: "go_main" shows the page view and runs the rest of the string through the page
  // script; "about" opens the about window; anything else is shown as a plain message.
  void MainAction(core::RHelpAction& action);
  // ShowAction: "go_main_menu" back to the main menu; "go_find" the search window, modeless,
  // with the focus in "edit_find"; "go_tesaurus" a fresh thesaurus window; "about"; anything
  // else is shown as a plain message.
  void ShowAction(core::RHelpAction& action);
  // Shows the search window (modeless), activates its script and focuses "edit_find".
  void ShowSearchWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // Runs once, when the window is asked to close; always allows the close.
  void FormCloseQuery();

  bool FClosed = false;
  bool FBookOpen = false;
};

// The program's main window, set when the application creates it.
extern TfrmMain* frmMain;

// Resizes a skinned window so that its client area (below the title bar, inside the border)
// is width x height, and places the window's outer top-left corner at left, top.
void SetClientBounds(ui::TSkForm& form, int left, int top, int width, int height);

}  // namespace remont::app
