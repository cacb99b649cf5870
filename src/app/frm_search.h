#pragma once
// TfrmSearch, the full-text search window: created once at start, hidden, and shown modeless
// when the reader asks for the search. Its script's actions and its results list's clicks go
// to the main window, which does the searching; showing the window shows the last results.

#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

class QCloseEvent;
class QShowEvent;

namespace remont::app {

class TfrmSearch : public ui::TSkForm {
  Q_OBJECT

 public:
  TfrmSearch();
  ~TfrmSearch() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // Lists the main window's last results, or hides the results panel when there are none.
  void FormShow();
  ui::TSkStract* FStract = nullptr;  // lives as long as the window
};

extern TfrmSearch* frmSearch;

}  // namespace remont::app
