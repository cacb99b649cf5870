#pragma once
// TfrmPreviewForm, the print preview ("Предварительный просмотр"): a page view's document as it
// will come out on the printer, page by page, in one or two page panels inside the scroll box
// of the book's script "struct_print.txt", whose tool bar, zoom list and labels the preview
// finds by action or name (each optional: a missing one only takes its feature away). Zoom by
// list, fit to page or width, mouse zoom and drag, page navigation and a go-to-page dialog,
// landscape or portrait, page numbers in the print-out, the print-out's size (print zoom), and
// printing through the system print dialog.
//
// Ownership: the window owns its script object, its recorded pages and its page panels; the
// page view is not owned and must outlive the window. The empty shell the program makes at
// start has no page view and builds nothing.

#include <QPointer>
#include <memory>
#include <span>
#include <string>

#include "app/window_commands.h"
#include "core/help_action.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_scroll_box.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/views/meta_file_printer.h"
#include "ui/window/sk_form.h"

class QMouseEvent;

namespace remont::ui {
class THtmlRenderer;
class TSkStract;
class TPreviewPage;
}  // namespace remont::ui

namespace remont::app {

class TfrmPreviewForm : public ui::TSkForm {
  Q_OBJECT

 public:
  // The empty shell made at start: nothing is built.
  explicit TfrmPreviewForm(QWidget* owner = nullptr);
  // The preview of viewer's page over owner: builds "struct_print.txt" (a build that fails is
  // reported and the window goes on with what was built), formats the pages under the status
  // window and sets *aborted when the reader cancelled that. A printer that cannot print
  // throws std::runtime_error("Принтер не доступен").
  TfrmPreviewForm(QWidget* owner, ui::THtmlRenderer* viewer, bool* aborted);
  ~TfrmPreviewForm() override;

  // The window's handler of the actions its script does not know, by the first command's name:
  // "zoom", "print", "orient_page", "first_page", "prev_page", "next_page", "last_page",
  // "goto_page", "zoom_page", "move_page", "one_page", "two_page", "fit_page",
  // "fit_width_page", "print_zoom", "num_page"; any other shows the whole action string.
  void PreviewAction(core::RHelpAction& action);
  // The commands of PreviewAction, for checking books too.
  static std::span<const TWindowCommand<TfrmPreviewForm>> PreviewCommands();

  // Lays the pages out for the zoom list's entry and the scroll box's size (FormResize).
  void FormResize();
  // Shows page index (limited to the pages there are) in the first panel, the next one in the
  // second in two-page view, and the page number in "label_number".
  void GoToPage(int index);
  // Enables the navigation buttons for the page shown.
  void UpdatePageButtons();

  // Format patterns taken from the labels' captions.
  std::string NumberFormat, ZoomFormat, PrintZoomFormat;
  bool PrintZoomMode = false;
  bool PageNumbers = false;
  int CurrentPage = 0;
  double Zoom = 1.0;

  // For the reader's eye and for tests.
  ui::THtmlRenderer* HtmlView() const { return FHtmlView; }
  const ui::TMetaFilePrinter* PagePrinter() const { return FPagePrinter.get(); }
  ui::TSkStract* Script() const { return FScript.get(); }
  ui::TSkScrollBox* ScrollBox() const { return FScrollBox; }
  QWidget* PageArea() const { return FPageArea; }
  ui::TPreviewPage* PageBox1() const { return FPageBox1; }
  ui::TPreviewPage* PageBox2() const { return FPageBox2; }
  ui::TSkComboBox* ZoomList() const { return FZoomList; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The buttons found by their action.
  struct TButtons {
    QPointer<ui::TSkSpeedButton> first, prev, next, last, go, fitPage, fitWidth, onePage, twoPages,
        zoom, move, numbers, printZoom, orient;
  };

  void FindControls();
  // The size of the scroll box's view (or of the page area's parent without one).
  QSize ClientSize() const;
  // One layout of the page panels for client.
  void LayOut(QSize client);
  // Formats the pages under the status window (at the start and after every change of the
  // pages: numbers, print zoom, orientation); false when cancelled.
  bool FormatPages();
  void ShowPrintZoom();
  void SetLabel(ui::TSkLabel* label, const std::string& text);
  void LayOutTwice();
  void SetZoomItem(int item);
  void SetPageCursor(int cursor);
  void Print();
  void ToggleOrientation();
  void GoToPageDialog();
  // The page shown becomes page (kept within the pages), with the buttons to match.
  void StepTo(int page);
  // "zoom_page" (zoom true) or "move_page": what a mouse press on the page does.
  void SetMouseMode(bool zoom);
  // "two_page" (two true) or "one_page".
  void ShowPagesSideBySide(bool two);
  // "fit_page" (wholePage true) or "fit_width_page".
  void FitPages(bool wholePage);
  // "print_zoom" and "num_page": each turns its mode over.
  void TogglePrintZoom();
  void TogglePageNumbers();
  void PageMouseDown(QMouseEvent* event);
  void PageMouseMove(QMouseEvent* event);
  void PageMouseUp(QMouseEvent* event);
  // Closing steps, run once: portrait again, the page-number routine off the view. The script
  // object and the page panels go with the window (a script button may be closing it).
  void FormCloseQuery();

  ui::THtmlRenderer* FHtmlView = nullptr;
  std::unique_ptr<ui::TMetaFilePrinter> FPagePrinter;
  std::unique_ptr<ui::TSkStract> FScript;
  QPointer<ui::TSkScrollBox> FScrollBox;
  QWidget* FPageArea = nullptr;
  ui::TPreviewPage* FPageBox1 = nullptr;
  ui::TPreviewPage* FPageBox2 = nullptr;
  QPointer<ui::TSkComboBox> FZoomList;
  QPointer<ui::TSkLabel> FLabelNumber, FLabelZoom, FLabelZoomPrint;
  TButtons FButtons;
  int FOrientTag = 0;  // the orientation button's tag: 1 in landscape, 0 in portrait
  int DragStartX = 0, DragStartY = 0;
  bool Dragging = false;
  bool FLayingOut = false;
  // The view sizes of the last two layouts.
  QSize FLastClient, FPrevClient;
  bool FClosed = false;
};

}  // namespace remont::app
