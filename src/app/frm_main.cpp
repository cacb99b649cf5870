#include "app/frm_main.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QScopeGuard>

#include "app/book_open.h"
#include "app/frm_about.h"
#include "app/frm_movie.h"
#include "app/frm_search.h"
#include "app/frm_tesaurus.h"
#include "app/frm_view_pic.h"
#include "app/print_preview.h"
#include "app/window_commands.h"
#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/sk_command.h"
#include "core/str_utils.h"
#include "platform/companion_window.h"
#include "platform/qt_text.h"
#include "platform/restart.h"
#include "ui/views/html_print.h"
#include "ui/views/sk_html.h"
#include "ui/window/message_box.h"
#include "ui/window/sk_frame.h"

namespace remont::app {

using core::operator""_cp;

void SetClientBounds(ui::TSkForm& form, int left, int top, int width, int height) {
  form.ensurePolished();
  if (form.layout()) form.layout()->activate();
  QWidget* client = form.ClientArea();
  if (client && client->layout()) client->layout()->activate();
  const int extraWidth = client ? form.width() - client->width() : 0;
  const int extraHeight = client ? form.height() - client->height() : 0;
  form.setGeometry(left, top, width + extraWidth, height + extraHeight);
}

TfrmMain::TfrmMain() : ui::TSkForm(nullptr) {
  setObjectName("TfrmMain");  // names its saved position
  setWindowTitle(platform::ToQ("Ремонт"_cp));
  SetClientBounds(*this, 224, 153, 775, 513);
  FormCreate();
}

TfrmMain::~TfrmMain() {
  FormCloseQuery();
  // Script objects let go while they ran are deleted from the event loop; the loop may have
  // ended before it came to them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TfrmMain::FormCreate() {
  // The archive lies beside the program. Start-up goes on whether or not it opens: every book
  // file is then looked for as a loose file beside the program. Without any window script there
  // is nothing to build: one message has said why, and the program ends.
  FBookOpen = OpenBook();
  if (!FBookOpen) return;

  // A script that fails to build (a key that is not a number, say) is reported and the window
  // goes on with what was built.
  // A start action may close the main window, which lets the script objects go.
  FMainStract = new ui::TSkStract(this, "struct_main.txt");
  ui::RunGuarded([this] { FMainStract->Build(); });
  if (FClosed) return;
  FMainStract->OnUnhandledAction = [this](core::RHelpAction& a) { MainAction(a); };

  FShowStract = new ui::TSkStract(this, "struct_show.txt");
  ui::RunGuarded([this] { FShowStract->Build(); });
  if (FClosed) return;
  FShowStract->OnUnhandledAction = [this](core::RHelpAction& a) { ShowAction(a); };

  // Picture links of the pages open the picture viewer.
  ui::TSkHtml::ShowPictureViewer = [](const std::string& page, const std::string& picture) {
    ShowPictureViewer(page, picture);
  };

  // Every print preview of the program opens its window; a picture another program asks to have
  // printed comes to the preview too.
  ui::PrintPreviewWindow = OpenPrintPreview;
  OnPrintPicture = [this](const std::string& file) { PrintPictureFile(this, file); };

  // A page another program asks for is shown in the page view and its contents entry selected.
  OnShowPage = [this](const std::string& file) {
    if (ui::TSkHtml* view = FShowStract ? FShowStract->GetHtml("html_see") : nullptr) {
      view->LoadPage(file);
      view->SyncTree(file);
    }
  };

  FMainStract->Activate();
}

void TfrmMain::SetSearchWindow(TfrmSearch* window) { FSearchWindow = window; }

std::span<const TWindowCommand<TfrmMain>> TfrmMain::MainCommands() {
  using TCommand = TWindowCommand<TfrmMain>;
  static constexpr TCommand kCommands[] = {
      {"go_main",
       [](TfrmMain& w, const core::TSkCommand& commands, core::RHelpAction&) {
         w.SkinForm().SuspendPainting();
         w.FShowStract->Activate();
         // The rest of the string runs in the page script; the frame paints again whatever
         // happens.
         const auto resume = qScopeGuard([&w] { w.SkinForm().ResumePainting(); });
         w.FShowStract->RunAction(std::string(commands.Rest(0)));
       }},
      {"about",
       [](TfrmMain& w, const core::TSkCommand&, core::RHelpAction&) { ShowAboutWindow(&w); }},
  };
  return kCommands;
}

void TfrmMain::MainAction(core::RHelpAction& action) {
  RunWindowCommand<TfrmMain>(MainCommands(), *this, action);
}

std::span<const TWindowCommand<TfrmMain>> TfrmMain::ShowCommands() {
  using TCommand = TWindowCommand<TfrmMain>;
  static constexpr TCommand kCommands[] = {
      {"go_main_menu",
       [](TfrmMain& w, const core::TSkCommand&, core::RHelpAction&) { w.FMainStract->Activate(); }},
      {"go_find",
       [](TfrmMain& w, const core::TSkCommand&, core::RHelpAction&) {
         if (w.FSearchWindow) w.FSearchWindow->Search().ShowSearchWindow();
       }},
      {"go_tesaurus",
       [](TfrmMain& w, const core::TSkCommand&, core::RHelpAction&) { ShowTesaurusWindow(w); }},
      // A page's link to a Flash movie: the movie window, its commands to the page's script.
      {"swf",
       [](TfrmMain& w, const core::TSkCommand& commands, core::RHelpAction&) {
         ShowMovieWindow(core::GetArgument(commands[0].Args, 0), [&w](core::RHelpAction& r) {
           if (w.FShowStract) w.FShowStract->ExecuteAction(r);
         });
       }},
      {"about",
       [](TfrmMain& w, const core::TSkCommand&, core::RHelpAction&) { ShowAboutWindow(&w); }},
  };
  return kCommands;
}

void TfrmMain::ShowAction(core::RHelpAction& action) {
  RunWindowCommand<TfrmMain>(ShowCommands(), *this, action);
}

void TfrmMain::WMCopyData(std::uint16_t kind, const std::string& fileName,
                          std::uint64_t senderWindow, const TPageReply& reply) {
  TMessageSinkScope messages(&FRequestMessages);
  if (kind == 0) {
    if (FShowStract) FShowStract->Activate();
    // A page that cannot be shown is reported here; the sender then gets no answer.
    const bool shown = ui::RunGuarded([&] {
      if (OnShowPage) OnShowPage(fileName);
    });
    if (shown && reply) reply(static_cast<std::uint64_t>(winId()));
  } else if (kind == 1) {
    const bool hidden = platform::HideForeignWindow(senderWindow);
    ui::RunGuarded([&] {
      if (OnPrintPicture) OnPrintPicture(fileName);
    });
    if (hidden) platform::ShowForeignWindow(senderWindow);
  }
}

void TfrmMain::FormCloseQuery() {
  if (FClosed) return;
  FClosed = true;
  // A running search ends at its next look at the window's events.
  if (FSearchWindow) FSearchWindow->Search().FSearching = false;
  core::CloseArchive();
  // A restart leaves the companion program open: the new copy goes on with it. So does a start
  // that found no book (the window was never shown).
  if (FBookOpen && !platform::RestartRequested()) platform::CloseWindowByTitle("Ковелин");
  ui::TSkStract::Release(FMainStract);
  FMainStract = nullptr;
  ui::TSkStract::Release(FShowStract);
  FShowStract = nullptr;
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
  QCoreApplication::quit();  // the program ends with its main window, whatever else is open
}

}  // namespace remont::app
