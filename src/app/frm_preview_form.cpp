/*
 * Shows a page view's document as the printer will print it, with one or two page panels inside
 * the scroll box of the "struct_print.txt" script. The constructor builds the script and records
 * the pages through FPagePrinter under a status window. It then finds the tool bar and labels and
 * lays the panels out. Script actions reach PreviewAction, which dispatches them through a command
 * table. Each command sets button states and then calls LayOutTwice, FormResize, FormatPages or
 * GoToPage. LayOut reads the buttons' down states and the zoom list, so those must be set before
 * any layout, and the pages must be formatted before they are laid out or shown.
 */
#include "app/frm_preview_form.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <cmath>

#include "app/go_page_form.h"
#include "app/prn_status_form.h"
#include "app/window_commands.h"
#include "core/cp1251.h"
#include "core/format_pattern.h"
#include "core/messages.h"
#include "core/sk_command.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_scroll_box.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_print.h"
#include "ui/views/html_renderer.h"
#include "ui/views/preview_layout.h"
#include "ui/views/preview_page.h"
#include "ui/views/printer.h"
#include "ui/window/cursors.h"
#include "ui/window/message_box.h"
#include "ui/window/sk_frame.h"

namespace remont::app {

using core::operator""_cp;

namespace {

// The zoom list's entries, in the order of the preview's arithmetic (ui::ZoomOfItem).
constexpr std::string_view kZoomItems[ui::kZoomItemCount] = {"Страница целиком"_cp,
                                                             "По ширине страницы"_cp,
                                                             "Вручную"_cp,
                                                             "25%",
                                                             "50%",
                                                             "75%",
                                                             "100%",
                                                             "125%",
                                                             "150%",
                                                             "200%",
                                                             "300%",
                                                             "400%"};

// A missing button counts as up, so a feature the script has no button for reads as off.
bool IsDown(const QPointer<ui::TSkSpeedButton>& button) { return button && button->Down(); }

// Setting state on a button the script lacks does nothing.
void SetDown(const QPointer<ui::TSkSpeedButton>& button, bool down) {
  if (button) button->SetDown(down);
}

void SetGroup(const QPointer<ui::TSkSpeedButton>& button, int group) {
  if (button) button->SetGroupIndex(group);
}

// The page number at the top right of a printed page, in Arial 8 points, measured in the
// page's layout units taken as screen pixels (96 to the inch) and moved with the print zoom.
void DrawPageNumber(QPainter& painter, int page, int width, int resolution, double printScale) {
  // Saved and restored so the scale, font and pen stay out of the rest of the page's drawing.
  painter.save();
  // One layout unit is this many device pixels: at 600 dpi, unit is 6.25.
  const double unit = resolution / 96.0;
  painter.scale(unit, unit);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);  // 8 points at 96 pixels to the inch
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  const QString text = QString::number(page);
  const QFontMetricsF metrics(font);
  // Device width is converted to layout units, then the 5-unit margin and the scaled text width
  // are taken off. Example: width 4960 at 600 dpi gives 793.6, and a text advance of 13 at scale 1
  // puts x at 775.6.
  const double x = width / unit - 5 - std::lround(metrics.horizontalAdvance(text) * printScale);
  // Example: printScale 1.5 gives lround(45) + 10 = 55 units from the top.
  const double y = std::lround(30 * printScale) + 10;
  // Right-aligned: x is where the text ends.
  painter.drawText(QRectF(x - 1000, y, 1000, metrics.height()), Qt::AlignRight | Qt::AlignTop,
                   text);
  painter.restore();
}

}  // namespace

// Builds no script, so FHtmlView stays null and PreviewAction, showEvent and FormCloseQuery return
// at once.
TfrmPreviewForm::TfrmPreviewForm(QWidget* owner) : ui::TSkForm(owner) {
  setObjectName("TfrmPreviewForm");
  setWindowTitle(platform::ToQ("Предварительный просмотр"_cp));
  resize(783, 540);
}

TfrmPreviewForm::TfrmPreviewForm(QWidget* owner, ui::THtmlRenderer* viewer, bool* aborted)
    : TfrmPreviewForm(owner) {
  FHtmlView = viewer;
  // The recorded pages are made for the program's shared printer, whose orientation this window
  // changes.
  FPagePrinter = std::make_unique<ui::TMetaFilePrinter>(ui::ProgramPrinter());
  ui::LoadProgramCursors();

  FScript = std::make_unique<ui::TSkStract>(this, "struct_print.txt");
  ui::RunGuarded([this] { FScript->Build(); });
  // Set after Build, so every action the script leaves unhandled goes to the command table.
  FScript->OnUnhandledAction = [this](core::RHelpAction& action) { PreviewAction(action); };
  FScript->Activate();

  // The page area inside the scroll box, holding the page panels; the first layout sizes them.
  FScrollBox = FScript->GetScrollBox("ScrollBox");
  // The panels go into the scroll box's content, else onto the script's page, else into the client
  // area.
  QWidget* host =
      FScrollBox ? FScrollBox->Content() : (FScript->Page() ? FScript->Page() : ClientArea());
  FPageArea = new QWidget(host);
  FPageArea->setObjectName("PageArea");
  FPageArea->setAutoFillBackground(true);
  // A dark background shows around the white page panels.
  QPalette shadow = FPageArea->palette();
  shadow.setColor(QPalette::Window, shadow.color(QPalette::Dark));
  FPageArea->setPalette(shadow);
  // These geometries are placeholders until the first LayOut.
  FPageArea->setGeometry(0, 0, 553, 353);
  FPageBox1 = new ui::TPreviewPage(FPageArea);
  FPageBox1->setObjectName("PageBox1");
  FPageBox1->setGeometry(44, 32, 209, 265);
  // Only the first panel takes the mouse, and PageMouseDown measures its click fractions against
  // that panel.
  FPageBox1->OnMouseDown = [this](QMouseEvent* event) { PageMouseDown(event); };
  FPageBox1->OnMouseMove = [this](QMouseEvent* event) { PageMouseMove(event); };
  FPageBox1->OnMouseUp = [this](QMouseEvent* event) { PageMouseUp(event); };
  FPageBox2 = new ui::TPreviewPage(FPageArea);
  FPageBox2->setObjectName("PageBox2");
  FPageBox2->setGeometry(260, 32, 209, 265);
  FPageBox2->hide();
  FPageArea->show();
  if (FScrollBox) {
    // Both the box and its viewport are watched, because eventFilter treats their resizes
    // differently.
    FScrollBox->installEventFilter(this);
    FScrollBox->viewport()->installEventFilter(this);
  }

  // The window goes on even after a cancelled format; only the caller learns of it, and only when
  // it passed a flag.
  if (!FormatPages() && aborted) *aborted = true;

  // Must come before the first layout: LayOut and GoToPage read the buttons, the zoom list and the
  // label patterns found here.
  FindControls();
  Moving = true;
  FormResize();
  GoToPage(0);
  UpdatePageButtons();
  ShowPrintZoom();
}

TfrmPreviewForm::~TfrmPreviewForm() {
  // FClosed makes the closing steps run once, whether the window was closed first or only
  // destroyed.
  FormCloseQuery();
  // The page panels, then the script object with its controls, while the window still stands.
  delete FPageArea;
  FPageArea = nullptr;
  FPageBox1 = FPageBox2 = nullptr;
  FScript.reset();
}

void TfrmPreviewForm::FindControls() {
  auto byAction = [this](const char* action) {
    // QPointer reads null if the script deletes a button, which the helpers above treat as
    // missing.
    return QPointer<ui::TSkSpeedButton>(FScript->FindSpeedButtonByAction(action));
  };
  TButtons& b = FButtons;
  b.first = byAction("first_page");
  b.prev = byAction("prev_page");
  b.next = byAction("next_page");
  b.last = byAction("last_page");
  b.go = byAction("goto_page");
  b.fitPage = byAction("fit_page");
  b.fitWidth = byAction("fit_width_page");
  b.onePage = byAction("one_page");
  b.twoPages = byAction("two_page");
  b.zoom = byAction("zoom_page");
  b.move = byAction("move_page");
  b.numbers = byAction("num_page");
  b.printZoom = byAction("print_zoom");
  b.orient = byAction("orient_page");

  // Mouse modes, page counts and fits each a group of two; the toggles each a group of its own.
  SetGroup(b.zoom, 1);
  SetGroup(b.move, 1);
  SetGroup(b.onePage, 2);
  SetGroup(b.twoPages, 2);
  SetGroup(b.fitPage, 3);
  SetGroup(b.fitWidth, 3);
  SetGroup(b.numbers, -3);
  SetGroup(b.printZoom, -2);
  SetGroup(b.orient, -1);
  // The window starts in mouse-zoom mode with one page shown.
  SetDown(b.zoom, true);
  SetDown(b.onePage, true);
  SetDown(b.numbers, false);
  SetDown(b.printZoom, false);
  // The tag follows the printer's present orientation, so a landscape printer starts with the
  // button down.
  FOrientTag = FPagePrinter->Landscape() ? 1 : 0;
  SetDown(b.orient, FOrientTag == 1);
  SetPageCursor(ui::kCursorZoom);

  FZoomList = FScript->FindComboBoxByAction("zoom");
  if (FZoomList) {
    FZoomList->clear();
    FZoomList->Values.clear();
    for (std::string_view item : kZoomItems) {
      FZoomList->addItem(platform::ToQ(std::string(item)));
      // One empty value per entry keeps Values the same length as the list's twelve items.
      FZoomList->Values.emplace_back();
    }
    FZoomList->SetReadOnly(true);
    // Fit to width is the first zoom; LayOut turns it into a number.
    FZoomList->setCurrentIndex(ui::kZoomFitWidth);
  }

  // Labels are optional and looked for without a message.
  {
    // Quiet only for this block, so the script's later lookups report as before.
    const ui::TSkStract::TQuietLookups quiet(*FScript);
    FLabelNumber = FScript->GetLabel("label_number");
    FLabelZoom = FScript->GetLabel("label_zoom");
    FLabelZoomPrint = FScript->GetLabel("label_zoom_print");
  }
  // The caption set in the script becomes the pattern, and its placeholders take the numbers
  // later.
  if (FLabelNumber) NumberFormat = platform::FromQ(FLabelNumber->text());
  if (FLabelZoom) ZoomFormat = platform::FromQ(FLabelZoom->text());
  if (FLabelZoomPrint) PrintZoomFormat = platform::FromQ(FLabelZoomPrint->text());
  PrintZoomMode = false;
}

bool TfrmPreviewForm::FormatPages() {
  ui::THtmlRenderer* view = FHtmlView;
  // Format uses the view's current PrintScale and OnPrintHeader, so callers set those first and
  // then reformat.
  return RunWithStatus(this, [this, view](const ui::TPrintProgress& progress) {
    return FPagePrinter->Format(*view, view->PrintScale, view->OnPrintHeader, progress);
  });
}

void TfrmPreviewForm::SetLabel(ui::TSkLabel* label, const std::string& text) {
  if (label) label->SetCaption(platform::ToQ(text));
}

void TfrmPreviewForm::ShowPrintZoom() {
  if (!FHtmlView) return;
  // Shows the inverse of the scale: PrintScale 1.25 shows 80%, and 0.5 shows 200%.
  const core::TFormatArg display = 100 / FHtmlView->PrintScale;
  SetLabel(FLabelZoomPrint, core::FormatPattern(PrintZoomFormat, {&display, 1}) + "%");
}

QSize TfrmPreviewForm::ClientSize() const {
  if (FScrollBox) return FScrollBox->viewport()->size();
  return FPageArea && FPageArea->parentWidget() ? FPageArea->parentWidget()->size() : QSize();
}

void TfrmPreviewForm::FormResize() {
  // A layout can resize the viewport and reach FormResize again through eventFilter; the flag
  // drops that nested call.
  if (!FPageArea || !FPagePrinter || FLayingOut) return;
  FLayingOut = true;
  const QSize client = ClientSize();
  LayOut(client);
  // The last two sizes let eventFilter spot a scroll bar that would come and go for ever.
  FPrevClient = FLastClient;
  FLastClient = client;
  FLayingOut = false;
}

void TfrmPreviewForm::LayOut(QSize client) {
  TButtons& b = FButtons;
  // Button states.
  if (b.onePage && b.twoPages && !b.onePage->Down() && !b.twoPages->Down())
    b.onePage->SetDown(true);
  // Keeps the fit buttons in step with the list, except in two-page view, where neither fit
  // applies.
  if (FZoomList && b.fitPage && b.fitWidth && !IsDown(b.twoPages)) {
    const int item = FZoomList->currentIndex();
    if (item == ui::kZoomFitPage) {
      b.fitPage->SetDown(true);
    } else if (item == ui::kZoomFitWidth) {
      b.fitWidth->SetDown(true);
    } else {
      b.fitPage->SetDown(false);
      b.fitWidth->SetDown(false);
    }
  }

  // The zoom.
  const QSize paperSize = FPagePrinter->PaperSize();
  const ui::TPreviewPaper paper{paperSize.width(), paperSize.height(), FPagePrinter->ResolutionX(),
                                FPagePrinter->ResolutionY()};
  const int ppi = logicalDpiX();
  double zoom = 0;
  if (FZoomList) {
    // A list with no entry chosen falls back to fit page.
    if (FZoomList->currentIndex() < 0) FZoomList->setCurrentIndex(ui::kZoomFitPage);
    const int item = FZoomList->currentIndex();
    // ZoomOfItem gets the current Zoom along with the paper, the screen's dpi and the view size.
    zoom = ui::ZoomOfItem(item, Zoom, paper, ppi, client);
    // The fit entries always show a single page.
    if (item == ui::kZoomFitPage || item == ui::kZoomFitWidth) {
      SetDown(b.onePage, true);
      SetDown(b.twoPages, false);
    }
  } else {
    // Without a zoom list the pages are always fitted whole.
    zoom = ui::FitPageZoom(paper, ppi, client);
  }

  // The page panels.
  const bool twoPages = IsDown(b.twoPages);
  const ui::TPreviewPlacement place = ui::PlacePages(paper, ppi, zoom, twoPages, client);
  FPageArea->setGeometry(QRect(QPoint(0, 0), place.area));
  FPageBox1->setGeometry(place.page1);
  FPageBox2->setGeometry(place.page2);
  FPageBox2->setVisible(twoPages);
  // Page -1 leaves the hidden second panel with no page.
  FPageBox2->SetPage(FPagePrinter.get(), twoPages ? CurrentPage + 1 : -1);
  if (FScrollBox) FScrollBox->UpdateRange();

  Zoom = zoom;
  // A zoom of 0.75 becomes the argument 75, and the label gets "%" after it.
  const core::TFormatArg percent = zoom * 100;
  SetLabel(FLabelZoom, core::FormatPattern(ZoomFormat, {&percent, 1}) + "%");
}

void TfrmPreviewForm::LayOutTwice() {
  // The second pass sees the scroll bars the first one called up or sent away.
  FormResize();
  FormResize();
}

void TfrmPreviewForm::SetZoomItem(int item) {
  if (FZoomList) FZoomList->setCurrentIndex(item);
}

void TfrmPreviewForm::GoToPage(int index) {
  if (!FPagePrinter || !FPageBox1) return;
  const int count = FPagePrinter->PageCount();
  // ClampPage keeps the index within the pages there are, so the step commands can pass one past
  // either end.
  CurrentPage = ui::ClampPage(index, count);
  // The label shows a 1-based number: index 4 of 10 pages gives the arguments 5 and 10.
  const core::TFormatArg numbers[] = {static_cast<long long>(CurrentPage) + 1,
                                      static_cast<long long>(count)};
  SetLabel(FLabelNumber, core::FormatPattern(NumberFormat, numbers));
  FPageBox1->SetPage(FPagePrinter.get(), CurrentPage);
  FPageBox2->SetPage(FPagePrinter.get(), IsDown(FButtons.twoPages) ? CurrentPage + 1 : -1);
}

void TfrmPreviewForm::UpdatePageButtons() {
  if (!FPagePrinter) return;
  const int count = FPagePrinter->PageCount();
  // With CurrentPage 0 of 1 page, every navigation button is disabled, and "go" needs at least two
  // pages.
  const bool more = CurrentPage + 1 < count, earlier = CurrentPage > 0;
  for (auto [button, enabled] :
       {std::pair{FButtons.next, more}, std::pair{FButtons.last, more},
        std::pair{FButtons.prev, earlier}, std::pair{FButtons.first, earlier},
        std::pair{FButtons.go, count > 1}})
    if (button) button->setEnabled(enabled);
}

void TfrmPreviewForm::SetPageCursor(int cursor) {
  if (FPageBox1) FPageBox1->setCursor(ui::CursorByNumber(cursor));
}

std::span<const TWindowCommand<TfrmPreviewForm>> TfrmPreviewForm::PreviewCommands() {
  using TCommand = TWindowCommand<TfrmPreviewForm>;
  using TCommands = core::TSkCommand;
  // The names match the actions FindControls looks buttons up by; "zoom" is the zoom list's
  // action, so choosing an entry lays the pages out again.
  static constexpr TCommand kCommands[] = {
      {"zoom", [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.LayOutTwice(); }},
      {"print", [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.Print(); }},
      {"orient_page",
       [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.ToggleOrientation(); }},
      {"first_page", [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.StepTo(0); }},
      {"prev_page", [](TfrmPreviewForm& w, const TCommands&,
                       core::RHelpAction&) { w.StepTo(w.CurrentPage - 1); }},
      {"next_page", [](TfrmPreviewForm& w, const TCommands&,
                       core::RHelpAction&) { w.StepTo(w.CurrentPage + 1); }},
      {"last_page", [](TfrmPreviewForm& w, const TCommands&,
                       core::RHelpAction&) { w.StepTo(w.FPagePrinter->PageCount() - 1); }},
      {"goto_page",
       [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.GoToPageDialog(); }},
      {"zoom_page",
       [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.SetMouseMode(true); }},
      {"move_page",
       [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.SetMouseMode(false); }},
      {"one_page", [](TfrmPreviewForm& w, const TCommands&,
                      core::RHelpAction&) { w.ShowPagesSideBySide(false); }},
      {"two_page", [](TfrmPreviewForm& w, const TCommands&,
                      core::RHelpAction&) { w.ShowPagesSideBySide(true); }},
      {"fit_page",
       [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.FitPages(true); }},
      {"fit_width_page",
       [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.FitPages(false); }},
      {"print_zoom",
       [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.TogglePrintZoom(); }},
      {"num_page",
       [](TfrmPreviewForm& w, const TCommands&, core::RHelpAction&) { w.TogglePageNumbers(); }},
  };
  return kCommands;
}

void TfrmPreviewForm::PreviewAction(core::RHelpAction& action) {
  if (!FHtmlView) return;
  // RunWindowCommand picks the entry by the action's command name.
  RunWindowCommand<TfrmPreviewForm>(PreviewCommands(), *this, action);
}

void TfrmPreviewForm::StepTo(int page) {
  GoToPage(page);
  UpdatePageButtons();
}

void TfrmPreviewForm::SetMouseMode(bool zoom) {
  TButtons& b = FButtons;
  SetPageCursor(zoom ? ui::kCursorZoom : ui::kCursorHandOpened);
  // The two mouse-mode buttons are set opposite to each other.
  SetDown(zoom ? b.zoom : b.move, true);
  SetDown(zoom ? b.move : b.zoom, false);
  // PageMouseDown tests the print-zoom button, not the flag, so raising it ends print zoom for the
  // mouse.
  SetDown(b.printZoom, false);  // PrintZoomMode keeps its value
}

void TfrmPreviewForm::ShowPagesSideBySide(bool two) {
  TButtons& b = FButtons;
  if (FZoomList) {
    // Switched to manual first, so that LayOut's fit entries no longer force a single page.
    SetZoomItem(ui::kZoomManual);
    LayOutTwice();
  }
  SetDown(b.fitPage, false);
  SetDown(b.fitWidth, false);
  SetDown(two ? b.twoPages : b.onePage, true);
  SetDown(two ? b.onePage : b.twoPages, false);
  // A last layout with the new page count in place.
  FormResize();
}

void TfrmPreviewForm::FitPages(bool wholePage) {
  TButtons& b = FButtons;
  SetDown(b.fitPage, wholePage);
  SetDown(b.fitWidth, !wholePage);
  // Fitting shows a single page; LayOut presses the one-page button itself.
  SetDown(b.twoPages, false);
  SetZoomItem(wholePage ? ui::kZoomFitPage : ui::kZoomFitWidth);
  LayOutTwice();
}

void TfrmPreviewForm::TogglePrintZoom() {
  PrintZoomMode = !PrintZoomMode;
  SetDown(FButtons.printZoom, PrintZoomMode);
  // Print zoom is worked with the mouse, so the zoom mode is pressed with it.
  SetDown(FButtons.zoom, true);
  SetPageCursor(ui::kCursorZoom);
}

void TfrmPreviewForm::TogglePageNumbers() {
  PageNumbers = !PageNumbers;
  SetDown(FButtons.numbers, PageNumbers);
  ui::THtmlRenderer* view = FHtmlView;
  if (PageNumbers)
    view->OnPrintHeader = [view](QPainter& painter, int page, int width, int resolution) {
      DrawPageNumber(painter, page, width, resolution, view->PrintScale);
    };
  else
    view->OnPrintHeader = nullptr;
  // Page numbers are part of the recorded pages, so the pages are formatted again.
  FormatPages();
  FPageBox1->update();
}

void TfrmPreviewForm::ToggleOrientation() {
  if (!FButtons.orient) return;
  // Asks for the other orientation, then reads back what the printer took.
  FPagePrinter->SetLandscape(FOrientTag == 0);
  FOrientTag = FPagePrinter->Landscape() ? 1 : 0;
  FButtons.orient->SetDown(FOrientTag == 1);
  if (!FormatPages()) return;  // the old pages stay on screen
  FormResize();
  // Passing CurrentPage again clamps it to the new page count and redraws both panels.
  GoToPage(CurrentPage);
  UpdatePageButtons();
}

void TfrmPreviewForm::GoToPageDialog() {
  const std::optional<int> page = AskPageNumber(this, FPagePrinter->PageCount(), CurrentPage + 1);
  if (!page) return;
  // The dialog answers with a 1-based number, and GoToPage takes an index.
  GoToPage(*page - 1);
  UpdatePageButtons();
}

void TfrmPreviewForm::Print() {
  QPrinter& printer = ui::ProgramPrinter();
  QPrintDialog dialog(&printer, this);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(1, 9999);
  // The range offered starts as every page, and is 1..1 when there are none.
  dialog.setFromTo(1, std::max(1, FPagePrinter->PageCount()));
  if (dialog.exec() != QDialog::Accepted) return;
  const bool range = printer.printRange() == QPrinter::PageRange;
  const int first = range ? printer.fromPage() : 1;
  // Without a page range, 1 to 9999 covers the whole document.
  const int last = range ? printer.toPage() : 9999;
  ui::THtmlRenderer* view = FHtmlView;
  RunWithStatus(this, [&](const ui::TPrintProgress& progress) {
    ui::PrintDocumentPages(*view, printer, first, last, view->PrintScale, view->OnPrintHeader,
                           progress);
    return true;
  });
}

void TfrmPreviewForm::PageMouseDown(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (IsDown(FButtons.printZoom)) {
    // At a scale limit PrintScale stays the same, and nothing is formatted again.
    const double before = FHtmlView->PrintScale;
    if (event->button() == Qt::RightButton)
      FHtmlView->PrintScale = ui::PrintScaleSmaller(before);
    else if (event->button() == Qt::LeftButton)
      FHtmlView->PrintScale = ui::PrintScaleLarger(before);
    if (FHtmlView->PrintScale != before) {
      FormatPages();
      FPageBox1->update();
      UpdatePageButtons();
      // The new scale can change the page count; GoToPage clamps the page and redraws.
      GoToPage(CurrentPage);
    }
    ShowPrintZoom();
  } else if (IsDown(FButtons.zoom)) {
    // Where the click fell, as fractions of the panel: (100, 200) on a 200 by 400 panel gives 0.5
    // and 0.5.
    const double fx = at.x() / static_cast<double>(std::max(1, FPageBox1->width()));
    const double fy = at.y() / static_cast<double>(std::max(1, FPageBox1->height()));
    // The held buttons decide; with neither left nor right held, Zoom stays as it was but the list
    // still turns manual.
    if (event->buttons() & Qt::LeftButton)
      Zoom = ui::MouseZoomIn(Zoom);
    else if (event->buttons() & Qt::RightButton)
      Zoom = ui::MouseZoomOut(Zoom);
    SetZoomItem(ui::kZoomManual);
    FormResize();
    if (FScrollBox) {
      // Scrolls so that the clicked point is centred: at a new width of 400, fx 0.5 asks for 200
      // minus half the box's width.
      FScrollBox->horizontalScrollBar()->setValue(
          static_cast<int>(std::trunc(FPageBox1->width() * fx)) - FScrollBox->width() / 2);
      FScrollBox->verticalScrollBar()->setValue(
          static_cast<int>(std::trunc(FPageBox1->height() * fy)) - FScrollBox->height() / 2);
    }
  } else if (IsDown(FButtons.move)) {
    // Positions are in the panel's coordinates, which move with the scrolling, so the start point
    // stays fixed for the whole drag.
    DragStartX = at.x();
    DragStartY = at.y();
    Dragging = true;
    SetPageCursor(ui::kCursorHandClosed);
  }
}

void TfrmPreviewForm::PageMouseMove(QMouseEvent* event) {
  if (!Dragging || !FScrollBox) return;
  const QPoint at = event->position().toPoint();
  QScrollBar* h = FScrollBox->horizontalScrollBar();
  QScrollBar* v = FScrollBox->verticalScrollBar();
  // Dragging 10 pixels to the right scrolls 10 back, so the page follows the hand.
  h->setValue(h->value() + DragStartX - at.x());
  v->setValue(v->value() + DragStartY - at.y());
}

void TfrmPreviewForm::PageMouseUp(QMouseEvent*) {
  if (!Dragging) return;
  Dragging = false;
  SetPageCursor(ui::kCursorHandOpened);
}

void TfrmPreviewForm::showEvent(QShowEvent* event) {
  ui::TSkForm::showEvent(event);
  if (!FHtmlView) return;
  // Laid out with the size the shown window really has, then back to the first page.
  LayOutTwice();
  GoToPage(0);
  UpdatePageButtons();
  ShowPrintZoom();
  for (QPointer<ui::TSkSpeedButton>* button :
       {&FButtons.first, &FButtons.prev, &FButtons.next, &FButtons.last, &FButtons.go,
        &FButtons.fitPage, &FButtons.fitWidth, &FButtons.onePage, &FButtons.twoPages,
        &FButtons.zoom, &FButtons.move, &FButtons.numbers, &FButtons.printZoom, &FButtons.orient})
    if (*button) (*button)->update();
}

bool TfrmPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && FScrollBox) {
    if (watched == FScrollBox) {
      FormResize();
    } else if (watched == FScrollBox->viewport()) {
      // The pages called up a scroll bar or sent one away: laid out again for the view left,
      // unless that only goes back to the size before (the bar would come and go for ever).
      const QSize client = ClientSize();
      // Example: if a bar's arrival flips the view between 500 and 483 wide, the second return to
      // 500 is ignored.
      if (client != FLastClient && client != FPrevClient) FormResize();
    }
  }
  return ui::TSkForm::eventFilter(watched, event);
}

void TfrmPreviewForm::closeEvent(QCloseEvent* event) {
  FormCloseQuery();
  // Closing is never refused; the preview only undoes its changes first.
  event->accept();
}

void TfrmPreviewForm::FormCloseQuery() {
  if (FClosed || !FHtmlView) return;
  FClosed = true;
  SkinForm().SuspendPainting();
  // The orientation is the preview's alone: the program's printer is upright again.
  if (FPagePrinter && FPagePrinter->Landscape()) FPagePrinter->SetLandscape(false);
  // The routine captures the view and belongs to the preview alone, so the view's own printing
  // goes without page numbers.
  FHtmlView->OnPrintHeader = nullptr;
}

}  // namespace remont::app
