/*
 * A progress bar, 0 to 100 by default and without text, that repaints at once and runs pending
 * events whenever its filled length in pixels changes, so a loop setting its value keeps the
 * window live. pumping_ stops a value change made while those events run from pumping again.
 */
#include "ui/controls/sk_progress_bar.h"

#include <QCoreApplication>
#include <QPointer>

#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

TSkProgressBar::TSkProgressBar(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
  connect(this, &QProgressBar::valueChanged, this, [this] { PositionChanged(); });
}

int TSkProgressBar::DrawnLength() const {
  // Computed in long long so that the range and done times width cannot overflow int; an empty or
  // inverted range draws nothing.
  const long long span = static_cast<long long>(maximum()) - minimum();
  if (span <= 0) return 0;
  const long long done = static_cast<long long>(value()) - minimum();
  // For range 0 to 100, value 37 and width 150: 37 * 150 / 100 = 55 pixels.
  return static_cast<int>(done * width() / span);
}

void TSkProgressBar::PositionChanged() {
  const int drawn = DrawnLength();
  // Changes that leave the pixel length as it was run no events, so fine steps cost nothing; a
  // change during the pump is skipped.
  if (drawn == drawn_ || pumping_) return;
  drawn_ = drawn;
  // The events may close the window that holds the bar.
  QPointer<TSkProgressBar> alive(this);
  pumping_ = true;
  repaint();
  QCoreApplication::processEvents();
  // If the bar was destroyed while the events ran, its members are gone and must not be written.
  if (alive) pumping_ = false;
}

namespace {

QWidget* MakeProgressBar(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TSkProgressBar>(parent, name, QSize(150, 16), false);
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kProgressBarKeys[] = {{"anchor", TValueKind::Anchor},
                                                 {"hint", TValueKind::Text}};

void ApplyProgressBarKey(TSkStract&, QWidget* control, const std::string& key,
                         const std::string& value) {
  ApplySharedKey(control, kKeyAnchor | kKeyHint, key, value);
}

}  // namespace

const TObjectType kProgressBarType{.keyword = "progress_bar",
                                   .meta = &TSkProgressBar::staticMetaObject,
                                   .list = "progress_bar",
                                   .make = MakeProgressBar,
                                   .applyKey = ApplyProgressBarKey,
                                   .keys = kProgressBarKeys};

}  // namespace remont::ui
