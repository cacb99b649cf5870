#include "app/frm_search.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QShowEvent>

#include "app/frm_main.h"
#include "core/cp1251.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_list_box.h"
#include "ui/script/sk_stract.h"
#include "ui/window/message_box.h"

namespace remont::app {

using core::operator""_cp;

TfrmSearch::TfrmSearch(TfrmMain& main)
    : ui::TSkForm(nullptr), FSearch(std::make_unique<TFullTextSearch>(main)) {
  setWindowTitle(platform::ToQ("Поиск"_cp));
  SetClientBounds(*this, 192, 107, 367, 342);
  FormCreate();
}

void TfrmSearch::FormCreate() {
  FStract = new ui::TSkStract(this, "struct_search.txt");
  FSearch->FSearchStract = FStract;
  ui::RunGuarded([this] { FStract->Build(); });
  TFullTextSearch* search = FSearch.get();
  FStract->OnUnhandledAction = [search](core::RHelpAction& action) {
    search->SearchAction(action);
  };
  // Looked up quietly: a book whose search window has no results list is told so only when a
  // search wants to show results, not at every start.
  auto* list = qobject_cast<ui::TSkListBox*>(FStract->Controls().Find("list_rez", "list_box"));
  if (!list) return;
  // The results list's own double-click action gives way to the search window's.
  QObject::disconnect(list, &QListWidget::itemDoubleClicked, nullptr, nullptr);
  connect(list, &QListWidget::itemDoubleClicked, this, [search] { search->ResultDblClick(); });
  connect(list, &QListWidget::itemClicked, this, [search] { search->ResultClick(); });
  // Moving through the list with the keys opens the results as clicks do; a mouse press is
  // left to the click that follows it.
  connect(list, &QListWidget::currentRowChanged, this, [search] {
    if (QApplication::mouseButtons() == Qt::NoButton) search->ResultClick();
  });
}

void TfrmSearch::FormShow() {
  if (FSearch->FSearching) return;
  if (!FSearch->FResults.empty())
    FSearch->ShowResults();
  else
    FSearch->ShowResultsPanel(false);
}

void TfrmSearch::showEvent(QShowEvent* event) {
  ui::TSkForm::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfrmSearch::closeEvent(QCloseEvent* event) {
  ui::TSkForm::closeEvent(event);
  if (event->isAccepted()) FSearch->SearchWindowClosed();
}

TfrmSearch::~TfrmSearch() {
  FSearch->FSearchStract = nullptr;
  ui::TSkStract::Release(FStract);
}

}  // namespace remont::app
