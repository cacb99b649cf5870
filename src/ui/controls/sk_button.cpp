#include "ui/controls/sk_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "core/str_utils.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"

namespace remont::ui {

TSkButton::TSkButton(QWidget* parent) : QPushButton(parent) {
  setFocusPolicy(Qt::StrongFocus);  // a tab stop
  setProperty("transparent", true);
}

void TSkButton::SetTextAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void TSkButton::SetWordWrap(bool on) {
  wordWrap_ = on;
  update();
}

void TSkButton::paintEvent(QPaintEvent*) {
  // The style draws the button without its text; the caption follows with the alignment and
  // wrapping the script asked for, which a plain push button does not offer.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // A caption wider than the skin's padding leaves room for still shows whole where the button
  // itself is wide enough, as captions did on the buttons books were laid out with.
  if (!wordWrap_ && fontMetrics().horizontalAdvance(caption) > area.width())
    area = rect().adjusted(2, 0, -2, 0);
  const int flags =
      static_cast<int>(alignment_) | Qt::TextShowMnemonic | (wordWrap_ ? Qt::TextWordWrap : 0);
  painter.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);
}

namespace {

// A click sends the action with the button's height and its client origin on the screen, so
// that a menu can drop down right under it.
bool ButtonClickAction(TSkStract&, QWidget* control, core::RHelpAction& record) {
  const QPoint origin = control->mapToGlobal(QPoint(0, 0));
  record = {qobject_cast<TSkButton*>(control)->Action, control->height(), origin.x(), origin.y()};
  return true;
}

QWidget* MakeButton(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* button = NewControl<TSkButton>(parent, name, QSize(75, 25), true);
  QObject::connect(button, &QPushButton::clicked, button,
                   [&script, button] { script.ControlClick(button); });
  return button;
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kButtonKeys[] = {
    {"anchor", TValueKind::Anchor},    {"hint", TValueKind::Text},
    {"font", TValueKind::Font},        {"text_align", TValueKind::Text},
    {"transparent", TValueKind::Bool}, {"word_wrap", TValueKind::Bool},
    {"action", TValueKind::Action},    {"caption", TValueKind::Text},
    {"skin", TValueKind::File, 2}};

void ApplyButtonKey(TSkStract& script, QWidget* control, const std::string& key,
                    const std::string& value) {
  auto* button = qobject_cast<TSkButton*>(control);
  if (ApplySharedKey(button, kKeyAnchor | kKeyHint | kKeyFont, key, value)) return;
  if (key == "text_align") {
    button->SetTextAlignment(TextAlignmentByName(value));
  } else if (key == "transparent") {
    button->setProperty("transparent", core::TextToBool(value, true));
  } else if (key == "word_wrap") {
    button->SetWordWrap(core::TextToBool(value, false));
  } else if (key == "action") {
    button->Action = value;
  } else if (key == "caption") {
    button->setText(platform::ToQ(value));
  } else if (key == "skin") {
    ApplySkinObjectAndFile(script, button, value);
  }
}

}  // namespace

const TObjectType kButtonType{.keyword = "button",
                              .meta = &TSkButton::staticMetaObject,
                              .list = "button",
                              .make = MakeButton,
                              .applyKey = ApplyButtonKey,
                              .clickAction = ButtonClickAction,
                              .keys = kButtonKeys};

}  // namespace remont::ui
