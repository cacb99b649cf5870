#include "ui/views/sk_gif.h"

#include "core/archive_reader.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

TSkGif::TSkGif(QWidget* parent) : QLabel(parent) {}

TSkGif::~TSkGif() {
  // The movie reads from the buffer: it goes first.
  FMovie.reset();
  FBuffer.reset();
}

void TSkGif::LoadGif(const std::string& name) {
  if (name.empty() || name == GifName) return;
  GifName = name;
  ++FReads;
  const core::TPack pack(name);
  setMovie(nullptr);
  FMovie.reset();
  FBuffer = std::make_unique<QBuffer>();
  FBuffer->setData(pack.Bytes().data(), static_cast<qsizetype>(pack.Size()));
  FBuffer->open(QIODevice::ReadOnly);
  FMovie = std::make_unique<QMovie>(FBuffer.get(), QByteArray("gif"));
  // Frames are decoded as they show, not kept: a GIF of thousands of frames costs no more memory
  // than one, and the loop replays from the bytes in memory.
  FMovie->setCacheMode(QMovie::CacheNone);
  if (!FMovie->isValid()) {
    FMovie.reset();
    FBuffer.reset();
    clear();
    return;
  }
  setMovie(FMovie.get());
  FMovie->start();
}

namespace {

QWidget* MakeGif(TSkStract&, QWidget* parent, const std::string& name) {
  return NewControl<TSkGif>(parent, name, QSize(105, 105), false);
}

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kGifKeys[] = {{"anchor", TValueKind::Anchor},
                                         {"load", TValueKind::File}};

void ApplyGifKey(TSkStract&, QWidget* control, const std::string& key, const std::string& value) {
  auto* gif = qobject_cast<TSkGif*>(control);
  if (ApplySharedKey(gif, kKeyAnchor, key, value)) return;
  if (key == "load") gif->LoadGif(value);
}

}  // namespace

const TObjectType kGifType{.keyword = "gif",
                           .meta = &TSkGif::staticMetaObject,
                           .list = "gif",
                           .dragsWindow = true,
                           .make = MakeGif,
                           .applyKey = ApplyGifKey,
                           .keys = kGifKeys};

}  // namespace remont::ui
