#include "ui/views/sk_html.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

#include "core/archive_reader.h"
#include "core/book_path.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "platform/shell.h"
#include "ui/controls/sk_label.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_renderer.h"
#include "ui/views/sk_tree.h"
#include "ui/views/sk_tree_ex.h"
#include "ui/window/sk_form.h"

namespace remont::ui {

std::function<void(const std::string&, const std::string&)> TSkHtml::ShowPictureViewer;

TSkHtml::TSkHtml(QWidget* parent) : THtmlEx(parent) {
  Viewer()->OnLinkClick = [this](const std::string& link, bool& handled) {
    LinkClicked(link, handled);
  };
  Viewer()->OnHistoryChange = [this] { TitleUpdate(); };
  Viewer()->Widget()->viewport()->installEventFilter(this);
}

void TSkHtml::RaiseAction(const std::string& text) {
  core::RHelpAction record;
  record.Action = text;
  if (FOnAction) FOnAction(record);
}

void TSkHtml::LinkClicked(const std::string& link, bool& handled) {
  const std::string low = core::AnsiLowerCase(link);
  if (low.find("http:") != std::string::npos || low.find("ftp:") != std::string::npos) {
    platform::ShellOpen(link, "", "open");
    handled = true;
    return;
  }
  // The file part keeps its letters as written: the trees fold only Latin letters when they
  // look a page up, so a Cyrillic page name lowered here would match no node. A name the page
  // escaped ("%20") is the file's own name unescaped.
  std::string rest = link;
  const std::string filePart = core::DecodePercents(core::SplitOff(rest, "#"));
  const std::string ext = core::AnsiLowerCase(core::ExtractFileExt(filePart));
  const std::string& current = Viewer()->CurrentFile();
  const std::string folder = core::ExtractFilePath(current);
  if (!link.empty() && link[0] == '$') {
    const std::string action = link.substr(1);
    RaiseAction(FAction.empty() ? action : FAction + "*" + action);
    // The link is an action, not a file: one whose last argument names a page
    // ("$html_load*html*page.htm") must not be followed as a page of that odd name.
    handled = true;
  } else if (core::HasUrlScheme(link)) {
    // https and mail addresses go to the desktop; any other scheme ("file:", "javascript:")
    // would reach outside the book and is ignored.
    if (core::IsWebAddress(link)) platform::ShellOpen(link, "", "open");
    handled = true;
  } else if (ext == ".swf") {
    RaiseAction("swf*" + core::ResolveBookPath(core::DecodePercents(link), folder));
  } else if (ext == ".jpg" || ext == ".gif" || ext == ".bmp" || ext == ".png") {
    if (FPictureWindow && ShowPictureViewer) {
      ShowPictureViewer(current, filePart);
      handled = true;
    } else if (!FPictureWindow) {
      RaiseAction(FAction.empty() ? link : FAction + "*" + link);
      handled = true;
    }
  } else if (ext == ".htm" || ext == ".html") {
    SyncTree(filePart);
  } else if (!filePart.empty()) {
    // A link within the page ("#anchor") names no file: the viewer scrolls, nothing is opened.
    // Other files of the book go to the desktop's opener, from the page's folder; the shell
    // refuses anything outside the book.
    platform::ShellOpen(core::ResolveBookPath(filePart, folder), "", "open");
  }
}

void TSkHtml::SyncTree(const std::string& file) {
  if (!(FTreeEx && OnSyncTreeEx) && !(FTree && OnSyncTree)) return;
  // Whether the page exists is asked of its file part: a link may carry an anchor
  // ("page.htm#part"), which stays on the name the tree looks for. The page is looked for as
  // the page view looks for it: beside the page shown, else from the program's folder; then the
  // name is made relative to the program folder, as contents files name pages.
  std::string anchor = file;
  const std::string filePart = core::SplitOff(anchor, "#");
  const std::string suffix = file.find('#') == std::string::npos ? "" : "#" + anchor;
  const std::string folder = core::ExtractFilePath(Viewer()->CurrentFile());
  std::string name = core::FindPageFile(filePart, folder);
  if (name.empty()) name = core::ResolveBookPath(filePart, folder);
  const std::string page = core::ProgramRelativeName(name) + suffix;
  if (FTreeEx && OnSyncTreeEx)
    OnSyncTreeEx(page);
  else
    OnSyncTree(page);
}

bool TSkHtml::FindText(const std::string& text) {
  THtmlRenderer* viewer = Viewer();
  const THtmlRenderer::TSelection remembered = viewer->Selection();
  const QString what = platform::ToQ(text);
  bool found = viewer->FindForward(what);
  if (!found) {
    viewer->SetSelection({});  // the caret at the top
    found = viewer->FindForward(what);
  }
  if (!found) viewer->SetSelection(remembered);
  SyncScrollBars();
  return found;
}

std::string TSkHtml::ShowPicture(const std::string& reference, const std::string& picture) {
  const std::string path = core::ResolveBookPath(picture, core::ExtractFilePath(reference));
  Viewer()->ShowPicture(path);
  SyncScrollBars();
  return path;
}

void TSkHtml::SetPanMode(bool on) {
  FPanMode = on;
  Viewer()->SetSelectable(!on);
}

void TSkHtml::TitleUpdate() {
  THtmlRenderer* viewer = Viewer();
  const int index = viewer->HistoryIndex();
  if (FTitleLabel && index >= 0 && index < static_cast<int>(viewer->HistoryTitles().size()))
    FTitleLabel->SetCaption(platform::ToQ(viewer->HistoryTitles()[index]));
  SyncScrollBars();
}

bool TSkHtml::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Viewer()->Widget()->viewport() && event->type() == QEvent::MouseButtonPress &&
      OnPageMouseDown) {
    OnPageMouseDown(Viewer()->Widget()->viewport(), static_cast<QMouseEvent*>(event));
    return true;
  }
  if (watched != Viewer()->Widget()->viewport() || !FPanMode)
    return THtmlEx::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      FPanX = p.x();
      FPanY = p.y();
      FPanning = true;
      break;
    }
    case QEvent::MouseMove:
      if (FPanning) {
        // The start point stays: holding the mouse away from it keeps scrolling.
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        QScrollBar* h = Viewer()->Widget()->horizontalScrollBar();
        QScrollBar* v = Viewer()->Widget()->verticalScrollBar();
        h->setValue(h->value() + (FPanX - p.x()) / 10);
        v->setValue(v->value() + (FPanY - p.y()) / 10);
        SyncScrollBars();
      }
      break;
    case QEvent::MouseButtonRelease:
      FPanning = false;
      break;
    default:
      break;
  }
  return THtmlEx::eventFilter(watched, event);
}

namespace {

QWidget* MakeHtml(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* view = NewControl<TSkHtml>(parent, name, QSize(185, 41), false);
  view->FOnAction = [&script](core::RHelpAction& record) { script.ExecuteAction(record); };
  return view;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kHtmlKeys[] = {
    {"anchor", TValueKind::Anchor},    {"action", TValueKind::Action},
    {"move_cursor", TValueKind::Bool}, {"load", TValueKind::File},
    {"menu", TValueKind::Text},        {"link_tree_ex", TValueKind::Text},
    {"link_tree", TValueKind::Text},   {"label_title", TValueKind::Text},
    {"font_name", TValueKind::Text},   {"font_size", TValueKind::Integer},
    {"move", TValueKind::Bool}};

void ApplyHtmlKey(TSkStract& script, QWidget* control, const std::string& key,
                  const std::string& value) {
  auto* view = qobject_cast<TSkHtml*>(control);
  if (ApplySharedKey(view, kKeyAnchor, key, value)) return;
  if (key == "action") {
    view->FAction = value;
  } else if (key == "move_cursor") {
    view->SetPanMode(core::TextToBool(value, false));
  } else if (key == "load") {
    view->LoadPage(value);
  } else if (key == "menu") {
    // The page's context menu; the lookup reports a name that is no menu.
    if (QMenu* menu = script.GetPopMenu(value)) AttachContextMenu(view->Viewer()->Widget(), menu);
  } else if (key == "link_tree_ex") {
    if (TSkTreeEx* tree = script.GetTreeEx(value)) tree->LinkHtml(view);
  } else if (key == "link_tree") {
    if (TSkTree* tree = script.GetTree(value)) tree->LinkHtml(view);
  } else if (key == "label_title") {
    view->FTitleLabel = qobject_cast<TSkLabel*>(script.GetComponent(value, "label"));
  } else if (key == "font_name") {
    QFont font = view->Viewer()->BaseFont();
    font.setFamily(platform::ToQ(value));
    view->Viewer()->SetBaseFont(font);
  } else if (key == "font_size") {
    QFont font = view->Viewer()->BaseFont();
    const int size = core::StrToInt(value);
    if (size > 0) font.setPointSize(std::min(size, 500));
    view->Viewer()->SetBaseFont(font);
  } else if (key == "move") {
    // The page area's presses go to the window's drag handler, which drags only while the
    // window's "moving" flag is on.
    if (core::TextToBool(value, false)) view->OnPageMouseDown = script.DragHandler();
  }
}

}  // namespace

const TObjectType kHtmlType{.keyword = "html",
                            .meta = &TSkHtml::staticMetaObject,
                            .list = "html",
                            .make = MakeHtml,
                            .applyKey = ApplyHtmlKey,
                            .keys = kHtmlKeys};

}  // namespace remont::ui
