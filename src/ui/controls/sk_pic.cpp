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

using core::TValueKind;

// The keys of the type besides the common ones. Of "skin" only the skin object (the first
// field) is used: the value names no file.
constexpr core::TScriptKey kPicKeys[] = {{"anchor", TValueKind::Anchor},
                                         {"skin", TValueKind::Text}};

void ApplyPicKey(TSkStract&, QWidget* control, const std::string& key, const std::string& value) {
  ApplySharedKey(control, kKeyAnchor | kKeySkinObject, key, value);
}

}  // namespace

const TObjectType kPicType{.keyword = "pic",
                           .meta = &TSkPic::staticMetaObject,
                           .list = "pic",
                           .dragsWindow = true,
                           .make = MakePic,
                           .applyKey = ApplyPicKey,
                           .keys = kPicKeys};

}  // namespace remont::ui
