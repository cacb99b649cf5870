#pragma once
// TfrmSearch, the full-text search window: created once at start, hidden, and shown modeless
// when the reader asks for the search. Its script's actions and its results list's clicks go
// to its TFullTextSearch, which does the searching; showing the window shows the last results.

#include <memory>

#include "app/full_text_search.h"
#include "ui/script/sk_stract.h"
#include "ui/window/sk_form.h"

class QCloseEvent;
class QShowEvent;

namespace remont::app {

class TfrmSearch : public ui::TSkForm {
  Q_OBJECT

 public:
  // main is the window whose pages the search reads and opens; it outlives this window.
  explicit TfrmSearch(TfrmMain& main);
  ~TfrmSearch() override;

  TFullTextSearch& Search() { return *FSearch; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // Lists the main window's last results, or hides the results panel when there are none.
  void FormShow();
  ui::TSkStract* FStract = nullptr;  // lives as long as the window
  std::unique_ptr<TFullTextSearch> FSearch;
};

}  // namespace remont::app
