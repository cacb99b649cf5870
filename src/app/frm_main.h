#pragma once
// TfrmMain, the main window: opens the book archive, carries the main menu script and the
// page script, and on closing closes the archive and the companion program's window.

#include <QPointer>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "app/request_messages.h"
#include "app/window_commands.h"
#include "core/help_action.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

namespace remont::app {

class TfrmSearch;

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

  // The main menu script ("struct_main.txt") and the page script ("struct_show.txt").
  ui::TSkStract* FMainStract = nullptr;
  ui::TSkStract* FShowStract = nullptr;
  // The thesaurus window's script while that window is open.
  ui::TSkStract* FTesaurusStract = nullptr;

  // The handlers of the commands the two scripts hand back to the window.
  // MainAction: "go_main" shows the page view and runs the rest of the string through the page
  // script; "about" opens the about window; anything else is shown as a plain message.
  void MainAction(core::RHelpAction& action);
  // The commands of MainAction, for checking books too.
  static std::span<const TWindowCommand<TfrmMain>> MainCommands();
  // ShowAction: "go_main_menu" back to the main menu; "go_find" the search window, modeless,
  // with the focus in "edit_find"; "go_tesaurus" a fresh thesaurus window; "about"; "swf" (a
  // page's link to a Flash movie) the movie window; anything else is shown as a plain message.
  void ShowAction(core::RHelpAction& action);
  // The commands of ShowAction, for checking books too.
  static std::span<const TWindowCommand<TfrmMain>> ShowCommands();
  // The search window, given by what owns both windows; "go_find" shows it, and closing this
  // window stops a search it runs.
  void SetSearchWindow(TfrmSearch* window);

  // Answers the program that sent a page request with the message 1690 and mainWindow.
  using TPageReply = std::function<void(std::uint64_t mainWindow)>;
  // A page request from another program; fileName is cp1251, senderWindow the sender's X11
  // window or 0. Kind 0: the page view becomes active and OnShowPage shows the file; when that
  // does not fail, reply is called with this window's id (a failure is shown in a box that does
  // not wait for the reader, see TRequestMessages, and nothing is answered). Kind 1: the
  // sender's window is hidden while OnPrintPicture prints the picture, then shown again on top;
  // no reply. Any other kind: nothing. The main window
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

  bool FClosed = false;
  bool FBookOpen = false;
  // Where the messages of page requests go.
  TRequestMessages FRequestMessages;
  QPointer<TfrmSearch> FSearchWindow;
};

// Resizes a skinned window so that its client area (below the title bar, inside the border)
// is width x height, and places the window's outer top-left corner at left, top.
void SetClientBounds(ui::TSkForm& form, int left, int top, int width, int height);

}  // namespace remont::app
