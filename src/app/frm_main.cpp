#include "app/frm_main.h"

#include <QCloseEvent>
#include <QLayout>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/companion_window.h"
#include "platform/qt_text.h"

namespace remont::app {

using core::operator""_cp;

TfrmMain* frmMain = nullptr;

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
  setWindowTitle(platform::ToQ("Ремонт"_cp));
  SetClientBounds(*this, 224, 153, 775, 513);
  FormCreate();
}

TfrmMain::~TfrmMain() { FormCloseQuery(); }

void TfrmMain::FormCreate() {
  // The archive lies beside the program. Start-up goes on whether or not it opens: every book
  // file is then looked for as a loose file beside the program.
  core::OpenArchive(core::ProgramPath("interface.dat"));
}

void TfrmMain::FormCloseQuery() {
  if (FClosed) return;
  FClosed = true;
  core::CloseArchive();
  platform::CloseWindowByTitle("Ковелин");
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  event->accept();
}

}  // namespace remont::app
