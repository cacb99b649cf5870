#include "ui/controls/sk_pic.h"

#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

TSkPic::TSkPic(QWidget* parent) : QFrame(parent) {
  setAttribute(Qt::WA_StyledBackground);
  setFrameStyle(QFrame::NoFrame);
}

namespace {

QWidget* MakePic(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TSkPic>(parent, name, QSize(105, 105), false);
}

void ApplyPicKey(TSkStract&, QWidget* control, const std::string& key, const std::string& value) {
  ApplySharedKey(control, kKeyAnchor | kKeySkinObject, key, value);
}

}  // namespace

const TObjectType kPicType{.keyword = "pic",
                           .meta = &TSkPic::staticMetaObject,
                           .list = "pic",
                           .dragsWindow = true,
                           .make = MakePic,
                           .applyKey = ApplyPicKey};

}  // namespace remont::ui
