// remont: the reader of repair-manual books. It takes no command-line arguments; the book is
// interface.dat beside the program.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/book_open.h"
#include "app/frm_main.h"
#include "app/frm_search.h"
#include "app/remont_application.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/book_location.h"
#include "platform/leak_suppressions.h"
#include "platform/native_file_access.h"
#include "platform/native_path.h"
#include "platform/page_request_channel.h"
#include "platform/restart.h"
#include "platform/single_instance.h"
#include "platform/temp_copy.h"
#include "platform/termination_signals.h"
#include "ui/window/message_box.h"
#include "ui/window/open_file_dialog.h"

using namespace remont;
using core::operator""_cp;

namespace {

// The book named on the command line: the first argument that is no option; empty for none.
std::string BookArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') return argv[i];
  return {};
}

// The folder of the program file, before the application object exists.
std::string ProgramFolderOf(const char* argv0) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::absolute(argv0) : self).parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  // The book beside the program, or the one named on the command line (a book archive or its
  // folder), with a guard and a request channel of its own.
  const std::string argument = BookArgument(argc, argv);
  std::string missing;
  const std::optional<platform::TBookLocation> book =
      platform::LocateBook(argument, ProgramFolderOf(argv[0]), &missing);
  // One copy a book: a second start of the same book ends at once, silently, leaving the first
  // untouched.
  if (book && !platform::AcquireSingleInstance(book->guard)) return 0;

  app::TRemontApplication application(argc, argv);
  // The desktop's name for the program; window titles stay exactly the books' captions.
  ui::SetProgramTitle(std::string("Ремонт"_cp));
  platform::InitPlatform();
  if (!book) {
    ui::TMessageBoxSink messages;
    core::SetMessageSink(&messages);
    core::ShowMessage(std::string("Книга не найдена: "_cp) + core::FromUtf8(argument));
    core::SetMessageSink(nullptr);
    return 1;
  }
  if (!argument.empty()) {
    // Everything the book keeps beside it (skins, clips, movies) is looked for beside it.
    core::SetProgramFolder(platform::FromNativePath(book->folder));
    app::SetBookArchive(platform::FromNativePath(book->archive));
    platform::SetRestartArguments({QString::fromStdString(argument)});
  }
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
    if (!pageRequests.Open(book->guard, &why))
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
