#pragma once
// TfrmSearch, the full-text search window: created once at start, hidden, and shown modeless
// when the reader asks for the search.

#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

namespace remont::app {

class TfrmSearch : public ui::TSkForm {
  Q_OBJECT

 public:
  TfrmSearch();
  ~TfrmSearch() override;

 private:
  void FormCreate();
  ui::TSkStract* FStract = nullptr;  // lives as long as the window
};

extern TfrmSearch* frmSearch;

}  // namespace remont::app
