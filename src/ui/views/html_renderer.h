#pragma once
// THtmlRenderer, everything the page views and their callers need of the HTML renderer that
// shows the book's pages: loading through the book with its pictures and style sheets, the
// history, links handed out before they are followed, selection, copy, find, the text zoom, and
// the document laid out on printer pages. The page area (THtmlEx) makes the renderer; everything
// else talks to it through this class only, so another renderer can stand beside the one on
// QTextBrowser without changes to the page views' callers.
//
// Names are book names: archive names ("pages\a.htm"), or full names under the program folder.

#include <QFont>
#include <QSize>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractScrollArea;
class QPaintDevice;
class QPainter;
class QString;

namespace remont::ui {

// Draws on a printed page after its text: painter in the page's layout units, page 1-based, the
// page's width in those units and their dots per inch.
using TPrintHeader = std::function<void(QPainter& painter, int page, int width, int resolution)>;

// A document laid out on printer pages.
class TPageLayout {
 public:
  virtual ~TPageLayout() = default;
  virtual int PageCount() const = 0;
  // Paints page index (0-based, of PageCount) with its top-left corner at painter's origin, in
  // device pixels, then header (when set).
  virtual void PaintPage(QPainter& painter, int index, const TPrintHeader& header) const = 0;
};

class THtmlRenderer {
 public:
  static constexpr int kHistoryMaxCount = 20;

  virtual ~THtmlRenderer() = default;

  // The widget showing the pages: a scroll area whose viewport takes the mouse.
  virtual QAbstractScrollArea* Widget() = 0;

  // Loads a page by the book's rules: the text after the first "#" is an anchor to scroll to;
  // a file the book lacks throws std::runtime_error("Не найден файл: " + file) and the page
  // shown before stays. The current file becomes the name resolved against the previous page's
  // folder, or against the program folder when the book has no such file. A picture is shown as
  // a page of its own. A new current file goes into the history (newest first, 20 at most;
  // pages newer than the one shown are dropped first).
  virtual void LoadFile(const std::string& name) = 0;
  // Shows html (cp1251) as a document whose relative names resolve against baseFolder (a book
  // folder ending with "\", or empty for none). The history is left alone.
  virtual void ShowText(const std::string& html, const std::string& baseFolder) = 0;
  // Shows the picture (a book name) as a document of its own. The history is left alone.
  virtual void ShowPicture(const std::string& picture) = 0;
  virtual const std::string& CurrentFile() const = 0;
  // The title of the page shown ("" when it has none).
  virtual std::string Title() const = 0;
  // The size the content takes laid out at its natural width (a picture page: the picture's).
  virtual QSize NaturalSize() = 0;
  // The size the content takes as far as it has been laid out, in the widget's pixels; it grows
  // while the layout goes on and asks for no layout itself.
  virtual QSize LaidOutSize() const = 0;

  // The history, newest first: files, titles; the index of the page shown (0 = newest).
  virtual const std::vector<std::string>& HistoryFiles() const = 0;
  virtual const std::vector<std::string>& HistoryTitles() const = 0;
  virtual int HistoryIndex() const = 0;
  // Shows the page at index of the history, at the place it was left; nothing happens out of
  // range.
  virtual void SetHistoryIndex(int index) = 0;

  // Selection: the caret and the other end of the selection, as character positions.
  struct TSelection {
    int position = 0, anchor = 0;
  };
  virtual TSelection Selection() const = 0;
  virtual void SetSelection(TSelection selection) = 0;
  virtual void Copy() = 0;
  virtual void SelectAll() = 0;
  // Finds text forward from the caret, ignoring case; selects and scrolls to it. False when
  // there is none from the caret on.
  virtual bool FindForward(const QString& text) = 0;
  // Whether the mouse selects text (false: it only follows links, as when dragging scrolls).
  virtual void SetSelectable(bool selectable) = 0;

  // The font the pages' text starts from, before the zoom.
  virtual void SetBaseFont(const QFont& font) = 0;
  virtual const QFont& BaseFont() const = 0;

  // The document laid out on pages of pageSize device pixels of device, each enlarged by
  // printScale for the layout and drawn back at pageSize; at the pages' own size whatever the
  // zoom on the screen. The renderer must outlive the layout.
  virtual std::unique_ptr<TPageLayout> LayOutPages(QPaintDevice& device, QSize pageSize,
                                                   double printScale) const = 0;

  // Runs after every change of the history or its index.
  std::function<void()> OnHistoryChange;
  // Runs whenever the laid-out size of the content changes (a new page, a new zoom, a new width).
  std::function<void()> OnLayoutChange;
  // Runs for every link the reader clicks, with the link as written; when it sets handled, the
  // renderer does not follow the link itself.
  std::function<void(const std::string& link, bool& handled)> OnLinkClick;
  // The print-out's size: the page is laid out this many times larger and printed back at the
  // paper's size, so 2 prints at half the size (shown to the reader as 100 / PrintScale %).
  double PrintScale = 1.0;
  // Draws on every printed page after its text (page numbers, for instance); empty for none.
  TPrintHeader OnPrintHeader;
};

}  // namespace remont::ui
