// remont: the reader of repair-manual books. It takes no command-line arguments; the book is
// interface.dat beside the program.
#include <iostream>
#include <memory>

#include "app/frm_main.h"
#include "app/frm_search.h"
#include "app/remont_application.h"
#include "core/cp1251.h"
#include "platform/leak_suppressions.h"
#include "platform/native_file_access.h"
#include "platform/page_request_channel.h"
#include "platform/restart.h"
#include "platform/single_instance.h"
#include "platform/temp_copy.h"
#include "platform/termination_signals.h"
#include "ui/window/message_box.h"
#include "ui/window/open_file_dialog.h"

using namespace remont;
using core::operator""_cp;

int main(int argc, char** argv) {
  // One copy at a time: a second start ends at once, silently, leaving the first untouched.
  if (!platform::AcquireSingleInstance("ТЕК")) return 0;

  app::TRemontApplication application(argc, argv);
  // The desktop's name for the program; window titles stay exactly the books' captions.
  ui::SetProgramTitle(std::string("Ремонт"_cp));
  platform::InitPlatform();
  ui::TMessageBoxSink messages;
  core::SetMessageSink(&messages);
  // Asked to end by the system (logout, kill): the program ends as when the reader closes it.
  platform::CatchTerminationSignals();
  // Script copies of copies that were killed before their closing steps: no copy owns them now.
  platform::RemoveStaleTempCopies(60);
  ui::InstallOpenFileDialog();

  int result = 0;
  {
    auto mainWindow = std::make_unique<app::TfrmMain>();
    if (!mainWindow->BookOpen() || mainWindow->Closed()) {
      // No window script at all (the one message has been shown), or a start action of the
      // book closed the main window: there is nothing to run.
      core::SetMessageSink(nullptr);
      return mainWindow->BookOpen() ? 0 : 1;
    }
    auto searchWindow = std::make_unique<app::TfrmSearch>(*mainWindow);
    mainWindow->SetSearchWindow(searchWindow.get());

    // Page requests from other programs, now that this copy holds the guard. Without a private
    // place for the socket the program runs on without them. The channel closes before the
    // windows go.
    platform::TPageRequestChannel pageRequests;
    std::string why;
    if (!pageRequests.Open("ТЕК", &why))
      std::cerr << "remont: page requests from other programs are off: " << why << "\n";
    pageRequests.SetHandler([&](const platform::TPageRequest& request) {
      mainWindow->WMCopyData(request.Kind, request.FileName, request.SenderWindow,
                             [&](std::uint64_t window) { pageRequests.Reply(request, window); });
    });

    mainWindow->show();
    if (!platform::TerminationRequested() && !platform::RestartRequested())
      result = application.exec();
    core::SetMessageSink(nullptr);
    // The windows go here, each script object with them, deleting its temporary copy.
  }
  // A restart starts the new copy only now, when this one has let go of the book, the settings
  // and the guard.
  if (!platform::FinishRestart()) result = 1;
  return result;
}
