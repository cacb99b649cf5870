#include "app/frm_search.h"

#include "app/frm_main.h"
#include "core/cp1251.h"
#include "platform/qt_text.h"
#include "ui/script/sk_stract.h"
#include "ui/window/message_box.h"

namespace remont::app {

using core::operator""_cp;

TfrmSearch* frmSearch = nullptr;

TfrmSearch::TfrmSearch() : ui::TSkForm(nullptr) {
  setWindowTitle(platform::ToQ("Поиск"_cp));
  SetClientBounds(*this, 192, 107, 367, 342);
  FormCreate();
}

void TfrmSearch::FormCreate() {
  FStract = new ui::TSkStract(this, "struct_search.txt");
  if (frmMain) frmMain->FSearchStract = FStract;
  ui::RunGuarded([this] { FStract->Build(); });
}

TfrmSearch::~TfrmSearch() {
  if (frmMain && frmMain->FSearchStract == FStract) frmMain->FSearchStract = nullptr;
  delete FStract;
}

}  // namespace remont::app
