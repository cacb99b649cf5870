/*
 * Runs the thumbnail strip. Entries come from a list file read through ReadBookLines and
 * ParseStripLine. They are turned into a page by core::BuildStripPage together with the current
 * choice and the arrow pictures, and shown in a TSkHtml that fills the widget. Thumbnail clicks
 * reach ActivateEntry through the view's FOnAction, while arrow keys and taken-over buttons go
 * through Step. Each choice rebuilds the page at the same horizontal scroll, updates the buttons
 * and then raises OnAction. Pointer moves over the page drive a zoom cursor and the entry's hint
 * as a tooltip. The script type "list_img" and its keys are registered at the end.
 */
#include "ui/views/list_img.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/controls/sk_button.h"
#include "ui/layout/sk_value_syntax.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_renderer.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/window/cursors.h"

namespace remont::ui {

// The filter sits on the scroll area for the Left and Right keys and on its viewport for pointer
// moves.
TListImg::TListImg(QWidget* parent) : QWidget(parent) {
  FView = new TSkHtml(this);
  FView->setGeometry(rect());
  // Picture links come up as choices instead of opening the picture viewer.
  FView->FPictureWindow = false;
  FView->FOnAction = [this](core::RHelpAction& record) { ActivateEntry(record); };
  FView->Viewer()->SetSelectable(false);
  FView->SetHorzAllowed(true);
  FView->SetVertAllowed(false);
  FView->Viewer()->Widget()->installEventFilter(this);
  // The link under the pointer, as the page wrote it, from the moves over the page.
  FView->Viewer()->Widget()->viewport()->installEventFilter(this);
  // Without mouse tracking the viewport only gets MouseMove while a button is held, so hovering
  // would show nothing.
  FView->Viewer()->Widget()->viewport()->setMouseTracking(true);
}

void TListImg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FView->setGeometry(rect());
}

// CurrentIndex and CurrentName are not reset, so the old choice is kept even if the new list is
// shorter.
void TListImg::LoadStrip(const std::string& name) {
  FEntries.clear();
  for (const std::string& line : ReadBookLines(name))
    FEntries.push_back(core::ParseStripLine(line, core::ProgramFolder()));
  BuildPage();
}

void TListImg::BuildPage() {
  core::TStripPage page{FEntries,  CurrentName,       CurrentIndex, Center,
                        NextImage, NextImageDisabled, PrevImage,    PrevImageDisabled};
  const std::vector<std::string> lines = core::BuildStripPage(page);
  // With nothing to show, the page shown before stays.
  if (lines.empty()) return;
  std::string html;
  for (const std::string& line : lines) (html += line) += "\r\n";
  FView->LoadText(html);
}

void TListImg::SelectByIndex(int i) {
  if (i < 0 || i >= static_cast<int>(FEntries.size())) return;
  // The entry of that index, also where a target repeats: stepping must reach every entry.
  Select(i);
}

// Current entry kept for repeated targets. With targets a, b, a and CurrentIndex 0 named "a",
// asking for "a" keeps 0. Otherwise the search runs from the end, so the last "a" (index 2) wins.
void TListImg::SelectByName(const std::string& target) {
  // The entry chosen already keeps its place among entries of the same target.
  if (CurrentIndex >= 0 && CurrentIndex < static_cast<int>(FEntries.size()) &&
      FEntries[static_cast<std::size_t>(CurrentIndex)].target == target && CurrentName == target)
    return Select(CurrentIndex);
  for (int i = static_cast<int>(FEntries.size()) - 1; i >= 0; --i)
    if (FEntries[static_cast<std::size_t>(i)].target == target) return Select(i);
}

// i must be valid, since callers check it. Loading the new text moves the view, so the scroll
// position is read first and put back after.
void TListImg::Select(int i) {
  CurrentName = FEntries[static_cast<std::size_t>(i)].target;
  CurrentIndex = i;
  const int position = FView->HorzPosition();
  BuildPage();
  UpdateButtons();
  FView->SetHorzPosition(position);
}

void TListImg::UpdateButtons() {
  // With no entries, size − 1 is −1, so "next" is disabled and "prev" stays enabled while
  // CurrentIndex is not 0.
  if (FPrevButton) FPrevButton->setEnabled(CurrentIndex != 0);
  if (FNextButton) FNextButton->setEnabled(CurrentIndex < static_cast<int>(FEntries.size()) - 1);
}

void TListImg::ActivateEntry(core::RHelpAction& record) {
  std::string action = record.Action;
  // "next" and "prev" step first and then become the target now chosen, so the rest runs as for a
  // thumbnail click. At an end the index does not move and the unchanged target is sent again.
  if (action == "next") {
    SelectByIndex(CurrentIndex + 1);
    action = CurrentName;
  } else if (action == "prev") {
    SelectByIndex(CurrentIndex - 1);
    action = CurrentName;
  }
  FView->setEnabled(false);
  // After a step, CurrentName matches the entry just chosen, so SelectByName keeps that index even
  // where the target repeats earlier.
  SelectByName(action);
  if (OnAction) {
    core::RHelpAction out;
    // Example: Action "show" and target "a.bmp" give "show*a.bmp"; an empty Action sends the bare
    // target.
    out.Action = Action.empty() ? action : Action + "*" + action;
    OnAction(out);
  }
  FView->setEnabled(true);
  // Focus returns to the page widget, where the key filter sits, so Left and Right keep working.
  if (FView->isVisible()) FView->Viewer()->Widget()->setFocus();
}

// Steps are passed on as the target itself rather than "next"/"prev", since the index has already
// moved here.
void TListImg::Step(int delta) {
  SelectByIndex(CurrentIndex + delta);
  core::RHelpAction record;
  record.Action = CurrentName;
  ActivateEntry(record);
}

void TListImg::TakeOver(TSkButton* button, int delta) {
  if (!button) return;
  // The strip takes the click: the button's own action no longer runs.
  QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
  connect(button, &QPushButton::clicked, this, [this, delta] { Step(delta); });
  UpdateButtons();
}

void TListImg::SetNextButton(TSkButton* button) {
  // QPointer turns a destroyed button into null, which UpdateButtons checks.
  FNextButton = button;
  TakeOver(button, 1);
}

void TListImg::SetPrevButton(TSkButton* button) {
  FPrevButton = button;
  TakeOver(button, -1);
}

std::string TListImg::HintOf(const std::string& target) const {
  // The first entry with that target wins; an unknown target gives an empty hint.
  for (const core::TStripEntry& e : FEntries)
    if (e.target == target) return e.hint;
  return {};
}

void TListImg::Hover(const QString& link) {
  QWidget* page = FView->Viewer()->Widget()->viewport();
  // Leaving every link clears the cursor and tooltip, and hides a tooltip already showing.
  if (link.isEmpty()) {
    page->unsetCursor();
    page->setToolTip(QString());
    QToolTip::hideText();
    return;
  }
  page->setCursor(CursorByNumber(kCursorZoomIn));
  const QString hint = platform::ToQ(HintOf(platform::FromQ(link)));
  page->setToolTip(hint);
  // Shown at once at the pointer, since the tooltip property alone would wait for the next hover
  // event.
  if (!hint.isEmpty()) QToolTip::showText(QCursor::pos(), hint, page);
}

bool TListImg::eventFilter(QObject* watched, QEvent* event) {
  QAbstractScrollArea* page = FView->Viewer()->Widget();
  // Hover runs only when the link under the pointer changes, not on every move. The move is never
  // consumed, so the viewer still sees it.
  if (watched == page->viewport() && event->type() == QEvent::MouseMove) {
    if (auto* viewer = THtmlViewer::Of(FView->Viewer())) {
      const QString link = viewer->anchorAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (link != FHovered) {
        FHovered = link;
        Hover(link);
      }
    }
    return false;
  }
  if (watched == page && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Left and Right are consumed, so the scroll area does not scroll; other keys go on as usual.
    if (key == Qt::Key_Right || key == Qt::Key_Left) {
      Step(key == Qt::Key_Right ? 1 : -1);
      if (FView->isVisible()) FView->Viewer()->Widget()->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

namespace {

QWidget* MakeListImg(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* strip = NewControl<TListImg>(parent, name, QSize(105, 105), false);
  // A strip with an action acts like every other control: its choices go to the dispatcher.
  strip->OnAction = [&script, strip](core::RHelpAction& record) {
    if (!strip->Action.empty()) script.ExecuteAction(record);
  };
  return strip;
}

// "active*end": the picture of an arrow and the one shown at its end of the strip, each
// resolved against the program's folder as the thumbnails are.
void ArrowPictures(const std::string& value, std::string& active, std::string& end) {
  // Example: "a.gif*b.gif" gives active "a.gif" and end "b.gif", each resolved and lower-cased; an
  // empty part stays empty.
  std::string rest = value;
  active = core::SplitOff(rest, "*");
  end = rest;
  for (std::string* name : {&active, &end})
    if (!name->empty())
      *name = core::AnsiLowerCase(core::ResolvePath(*name, core::ProgramFolder()));
}

using core::TValueKind;

// The keys of the type besides the common ones; "next_gif" and "prev_gif" name two pictures
// ("active*end").
constexpr core::TScriptKey kListImgKeys[] = {
    {"anchor", TValueKind::Anchor},    {"action", TValueKind::Action},
    {"color", TValueKind::Colour},     {"center", TValueKind::Bool},
    {"scroll", TValueKind::Bool},      {"load", TValueKind::File},
    {"next_button", TValueKind::Text}, {"prev_button", TValueKind::Text},
    {"next_gif", TValueKind::File, 1}, {"prev_gif", TValueKind::File, 1}};

void ApplyListImgKey(TSkStract& script, QWidget* control, const std::string& key,
                     const std::string& value) {
  auto* strip = qobject_cast<TListImg*>(control);
  // The shared anchor key is tried first; the other keys follow in no fixed order.
  if (ApplySharedKey(strip, kKeyAnchor, key, value)) return;
  if (key == "action") {
    strip->Action = value;
  } else if (key == "color") {
    strip->View()->SetPageColor(ColorFromWindows(core::TextToColor(value)));
  } else if (key == "center") {
    strip->Center = core::TextToBool(value, false);
  } else if (key == "scroll") {
    strip->Scroll = core::TextToBool(value, false);
    // Stored for the strip and also switches the view's horizontal scrolling on or off.
    strip->View()->SetHorzAllowed(strip->Scroll);
  } else if (key == "load") {
    // The page is built at once from the keys applied so far. "center" and "*_gif" given later
    // take effect at the next rebuild, that is the next choice.
    strip->LoadStrip(value);
  } else if (key == "next_button") {
    strip->SetNextButton(script.GetButton(value));
  } else if (key == "prev_button") {
    strip->SetPrevButton(script.GetButton(value));
  } else if (key == "next_gif") {
    ArrowPictures(value, strip->NextImage, strip->NextImageDisabled);
  } else if (key == "prev_gif") {
    ArrowPictures(value, strip->PrevImage, strip->PrevImageDisabled);
  }
}

}  // namespace

const TObjectType kListImgType{.keyword = "list_img",
                               .meta = &TListImg::staticMetaObject,
                               .list = "list_img",
                               .make = MakeListImg,
                               .applyKey = ApplyListImgKey,
                               .keys = kListImgKeys};

}  // namespace remont::ui
