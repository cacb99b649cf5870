#pragma once
// TSkGif, the script type "gif": an animated GIF read from the book into memory once per name
// and played in a loop.

#include <QBuffer>
#include <QLabel>
#include <QMovie>
#include <memory>
#include <string>

namespace remont::ui {

class TSkGif : public QLabel {
  Q_OBJECT

 public:
  explicit TSkGif(QWidget* parent = nullptr);
  ~TSkGif() override;

  // The book name of the GIF shown.
  std::string GifName;

  // Reads the named GIF from the book and animates it; an empty name or the name shown already
  // (exact comparison) does nothing. A missing file shows the archive's message and nothing;
  // bytes that are no animation show nothing.
  void LoadGif(const std::string& name);
  QMovie* Movie() const { return FMovie.get(); }
  // How many times a GIF was read from the book.
  int Reads() const { return FReads; }

 private:
  std::unique_ptr<QMovie> FMovie;
  std::unique_ptr<QBuffer> FBuffer;
  int FReads = 0;
};

struct TObjectType;
// The script type "gif": 105 x 105; drags the window while its "moving" flag is on.
extern const TObjectType kGifType;

}  // namespace remont::ui
