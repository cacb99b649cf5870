#pragma once
// TSkTrackBar, the script type "track_bar": a horizontal slider (0 to 10 until set otherwise)
// that media players drive to show their position.

#include <QSlider>
#include <string>

namespace remont::ui {

class TSkTrackBar : public QSlider {
  Q_OBJECT

 public:
  explicit TSkTrackBar(QWidget* parent = nullptr);
  // Kept for the script; no event of the track bar runs it.
  std::string Action;
};

struct TObjectType;
// The script type "track_bar": 150 x 45, skin object "default".
extern const TObjectType kTrackBarType;

}  // namespace remont::ui
