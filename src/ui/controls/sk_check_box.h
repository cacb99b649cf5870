#pragma once
// TSkCheckBox, the script type "check_box": a click runs its action with "1" or "0" put in and
// enables or disables the controls it names.

#include <QCheckBox>
#include <string>
#include <vector>

namespace remont::ui {

class TSkCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit TSkCheckBox(QWidget* parent = nullptr);

  // Action template run on a click, "insert" standing for "1" or "0".
  std::string Action;
  // Lower-case names of the controls a click enables (ticked) or disables.
  std::vector<std::string> EnableControls;

  // Adds the ";"-separated names of value, lower-cased, to EnableControls.
  void AddEnableControls(const std::string& value);
};

struct TObjectType;
// The script type "check_box": 97 x 17, caption = the section name.
extern const TObjectType kCheckBoxType;

}  // namespace remont::ui
