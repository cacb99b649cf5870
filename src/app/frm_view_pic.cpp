/*
 * Shows one picture of a book page enlarged in a modal, skinned window. The constructor builds
 * three rows: a hidden tool bar, a caption panel and a TSkHtml view that pans on drag. The print
 * and full-screen buttons of both bars call the same sbPrintClick and ToggleFullScreen.
 * ShowPicture loads the picture, takes a title from a neighbouring ".cap" file, then either sizes
 * the window to the laid-out picture or switches to the full-screen look. Full screen has no flag
 * of its own: FullScreen reads it back from the frame having no border, which SetFullScreenLook
 * sets together with stay-on-top and the maximized state.
 */
#include "app/frm_view_pic.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/views/html_print.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_html.h"
#include "ui/window/sk_frame.h"
#include "ui/window/sk_title_bar.h"

namespace remont::app {

using core::operator""_cp;

namespace {

// The "skin" property picks the button's styled look, which SetFullScreenLook later swaps and
// repolishes; NoFocus keeps a click from taking the keyboard focus.
QPushButton* CaptionButton(QWidget* parent, const char* skin, const std::string& hint) {
  auto* button = new QPushButton(parent);
  button->setFixedSize(23, 23);
  button->setProperty("skin", skin);
  button->setToolTip(platform::ToQ(hint));
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// A printer drawn at run time (no picture of it ships with the program): paper above, the
// printer's body, paper coming out.
QIcon PrinterIcon() {
  // Drawn at 32 x 32 on a transparent background; the buttons set icon sizes of 20 and 16 pixels.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x1c, 0x34, 0x56), 2));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(9, 3, 14, 9));
  painter.setBrush(QColor(0x9a, 0xa5, 0xb1));
  painter.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(9, 19, 14, 10));
  return QIcon(pixmap);
}

QToolButton* ToolBarButton(QWidget* parent, const char* name, const std::string& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);  // flat
  button->setIconSize(QSize(20, 20));
  button->setToolTip(platform::ToQ(hint));
  return button;
}

}  // namespace

TfrmViewPic::TfrmViewPic(QWidget* owner) : ui::TSkForm(owner) {
  setObjectName("TfrmViewPic");
  setWindowTitle(platform::ToQ("Увеличенное изображение"_cp));
  // The frame shows only close and maximize; printing and full screen sit on the caption panel.
  SkinForm().SetBorderIcons(ui::TSkFrame::kbiClose | ui::TSkFrame::kbiMaximize);
  EscClose = true;

  auto* layout = new QVBoxLayout(ClientArea());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The tool bar stays hidden; its buttons do what the caption panel's do.
  FToolBar = new QWidget(ClientArea());
  FToolBar->setObjectName("ToolBar");
  FToolBar->setFixedHeight(33);
  auto* tools = new QHBoxLayout(FToolBar);
  tools->setContentsMargins(2, 2, 2, 2);
  FSbPrint = ToolBarButton(FToolBar, "sbPrint", "Печать"_cp.data());
  FSbPrint->setIcon(PrinterIcon());
  FSbFullScrin = ToolBarButton(FToolBar, "sbFullScrin", "Развернуть на весь экран"_cp.data());
  tools->addWidget(FSbPrint);
  tools->addWidget(FSbFullScrin);
  tools->addStretch();
  FToolBar->hide();
  connect(FSbPrint, &QToolButton::clicked, this, [this] { sbPrintClick(); });
  connect(FSbFullScrin, &QToolButton::clicked, this, [this] { ToggleFullScreen(); });

  FPanelCaption = new QWidget(ClientArea());
  FPanelCaption->setObjectName("panelCaption");
  FPanelCaption->setFixedHeight(25);
  FPanelCaption->setAttribute(Qt::WA_StyledBackground);
  // The form filters the panel's events so that eventFilter can start a window drag from a press
  // on it.
  FPanelCaption->installEventFilter(this);
  auto* buttons = new QHBoxLayout(FPanelCaption);
  buttons->setContentsMargins(0, 1, 1, 1);
  buttons->setSpacing(1);
  buttons->addStretch();
  FButPrint = CaptionButton(FPanelCaption, "ButtonPrint", "Печать"_cp.data());
  FButPrint->setObjectName("butPrint");
  FButPrint->setIcon(PrinterIcon());
  FButPrint->setIconSize(QSize(16, 16));
  FButFullScrin = CaptionButton(FPanelCaption, "ButtonMax", "Развернуть на весь экран"_cp.data());
  FButFullScrin->setObjectName("butFullScrin");
  FButFullScrin->setText(QStringLiteral("\u25A1"));
  FButClose = CaptionButton(FPanelCaption, "ButtonClose", "Закрыть"_cp.data());
  FButClose->setObjectName("butClose");
  FButClose->setText(QStringLiteral("\u00D7"));
  buttons->addWidget(FButPrint);
  buttons->addWidget(FButFullScrin);
  buttons->addWidget(FButClose);
  connect(FButFullScrin, &QPushButton::clicked, this, [this] { ToggleFullScreen(); });
  connect(FButClose, &QPushButton::clicked, this, [this] { close(); });
  connect(FButPrint, &QPushButton::clicked, this, [this] { sbPrintClick(); });
  // The window's menu is never shown: it only carries the print key, a hot key of the window.
  AddHotKey("Ctrl+P*mnu_print");
  OnAction = [this](core::RHelpAction& action) {
    if (core::SameText(action.Action, "mnu_print")) mnuPRINTClick();
  };

  FHtmlView = new ui::TSkHtml(ClientArea());
  FHtmlView->setObjectName("HtmlView");
  // The picture lies on the system's window colour, whatever the page views of the book use.
  FHtmlView->SetPageColor(QApplication::palette().color(QPalette::Base));
  FHtmlView->SetPanMode(true);  // dragging scrolls the picture
  layout->addWidget(FToolBar);
  layout->addWidget(FPanelCaption);
  // Stretch factor 1 gives the view all the height left after the fixed 33- and 25-pixel rows.
  layout->addWidget(FHtmlView, 1);
  SkinForm().SetMinWidth(250);
  SkinForm().SetMinHeight(200);
  // Sizes the client area to 234 x 156 by adding back the difference between the window and client
  // sizes. For example, a frame 8 pixels wide in all makes the window 242 wide.
  resize(234 + (width() - ClientArea()->width()), 156 + (height() - ClientArea()->height()));
}

std::string TfrmViewPic::ShowPicture(const std::string& pageName, const std::string& pictureName) {
  // An empty page name resolves the picture against the program's folder, with a trailing
  // backslash so the folder works as a path prefix.
  const std::string page =
      pageName.empty() ? core::IncludeBackslash(core::ProgramFolder()) : pageName;
  const std::string path = FHtmlView->ShowPicture(page, pictureName);

  // The caption: the first line of the ".cap" file beside the picture, when there is one.
  const std::string capFile =
      path.substr(0, path.size() - core::ExtractFileExt(path).size()) + ".cap";
  if (core::EntryExists(capFile)) {
    const std::vector<std::string> lines = core::SplitLines(core::OpenEntry(capFile).Bytes());
    // An empty or missing first line keeps the default title.
    if (!lines.empty() && !lines.front().empty()) setWindowTitle(platform::ToQ(lines.front()));
  }

  // The size the whole picture needs: the page laid out at its natural width, the window's own
  // parts around the page area (frame, caption panel), and one pixel.
  ensurePolished();
  // The layouts are activated so that the widths and heights read below belong to the laid-out
  // window.
  if (layout()) layout()->activate();
  if (ClientArea()->layout()) ClientArea()->layout()->activate();
  const QSize laidOut = FHtmlView->Viewer()->NaturalSize();
  // For example, a picture laid out at 600 x 400, in a window 20 pixels wider and 50 taller than
  // the view, needs 621 x 451.
  const int neededWidth = laidOut.width() + (width() - FHtmlView->width()) + 1;
  const int neededHeight = laidOut.height() + (height() - FHtmlView->height()) + 1;
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // With no screen known, a 1024 x 768 area is assumed.
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  if (neededWidth <= area.width() && neededHeight <= area.height()) {
    SkinForm().SetWindowState(ui::TSkWindowState::kwsNormal);
    // The minimum size is raised to the picture's needs, so the window cannot be shrunk below the
    // whole picture.
    SkinForm().SetMinWidth(neededWidth);
    SkinForm().SetMinHeight(neededHeight);
    resize(neededWidth, neededHeight);
  } else {
    SetFullScreenLook(true);
  }
  return path;
}

bool TfrmViewPic::FullScreen() const {
  return SkinForm().BorderStyle() == ui::TSkBorderStyle::None;
}

void TfrmViewPic::SetFullScreenLook(bool fullScreen) {
  // Stay-on-top follows the full-screen look, so leaving full screen drops it too.
  SkinForm().SetStayOnTop(fullScreen);
  if (fullScreen) {
    // The state returns to normal before the border is removed, and the last line then maximizes
    // the borderless window.
    SkinForm().SetWindowState(ui::TSkWindowState::kwsNormal);
    SkinForm().SetBorderStyle(ui::TSkBorderStyle::None);
  } else {
    SkinForm().SetBorderStyle(ui::TSkBorderStyle::Standard);
  }
  const QString hint = platform::ToQ(fullScreen ? "Свернуть в окно"_cp.data()
                                                : "Развернуть на весь экран"_cp.data());
  FButFullScrin->setToolTip(hint);
  FSbFullScrin->setToolTip(hint);
  FButFullScrin->setProperty("skin", fullScreen ? "ButtonRes" : "ButtonMax");
  // Repolishing makes the changed "skin" property take effect in the button's style.
  ui::Repolish(FButFullScrin);
  SkinForm().SetWindowState(fullScreen ? ui::TSkWindowState::kwsMaximized
                                       : ui::TSkWindowState::kwsNormal);
}

void TfrmViewPic::ToggleFullScreen() { SetFullScreenLook(!FullScreen()); }

void TfrmViewPic::sbPrintClick() {
  // The preview must not open behind a full-screen viewer.
  SkinForm().SetStayOnTop(false);
  ui::ShowPrintPreview(this, FHtmlView->Viewer());
}

void TfrmViewPic::mnuPRINTClick() { ui::ShowPrintPreview(this, FHtmlView->Viewer()); }

bool TfrmViewPic::eventFilter(QObject* watched, QEvent* event) {
  // A press on the caption panel drags the window, unless it fills the screen.
  if (watched == FPanelCaption && event->type() == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    // Only a left press on a window that is not maximized moves it, but every press on the panel
    // itself is consumed.
    if (press->button() == Qt::LeftButton &&
        SkinForm().WindowState() != ui::TSkWindowState::kwsMaximized)
      SkinForm().StartMove(press->globalPosition().toPoint());
    return true;
  }
  return ui::TSkForm::eventFilter(watched, event);
}

void ShowPictureViewer(const std::string& page, const std::string& picture) {
  // The active window, if there is one, becomes the owner; the unique_ptr destroys the viewer when
  // the function returns after ShowModal.
  auto viewer = std::make_unique<TfrmViewPic>(QApplication::activeWindow());
  viewer->ShowPicture(page, picture);
  viewer->ShowModal();
}

}  // namespace remont::app
