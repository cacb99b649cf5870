#pragma once
// THtmlViewer, what the page view needs of its HTML renderer, on QTextBrowser: pages, style
// sheets and pictures read through the book archive (never straight from the disk, never from
// the network), a history of the pages shown with their titles, links handed to the owner
// before the viewer follows them itself, a forward find, scroll positions, a default font.
//
// Names are book names: archive names ("pages\a.htm"), or full names under the program folder
// ("Z:\...\pages\a.htm"). Inside the document they travel as "book:" URLs whose path is the book
// name with "/" for "\", so that relative names in a page resolve against the page's folder.

#include <QTextBrowser>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class QPainter;

namespace remont::ui {

class THtmlViewer : public QTextBrowser {
  Q_OBJECT

 public:
  static constexpr int kHistoryMaxCount = 20;

  explicit THtmlViewer(QWidget* parent = nullptr);

  // Loads a page by the book's rules: the text after the first "#" is an anchor to scroll to;
  // a file the book lacks throws std::runtime_error("Не найден файл: " + file) and the page
  // shown before stays. The current file becomes the name resolved against the previous page's
  // folder, or against the program folder when the book has no such file. A picture is shown as
  // a page of its own. A new current file goes into the history (newest first, 20 at most;
  // pages newer than the one shown are dropped first).
  void LoadFile(const std::string& name);
  // Shows html as a document whose relative names resolve against baseFolder (a book folder
  // ending with "\", or empty for none). The history is left alone.
  void ShowText(const std::string& html, const std::string& baseFolder);

  const std::string& CurrentFile() const { return currentFile_; }
  // The title of the page shown ("" when it has none).
  std::string Title() const;

  // The history, newest first: files, titles; the index of the page shown (0 = newest).
  const std::vector<std::string>& HistoryFiles() const { return historyFiles_; }
  const std::vector<std::string>& HistoryTitles() const { return historyTitles_; }
  int HistoryIndex() const { return historyIndex_; }
  // Shows the page at index of the history (clamped; nothing happens out of range), at the
  // place it was left.
  void SetHistoryIndex(int index);
  // Runs after every change of the history or its index.
  std::function<void()> OnHistoryChange;

  // Runs for every link the reader clicks, with the link as written; when it sets handled, the
  // viewer does not follow the link itself.
  std::function<void(const std::string& link, bool& handled)> OnLinkClick;

  // The print-out's size: the page is laid out this many times larger and printed back at the
  // paper's size, so 2 prints at half the size (shown to the reader as 100 / PrintScale %).
  double PrintScale = 1.0;
  // Draws on every printed page after its text (page numbers, for instance); empty for none.
  // painter is in the page's layout units, page is 1-based, width the page's width in those
  // units, resolution their dots per inch.
  std::function<void(QPainter& painter, int page, int width, int resolution)> OnPrintHeader;

  // Finds text forward from the caret, ignoring case; selects and scrolls to it. False when
  // there is none from the caret on.
  bool FindForward(const QString& text);

  // The font the pages' text starts from, before the zoom.
  void SetBaseFont(const QFont& font);
  const QFont& BaseFont() const { return baseFont_; }

  // The text zoom of every page view, kept for the session: 1 is the pages' own size. Setting
  // it shows the pages of all views again at the new size, at the same place.
  static double Zoom();
  static void SetZoom(double zoom);

  // Book name of a "book:" URL and back.
  static std::string BookName(const QUrl& url);
  static QUrl BookUrl(const std::string& bookName);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
  // Ctrl+wheel, Ctrl++ (or Ctrl+=), Ctrl+- and Ctrl+0 zoom the text and pictures.
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Follows a link nobody handled: "#anchor" scrolls, a page loads, a picture shows as a page.
  // Relative names are taken from folder, the folder of the page the link was clicked in.
  void FollowLink(const QUrl& link, const std::string& folder);
  // Replaces the document with the bytes of a page file (decoded from cp1251 unless it declares
  // another charset).
  void ShowPageBytes(const std::string& bytes, const std::string& file);
  void ShowPicturePage(const std::string& picture);
  // Shows html with its base and style sheets at the session's zoom, and keeps them for
  // showing again when the zoom changes.
  void Present(const QString& html, const QUrl& base, const QString& sheets);
  // Shows the document again at the session's zoom, at the same place.
  void Rerender();
  void AddToHistory(const std::string& file);

  std::string currentFile_;
  QString shownHtml_, shownSheets_;
  QUrl shownBase_;
  QFont baseFont_;
  // Pictures of the page shown that could not be read: asked for again at every repaint, their
  // message (a missing GIF's) must show once.
  std::unordered_set<std::string> missingPictures_;
  std::vector<std::string> historyFiles_, historyTitles_;
  std::vector<int> historyPositions_;
  int historyIndex_ = -1;
};

}  // namespace remont::ui
