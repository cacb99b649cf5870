/*
 * Opens the print preview for a page view, or for a single picture placed in a hidden view.
 */
#include "app/print_preview.h"

#include <memory>

#include "app/frm_preview_form.h"
#include "core/str_utils.h"
#include "ui/views/html_print.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"

namespace remont::app {

void OpenPrintPreview(QWidget* owner, ui::THtmlRenderer* viewer) {
  bool aborted = false;
  // The constructor sets aborted through the pointer. When it is set, nothing is shown, and the
  // window is destroyed either way.
  auto preview = std::make_unique<TfrmPreviewForm>(owner, viewer, &aborted);
  if (!aborted) preview->ShowModal();
}

void PrintPictureFile(QWidget* window, const std::string& file) {
  auto view = std::make_unique<ui::TSkHtml>(window);
  // The view is only a carrier for the picture's page and is never shown.
  view->hide();
  view->ShowPicture(file, core::ExtractFileName(file));
  ui::ShowPrintPreview(window, view->Viewer());
}

}  // namespace remont::app
