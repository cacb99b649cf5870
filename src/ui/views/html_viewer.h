#pragma once
// THtmlViewer, the page views' HTML renderer on QTextBrowser: pages, style sheets and pictures
// read through the book archive (never straight from the disk, never from the network), a
// history of the pages shown with their titles, links handed to the owner before the viewer
// follows them itself, a forward find, the text zoom, printing by pages.
//
// Inside the document book names travel as "book:" URLs whose path is the book name with "/"
// for "\", so that relative names in a page resolve against the page's folder. Whatever a page
// names, written the Windows way or not ("..\Risunki\Krasny.BMP", "Z:\...", "file:///..."),
// is resolved by the book's path rules and read through the book, which refuses anything
// outside it; the document's own fall-back loading from the disk never runs.

#include <QTextBrowser>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/views/html_renderer.h"

namespace remont::ui {

class THtmlViewer : public QTextBrowser, public THtmlRenderer {
  Q_OBJECT

 public:
  explicit THtmlViewer(QWidget* parent = nullptr);
  // The viewer behind a renderer, for what only this renderer has (its document, for tests);
  // nullptr for another renderer.
  static THtmlViewer* Of(THtmlRenderer* renderer) { return dynamic_cast<THtmlViewer*>(renderer); }

  QAbstractScrollArea* Widget() override { return this; }
  void LoadFile(const std::string& name) override;
  void ShowText(const std::string& html, const std::string& baseFolder) override;
  void ShowPicture(const std::string& picture) override;
  const std::string& CurrentFile() const override { return currentFile_; }
  std::string Title() const override;
  QSize NaturalSize() override;
  QSize LaidOutSize() const override;

  const std::vector<std::string>& HistoryFiles() const override { return historyFiles_; }
  const std::vector<std::string>& HistoryTitles() const override { return historyTitles_; }
  int HistoryIndex() const override { return historyIndex_; }
  void SetHistoryIndex(int index) override;

  TSelection Selection() const override;
  void SetSelection(TSelection selection) override;
  void Copy() override { copy(); }
  void SelectAll() override { selectAll(); }
  bool FindForward(const QString& text) override;
  void SetSelectable(bool selectable) override;

  void SetBaseFont(const QFont& font) override;
  const QFont& BaseFont() const override { return baseFont_; }

  std::unique_ptr<TPageLayout> LayOutPages(QPaintDevice& device, QSize pageSize,
                                           double printScale) const override;

  // The text zoom of every page view, kept for the session: 1 is the pages' own size. Setting
  // it shows the pages of all views again at the new size, at the same place.
  static double Zoom();
  static void SetZoom(double zoom);

  // Book name of a "book:" URL and back.
  static std::string BookName(const QUrl& url);
  static QUrl BookUrl(const std::string& bookName);
  // The full book path of a name a document asks for (a "book:" URL, a drive path, a name
  // relative to the program folder); nothing for another URL scheme.
  static std::optional<std::string> ResourceFile(const QUrl& url);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  // Ctrl+wheel, Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0 zoom the text and pictures.
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Notes the link under the mouse as the page writes it: the click's URL has its backslashes
  // and other characters escaped.
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The link as the page wrote it, for the URL a click or a key activated.
  QString LinkText(const QUrl& link) const;
  // Follows a link nobody handled: "#anchor" scrolls, a page loads, a picture shows as a page.
  // Relative names are taken from folder, the folder of the page the link was clicked in.
  void FollowLink(const std::string& link, const std::string& folder);
  // A picture of the book for the document; a transparent pixel when it is missing or broken.
  QImage Picture(const std::string& file);
  // The text of a style sheet of the book with its "@import"s put in their place and its url()s
  // made full, both taken from the sheet's own folder; empty when the sheet is missing, too
  // large, nested too deep, or already applied to the document being shown.
  QString SheetText(const std::string& file, int depth);
  // Replaces the document with the bytes of a page file (decoded from cp1251 unless it declares
  // another charset).
  void ShowPageBytes(const std::string& bytes, const std::string& file);
  // Shows html with its base and style sheets at the session's zoom, and keeps them for
  // showing again when the zoom changes.
  void Present(const QString& html, const QUrl& base, const QString& sheets);
  // Shows the document again at the session's zoom, at the same place.
  void Rerender();
  void AddToHistory(const std::string& file);

  std::string currentFile_;
  // The content's size as the layout last reported it.
  QSize laidOut_;
  QString shownHtml_, shownSheets_;
  QUrl shownBase_;
  QFont baseFont_;
  // Pictures of the page shown that could not be read: asked for again at every repaint, their
  // message (a missing GIF's) must show once.
  std::unordered_set<std::string> missingPictures_;
  // Style sheets of the document (lower-cased full paths): those the page links, given to the
  // document as its default sheet, and those served while the document is laid out. A sheet
  // asked for again is served empty, so each applies once.
  std::unordered_set<std::string> linkedSheets_, servedSheets_;
  // The link under the mouse when a button was released, as the page writes it.
  QString clickedHref_;
  std::vector<std::string> historyFiles_, historyTitles_;
  std::vector<int> historyPositions_;
  int historyIndex_ = -1;
};

}  // namespace remont::ui
