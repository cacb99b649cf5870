#pragma once
// TSkPic, the script type "pic": a picture the skin draws (its skin object names the image in
// the style sheet, for instance with border-image).

#include <QFrame>

namespace remont::ui {

class TSkPic : public QFrame {
  Q_OBJECT

 public:
  explicit TSkPic(QWidget* parent = nullptr);
};

struct TObjectType;
// The script type "pic": 105 x 105.
extern const TObjectType kPicType;

}  // namespace remont::ui
