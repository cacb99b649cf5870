#pragma once
// TSkImage, the script type "image": one picture of the book, shown at its size or scaled to the
// width of its parent (within limits, keeping its proportions, the control centred in the
// parent). It saves the picture as a JPEG file, makes it the desktop's wallpaper and prints it
// through the print preview. Scaling always starts from the picture as stored in the book (kept
// decoded in memory), and happens only when the size it is shown at changes.

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

class QMouseEvent;

namespace remont::ui {

class TSkImage : public QWidget {
  Q_OBJECT

 public:
  explicit TSkImage(QWidget* parent = nullptr);

  // Scaling is suspended by SuspendScale; SavedScale is Scale as it was then.
  bool Suspended = false;
  bool SavedScale = false;
  // Scale the picture to the parent ("scale").
  bool Scale = false;
  // The action a click runs ("action").
  std::string ClickAction;
  // The book name of the picture shown; empty until one is loaded.
  std::string PictureName;
  // The stored picture's size.
  int OrigWidth = 0;
  int OrigHeight = 0;
  // Limits of the scale factor ("min_scale", "max_scale" in per cent, stored divided by 100);
  // 0: no limit.
  double MinScale = 0;
  double MaxScale = 0;
  // The picture is centred in the control ("center").
  bool Center = false;
  // A press goes here instead of starting a click ("move": the window's drag handler).
  std::function<void(QWidget* sender, QMouseEvent* event)> OnMouseDown;
  // A click (press and release of the left button over the control).
  std::function<void()> OnClick;

  // Shows the named picture of the book, scaled when Scale is on; the name shown already (exact
  // comparison) or an empty one does nothing. A picture that cannot be read shows nothing.
  void LoadPicture(const std::string& name);
  // Scaling on: the picture as shown is scaled to the parent. Off: it stays as it is.
  void SetScale(bool on);
  // Scales picture to the target size for the parent: false (picture unchanged) when scaling is
  // off, the parent has no size, the picture is empty or it already has that size. The control
  // takes the target size.
  bool ScaleBitmap(QImage& picture);
  // Whether the picture shown differs from the size the stored one would be shown at now.
  bool NeedsRescale() const;
  void SuspendScale();
  void ResumeScale();

  // Asks where to save and writes the stored picture (not the scaled one) as JPEG at quality 90.
  void SaveAs();
  // Saves the stored picture as "wallp.bmp" in the program's data folder and makes it the
  // desktop's wallpaper; where the desktop cannot be told, says so with the file's path.
  void SetAsWallpaper();
  // The print preview of the stored picture, over the parent.
  void PrintPicture();

  // The picture shown (after scaling, the scaled copy), at its pixels.
  const QImage& Shown() const { return FShown; }
  // How many times the stored picture was read from the book and how many times it was
  // resampled, for the tests and the benchmark that check a resize does no work it need not.
  int Reads() const { return FReads; }
  int Resamples() const { return FResamples; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The stored picture: the copy kept since it was loaded, else read again from the book.
  QImage ReadStored();
  // Pictures of up to this many pixels (64 MB) are kept decoded.
  static constexpr qint64 kKeptPixels = 16LL * 1024 * 1024;
  void Show(const QImage& picture);
  // Centres the control in its parent and rescales when the target size changed.
  void FollowParent();

  QImage FStored;
  QImage FShown;
  bool FPressed = false;
  bool FRescaling = false;
  int FReads = 0;
  int FResamples = 0;
};

// The whole source stretched into a picture of size with a linear filter, at the device pixel
// ratio given (the result has size times the ratio pixels and says so).
QImage ResampleBitmap(const QImage& source, QSize size, double pixelRatio = 1.0);

struct TObjectType;
// The script type "image": 105 x 105; its click runs its action; "img_*" commands.
extern const TObjectType kImageType;

}  // namespace remont::ui
