#include "app/frm_search.h"

#include "app/frm_main.h"
#include "core/cp1251.h"
#include "platform/qt_text.h"

namespace remont::app {

using core::operator""_cp;

TfrmSearch* frmSearch = nullptr;

TfrmSearch::TfrmSearch() : ui::TSkForm(nullptr) {
  setWindowTitle(platform::ToQ("Поиск"_cp));
  SetClientBounds(*this, 192, 107, 367, 342);
}

}  // namespace remont::app
