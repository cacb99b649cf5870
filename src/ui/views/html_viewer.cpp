#include "ui/views/html_viewer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>
#include <QtMath>
#include <stdexcept>

#include "core/archive_reader.h"
#include "core/book_path.h"
#include "core/cp1251.h"
#include "core/page_bounds.h"
#include "core/str_utils.h"
#include "platform/picture.h"
#include "platform/qt_text.h"
#include "ui/views/html_print.h"
#include "ui/views/html_zoom.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

bool IsPictureExt(const std::string& ext) {
  return ext == ".bmp" || ext == ".gif" || ext == ".jpg" || ext == ".jpeg" || ext == ".png";
}

std::string LowerExt(const std::string& file) {
  return core::AnsiLowerCase(core::ExtractFileExt(file));
}

// The charset a page declares in its head ("charset=..."), lower case; empty when none.
std::string DeclaredCharset(const std::string& bytes) {
  const std::string head = core::AnsiLowerCase(std::string_view(bytes).substr(0, 4096));
  const std::size_t at = head.find("charset=");
  if (at == std::string::npos) return {};
  std::size_t start = at + 8;
  while (start < head.size() && (head[start] == '"' || head[start] == '\'')) ++start;
  std::size_t end = start;
  while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) ||
                               head[end] == '-' || head[end] == '_'))
    ++end;
  return head.substr(start, end - start);
}

double sZoom = 1.0;

// What stands for a picture that is left out: one transparent pixel. An empty image would have
// the document draw its own placeholder.
QImage NoPicture() {
  QImage none(1, 1, QImage::Format_ARGB32);
  none.fill(Qt::transparent);
  return none;
}

// A picture decoded at its own size, resampled once for the zoom and the screen's pixel density
// so that it paints sharp; its device pixel ratio keeps its place in the page at its own size
// times the zoom. A picture too large to resample is drawn scaled instead.
QImage FitPicture(QImage image, double pixelRatio) {
  const double scale = sZoom * pixelRatio;
  if (scale == 1.0 || image.isNull()) return image;
  const double pixels = double(image.width()) * image.height() * scale * scale;
  if (pixels > 64.0 * 1024 * 1024) {
    image.setDevicePixelRatio(1.0 / sZoom);
    return image;
  }
  QImage scaled = image.scaled(std::max(1, qRound(image.width() * scale)),
                               std::max(1, qRound(image.height() * scale)), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(pixelRatio);
  return scaled;
}

QString DecodePage(const std::string& bytes) {
  const std::string charset = DeclaredCharset(bytes);
  if (!charset.empty() && charset != "windows-1251" && charset != "cp1251") {
    QStringDecoder decoder(charset.c_str());
    if (decoder.isValid()) return decoder.decode(QByteArrayView(bytes.data(), bytes.size()));
  }
  return platform::ToQ(bytes);
}

}  // namespace

THtmlViewer::THtmlViewer(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setFrameStyle(QFrame::NoFrame);
  baseFont_ = document()->defaultFont();
  // The size each layout step reports: asking the document for its size would lay the whole page
  // out at once, at a width the scroll bars may still change.
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this](const QSizeF& size) {
            laidOut_ = QSize(qCeil(size.width()), qCeil(size.height()));
            if (OnLayoutChange) OnLayoutChange();
          });
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    bool handled = false;
    const std::string text = platform::FromQ(LinkText(link));
    // The link is relative to the page it was clicked in, even when the link handler has shown
    // another page meanwhile (a linked tree opening the page through its action).
    const std::string folder = core::ExtractFilePath(currentFile_);
    if (OnLinkClick) OnLinkClick(text, handled);
    if (!handled) FollowLink(text, folder);
  });
}

QUrl THtmlViewer::BookUrl(const std::string& bookName) {
  QString path = platform::ToQ(bookName);
  path.replace('\\', '/');
  QUrl url;
  url.setScheme("book");
  url.setPath("/" + path);
  return url;
}

std::string THtmlViewer::BookName(const QUrl& url) {
  QString path = url.path(QUrl::FullyEncoded);
  if (path.startsWith('/')) path.remove(0, 1);
  std::string name = core::DecodePercents(path.toStdString());
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}

std::optional<std::string> THtmlViewer::ResourceFile(const QUrl& url) {
  const QString scheme = url.scheme();
  std::string name;
  if (scheme == QLatin1String("book"))
    name = BookName(url);
  else if (scheme.size() <= 1)  // a drive letter ("C:\pic.gif") or no scheme at all
    name = core::DecodePercents(url.toEncoded().toStdString());
  else
    return std::nullopt;
  if (core::HasUrlScheme(name)) return std::nullopt;
  return core::ResolveBookPath(name, core::ProgramFolder());
}

QVariant THtmlViewer::loadResource(int type, const QUrl& name) {
  // A picture the page carries in itself ("data:") is decoded by the document.
  if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) return {};
  // Every other answer is a value, for what is missing or refused too: an empty answer would
  // let the document look for the name on the disk itself.
  const std::optional<std::string> file = ResourceFile(name);
  if (type == QTextDocument::ImageResource) return file ? Picture(*file) : NoPicture();
  if (type == QTextDocument::StyleSheetResource && file) return SheetText(*file, 0);
  return QString(QLatin1String(""));
}

QImage THtmlViewer::Picture(const std::string& file) {
  const bool gif = LowerExt(file) == ".gif";
  const std::string key = core::AnsiLowerCase(file);
  if (missingPictures_.count(key)) return NoPicture();
  // A missing picture is left out; a missing GIF is read anyway, so the book's message shows
  // (once: the page asks for its pictures again at every repaint).
  if (!gif && !core::EntryExists(file)) {
    missingPictures_.insert(key);
    return NoPicture();
  }
  core::TPack pack = core::OpenEntry(file);
  const QImage image =
      platform::DecodePicture(std::string_view(pack.Bytes().data(), pack.Size()), file);
  if (image.isNull()) {
    missingPictures_.insert(key);
    return NoPicture();
  }
  return FitPicture(image, devicePixelRatioF());
}

QString THtmlViewer::SheetText(const std::string& file, int depth) {
  // Real sheets are a few kilobytes and import one or two others; these bounds only stop a book
  // that would make the document parse without end.
  constexpr int kMaxDepth = 8;
  constexpr std::size_t kMaxSheets = 64;
  constexpr std::size_t kMaxSheetBytes = 1u << 20;
  const std::string key = core::AnsiLowerCase(file);
  if (depth > kMaxDepth || servedSheets_.size() >= kMaxSheets || servedSheets_.count(key) ||
      !core::EntryExists(file))
    return QString(QLatin1String(""));
  servedSheets_.insert(key);
  const core::TPack pack = core::OpenEntry(file);
  if (pack.Size() > kMaxSheetBytes) return QString(QLatin1String(""));
  const QString sheet = DecodePage(pack.Bytes());
  const std::string folder = core::ExtractFilePath(file);
  auto fromSheet = [&folder](const QString& target) {
    return core::ResolveBookPath(core::DecodePercents(platform::FromQ(target)), folder);
  };

  // "@import" rules give way to the sheets they name, read from this sheet's folder.
  static const QRegularExpression import(
      QStringLiteral(R"(@import\s+(?:url\(\s*)?(["']?)([^"'()\s;]+)\1\s*\)?[^;]*;?)"),
      QRegularExpression::CaseInsensitiveOption);
  QString imported;
  qsizetype last = 0;
  for (auto it = import.globalMatch(sheet); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    imported += QStringView(sheet).mid(last, m.capturedStart() - last);
    const QString target = m.captured(2);
    if (!core::HasUrlScheme(platform::FromQ(target)))
      imported += SheetText(fromSheet(target), depth + 1);
    last = m.capturedEnd();
  }
  imported += QStringView(sheet).mid(last);

  // Pictures a sheet names lie beside the sheet, not beside the page that links it.
  static const QRegularExpression url(QStringLiteral(R"(url\(\s*(["']?)([^"')]*)\1\s*\))"),
                                      QRegularExpression::CaseInsensitiveOption);
  QString out;
  last = 0;
  for (auto it = url.globalMatch(imported); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString target = m.captured(2).trimmed();
    if (target.isEmpty() || core::HasUrlScheme(platform::FromQ(target))) continue;
    out += QStringView(imported).mid(last, m.capturedStart() - last);
    out +=
        QStringLiteral("url(\"%1\")").arg(BookUrl(fromSheet(target)).toString(QUrl::FullyEncoded));
    last = m.capturedEnd();
  }
  out += QStringView(imported).mid(last);
  return out;
}

void THtmlViewer::ShowText(const std::string& html, const std::string& baseFolder) {
  linkedSheets_.clear();
  Present(platform::ToQ(core::BoundPageMarkup(html)),
          baseFolder.empty() ? QUrl() : BookUrl(baseFolder), QString());
}

void THtmlViewer::Present(const QString& html, const QUrl& base, const QString& sheets) {
  missingPictures_.clear();
  servedSheets_ = linkedSheets_;
  shownHtml_ = html;
  shownBase_ = base;
  shownSheets_ = sheets;
  document()->setBaseUrl(base);
  document()->setDefaultStyleSheet(sheets);
  document()->setDefaultFont(ScaledFont(baseFont_, sZoom));
  setHtml(html);
  ScaleDocumentSizes(*document(), sZoom);
  SetDocumentZoom(*document(), sZoom);
}

void THtmlViewer::Rerender() {
  QScrollBar* bar = verticalScrollBar();
  const double place = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
  Present(shownHtml_, shownBase_, shownSheets_);
  document()->size();  // lays the whole document out, so the bar has its new range
  bar->setValue(qRound(place * bar->maximum()));
}

void THtmlViewer::SetBaseFont(const QFont& font) {
  baseFont_ = font;
  Rerender();
}

double THtmlViewer::Zoom() { return sZoom; }

void THtmlViewer::SetZoom(double zoom) {
  zoom = std::clamp(zoom, 0.25, 4.0);
  if (zoom == sZoom) return;
  sZoom = zoom;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* viewer = qobject_cast<THtmlViewer*>(widget)) viewer->Rerender();
}

void THtmlViewer::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QTextBrowser::wheelEvent(event);
    return;
  }
  const int delta = event->angleDelta().y();
  if (delta != 0) SetZoom(NextZoomStep(sZoom, delta > 0 ? 1 : -1));
  event->accept();
}

void THtmlViewer::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_Plus:
      case Qt::Key_Equal:
        SetZoom(NextZoomStep(sZoom, 1));
        return;
      case Qt::Key_Minus:
        SetZoom(NextZoomStep(sZoom, -1));
        return;
      case Qt::Key_0:
        SetZoom(1.0);
        return;
      default:
        break;
    }
  }
  QTextBrowser::keyPressEvent(event);
}

void THtmlViewer::ShowPageBytes(const std::string& bytes, const std::string& file) {
  // Bounded before anything reads it: a hostile page must not hang or crash the renderer.
  const QString html = DecodePage(core::BoundPageMarkup(bytes));
  const std::string folder = core::ExtractFilePath(file);
  // The page's style sheets, read through the book, become the document's default sheet: the
  // document itself applies only those marked "text/css". Asked for again while the page is laid
  // out, they are served empty.
  QString sheets;
  servedSheets_.clear();
  static const QRegularExpression linkTag(QStringLiteral("<link\\b[^>]*>"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression sheetRel(QStringLiteral("rel\\s*=\\s*[\"']?stylesheet"),
                                           QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression href(
      QStringLiteral(R"re(href\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
      QRegularExpression::CaseInsensitiveOption);
  for (auto it = linkTag.globalMatch(html); it.hasNext();) {
    const QString tag = it.next().captured(0);
    const QRegularExpressionMatch target = href.match(tag);
    if (!sheetRel.match(tag).hasMatch() || !target.hasMatch()) continue;
    const std::string name = core::DecodePercents(
        platform::FromQ(target.captured(1) + target.captured(2) + target.captured(3)));
    if (core::HasUrlScheme(name)) continue;
    const QString sheet = SheetText(core::ResolveBookPath(name, folder), 0);
    if (!sheet.isEmpty()) sheets += sheet + "\n";
  }
  linkedSheets_ = servedSheets_;
  Present(html, BookUrl(folder), sheets);
}

void THtmlViewer::ShowPicture(const std::string& picture) {
  linkedSheets_.clear();
  Present("<img src=\"" + BookUrl(picture).toString(QUrl::FullyEncoded) + "\">", QUrl(), QString());
}

std::string THtmlViewer::Title() const {
  return platform::FromQ(document()->metaInformation(QTextDocument::DocumentTitle));
}

void THtmlViewer::LoadFile(const std::string& name) {
  std::string rest = name;
  const std::string file = core::SplitOff(rest, "#");
  const std::string anchor = rest;
  // The page's folder first (a "$" link's page beside the page), then the program's folder.
  const std::string resolved = core::FindPageFile(file, core::ExtractFilePath(currentFile_));
  if (resolved.empty()) throw std::runtime_error(std::string("Не найден файл: "_cp) + file);

  if (historyIndex_ >= 0 && historyIndex_ < static_cast<int>(historyPositions_.size()))
    historyPositions_[historyIndex_] = verticalScrollBar()->value();
  if (IsPictureExt(LowerExt(file))) {
    ShowPicture(resolved);
  } else {
    const core::TPack page = core::OpenEntry(resolved);
    ShowPageBytes(page.Bytes(), resolved);
  }
  if (!anchor.empty()) scrollToAnchor(platform::ToQ(anchor));
  const bool changed = !core::SameText(resolved, currentFile_);
  currentFile_ = resolved;
  if (changed) AddToHistory(resolved);
}

void THtmlViewer::AddToHistory(const std::string& file) {
  // Pages newer than the one shown give way to the new page.
  if (historyIndex_ > 0) {
    historyFiles_.erase(historyFiles_.begin(), historyFiles_.begin() + historyIndex_);
    historyTitles_.erase(historyTitles_.begin(), historyTitles_.begin() + historyIndex_);
    historyPositions_.erase(historyPositions_.begin(), historyPositions_.begin() + historyIndex_);
  }
  historyFiles_.insert(historyFiles_.begin(), file);
  historyTitles_.insert(historyTitles_.begin(), Title());
  historyPositions_.insert(historyPositions_.begin(), 0);
  if (historyFiles_.size() > kHistoryMaxCount) {
    historyFiles_.resize(kHistoryMaxCount);
    historyTitles_.resize(kHistoryMaxCount);
    historyPositions_.resize(kHistoryMaxCount);
  }
  historyIndex_ = 0;
  if (OnHistoryChange) OnHistoryChange();
}

void THtmlViewer::SetHistoryIndex(int index) {
  if (index < 0 || index >= static_cast<int>(historyFiles_.size()) || index == historyIndex_)
    return;
  if (historyIndex_ >= 0) historyPositions_[historyIndex_] = verticalScrollBar()->value();
  const std::string& file = historyFiles_[index];
  if (IsPictureExt(LowerExt(file)))
    ShowPicture(file);
  else
    ShowPageBytes(core::OpenEntry(file).Bytes(), file);
  currentFile_ = file;
  historyIndex_ = index;
  verticalScrollBar()->setValue(historyPositions_[index]);
  if (OnHistoryChange) OnHistoryChange();
}

void THtmlViewer::mouseReleaseEvent(QMouseEvent* event) {
  clickedHref_ = anchorAt(event->position().toPoint());
  QTextBrowser::mouseReleaseEvent(event);
  clickedHref_.clear();
}

QString THtmlViewer::LinkText(const QUrl& link) const {
  // A click names the link under the mouse; a key names the link the caret has selected.
  for (const QString& written : {clickedHref_, textCursor().charFormat().anchorHref()})
    if (!written.isEmpty() && QUrl(written) == link) return written;
  return QUrl::fromPercentEncoding(link.toEncoded());
}

void THtmlViewer::FollowLink(const std::string& link, const std::string& folder) {
  if (link.empty()) return;
  if (link[0] == '#') {
    scrollToAnchor(platform::ToQ(link.substr(1)));
    return;
  }
  // Web addresses and other schemes are no pages of the book.
  if (core::HasUrlScheme(link)) return;
  std::string rest = link;
  const std::string file = core::DecodePercents(core::SplitOff(rest, "#"));
  const std::string ext = LowerExt(file);
  // Relative names are taken from the folder of the page shown.
  const std::string expanded = core::ResolveBookPath(file, folder);
  if (ext == ".htm" || ext == ".html") {
    if (core::SameText(expanded, currentFile_)) {
      if (!rest.empty()) scrollToAnchor(platform::ToQ(rest));
      return;
    }
    LoadFile(rest.empty() ? expanded : expanded + "#" + rest);
  } else if (IsPictureExt(ext)) {
    LoadFile(expanded);
  }
}

bool THtmlViewer::FindForward(const QString& text) { return find(text); }

THtmlRenderer::TSelection THtmlViewer::Selection() const {
  const QTextCursor cursor = textCursor();
  return {cursor.position(), cursor.anchor()};
}

void THtmlViewer::SetSelection(TSelection selection) {
  QTextCursor cursor(document());
  const int end = std::max(0, document()->characterCount() - 1);
  cursor.setPosition(std::clamp(selection.anchor, 0, end));
  cursor.setPosition(std::clamp(selection.position, 0, end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void THtmlViewer::SetSelectable(bool selectable) {
  setTextInteractionFlags(selectable ? Qt::TextBrowserInteraction : Qt::LinksAccessibleByMouse);
}

QSize THtmlViewer::LaidOutSize() const { return laidOut_; }

QSize THtmlViewer::NaturalSize() {
  document()->setTextWidth(document()->idealWidth());
  const QSizeF size = document()->size();
  return QSize(qCeil(size.width()), qCeil(size.height()));
}

std::unique_ptr<TPageLayout> THtmlViewer::LayOutPages(QPaintDevice& device, QSize pageSize,
                                                      double printScale) const {
  return std::make_unique<TPrintLayout>(*document(), device, pageSize, printScale);
}

}  // namespace remont::ui
