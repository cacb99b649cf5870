#include "ui/controls/sk_label.h"

#include <QApplication>
#include <QEvent>

#include "core/str_utils.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/sk_html.h"

namespace remont::ui {

TSkLabel::TSkLabel(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignLeft | Qt::AlignTop); }

void TSkLabel::SetCaption(const QString& caption) {
  setText(caption);
  FitText();
}

void TSkLabel::SetAutoSize(bool on) {
  autoSize_ = on;
  FitText();
}

void TSkLabel::FitText() {
  if (!autoSize_) return;
  QSize size = sizeHint();
  // A wrapping label keeps its width and grows or shrinks in height only.
  if (wordWrap()) size = QSize(width(), heightForWidth(width()));
  SetBounds(this, QRect(pos(), size));
}

void TSkLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitText();
}

void TSkLabel::SetUrl(bool on) {
  QFont f = font();
  QPalette p = palette();
  if (on) {
    f.setUnderline(true);
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setCursor(Qt::PointingHandCursor);
  } else {
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    setCursor(Qt::ArrowCursor);
  }
  setPalette(p);
  setFont(f);
}

namespace {

QWidget* MakeLabel(TSkStract&, QWidget* parent, const std::string& name) {
  auto* label = NewControl<TSkLabel>(parent, name, QSize(0, 0), true);
  label->FitText();
  return label;
}

using core::TValueKind;

// The keys of the type besides the common ones. Of "skin" only the skin object (the first
// field) is used: the value names no file.
constexpr core::TScriptKey kLabelKeys[] = {
    {"anchor", TValueKind::Anchor},   {"hint", TValueKind::Text},
    {"font", TValueKind::Font},       {"skin", TValueKind::Text},
    {"url", TValueKind::Bool},        {"caption", TValueKind::Text},
    {"text_align", TValueKind::Text}, {"html_title", TValueKind::Text},
    {"word_wrap", TValueKind::Bool},  {"auto_size", TValueKind::Bool},
    {"action", TValueKind::Action}};

void ApplyLabelKey(TSkStract& script, QWidget* control, const std::string& key,
                   const std::string& value) {
  auto* label = qobject_cast<TSkLabel*>(control);
  if (ApplySharedKey(label, kKeyAnchor | kKeyHint | kKeyFont | kKeySkinObject, key, value)) return;
  if (key == "url") {
    label->SetUrl(core::TextToBool(value, false));
  } else if (key == "caption") {
    label->SetCaption(platform::ToQ(value));
  } else if (key == "text_align") {
    label->setAlignment((TextAlignmentByName(value) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  } else if (key == "html_title") {
    // The page view takes the label as its title label; a name that is no page view made
    // before the label is reported by the lookup.
    if (auto* view = qobject_cast<TSkHtml*>(script.GetComponent(value, "html")))
      view->FTitleLabel = label;
  } else if (key == "word_wrap") {
    label->setWordWrap(core::TextToBool(value, false));
    label->FitText();
  } else if (key == "auto_size") {
    label->SetAutoSize(core::TextToBool(value, false));
  } else if (key == "action") {
    label->Action = value;
  }
}

}  // namespace

const TObjectType kLabelType{.keyword = "label",
                             .meta = &TSkLabel::staticMetaObject,
                             .list = "label",
                             .dragsWindow = true,
                             .make = MakeLabel,
                             .applyKey = ApplyLabelKey,
                             .keys = kLabelKeys};

}  // namespace remont::ui
