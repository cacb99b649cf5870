#pragma once
// TfrmViewPic, the picture viewer ("Увеличенное изображение"): a picture of a page shown large,
// in a window that fits the picture, or full screen when the picture does not fit the screen.
// Dragging scrolls the picture; the caption panel drags the window; Escape closes it.

#include <QPointer>
#include <string>

#include "ui/window/sk_form.h"

class QPushButton;
class QToolButton;

namespace remont::ui {
class TSkHtml;
}

namespace remont::app {

class TfrmViewPic : public ui::TSkForm {
  Q_OBJECT

 public:
  explicit TfrmViewPic(QWidget* owner = nullptr);

  // Shows pictureName (resolved against the folder of pageName, or of the program when pageName
  // is empty), takes the caption from the first line of the ".cap" file beside the picture, and
  // sizes the window to the picture, or opens it full screen when the picture does not fit the
  // screen's work area. Returns the picture's full name.
  std::string ShowPicture(const std::string& pageName, const std::string& pictureName);
  // Between the window and full screen (sbFullScrin, butFullScrin).
  void ToggleFullScreen();
  // The print buttons (sbPrint, butPrint): the window stops staying on top (for good), then the
  // print preview of the picture. mnuPRINTClick (Ctrl+P): the same preview, on top or not.
  void sbPrintClick();
  void mnuPRINTClick();
  bool FullScreen() const;

  ui::TSkHtml* HtmlView() const { return FHtmlView; }
  QWidget* PanelCaption() const { return FPanelCaption; }
  QPushButton* FullScreenButton() const { return FButFullScrin; }
  QPushButton* PrintButton() const { return FButPrint; }
  // The hidden tool bar's buttons.
  QToolButton* ToolBarPrintButton() const { return FSbPrint; }
  QToolButton* ToolBarFullScreenButton() const { return FSbFullScrin; }
  QPushButton* CloseButton() const { return FButClose; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetFullScreenLook(bool fullScreen);

  QWidget* FToolBar = nullptr;
  QToolButton* FSbPrint = nullptr;
  QToolButton* FSbFullScrin = nullptr;
  QWidget* FPanelCaption = nullptr;
  QPushButton* FButPrint = nullptr;
  QPushButton* FButFullScrin = nullptr;
  QPushButton* FButClose = nullptr;
  ui::TSkHtml* FHtmlView = nullptr;
};

// Builds the picture viewer for the picture of a page, shows it modally and destroys it.
void ShowPictureViewer(const std::string& page, const std::string& picture);

}  // namespace remont::app
