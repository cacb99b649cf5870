#pragma once
// TSkLabel, the script type "label": a caption that sizes itself to its text unless told not to,
// may wrap, may look like a link, and may show the title of an HTML view's page.

#include <QLabel>
#include <string>

namespace remont::ui {

class TSkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TSkLabel(QWidget* parent = nullptr);

  // Kept for the script; a click on a label runs nothing.
  std::string Action;

  // The caption; with AutoSize on, the label takes the size of its text at once.
  void SetCaption(const QString& caption);
  // The size follows the text (on by default).
  void SetAutoSize(bool on);
  bool AutoSize() const { return autoSize_; }
  // Link look: underlined pure blue text and the hand cursor; off: no style, the window-text
  // colour and the default cursor.
  void SetUrl(bool on);
  // Re-sizes the label to its text when AutoSize is on (after a font change, for instance).
  void FitText();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  bool autoSize_ = true;
};

struct TObjectType;
// The script type "label": skin object "default", sized to its caption.
extern const TObjectType kLabelType;

}  // namespace remont::ui
