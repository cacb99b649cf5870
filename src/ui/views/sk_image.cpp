/*
 * Shows one picture of the book in the image control and wires it into scripts through its keys,
 * its click action and the "img_" commands. LoadPicture reads the picture through ReadStored,
 * which returns the decoded copy kept in FStored or reads it from the book again. ScaleBitmap then
 * fits it to the parent and Show stores the result in FShown for paintEvent. On every resize,
 * FollowParent centres the control and rescales from the stored picture only when NeedsRescale
 * reports a new target size. FRescaling is shared by these two methods so that the resize caused
 * by ScaleBitmap's own SetBounds does not start another rescale.
 */
#include "ui/views/sk_image.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/image_scale.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/native_path.h"
#include "platform/picture.h"
#include "platform/qt_text.h"
#include "platform/system_folders.h"
#include "platform/wallpaper.h"
#include "ui/controls/sk_pop_menu.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/action_table.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_print.h"
#include "ui/views/sk_html.h"
#include "ui/window/open_file_dialog.h"

namespace remont::ui {

using core::operator""_cp;

// The result has size times the ratio pixels, each side at least 1, and carries the ratio, so its
// device-independent size is size again: 200 x 150 at ratio 1.5 gives 300 x 225 pixels. It is
// ARGB32 when the source has alpha, else RGB32, whatever the source's format.
QImage ResampleBitmap(const QImage& source, QSize size, double pixelRatio) {
  if (source.isNull() || size.isEmpty()) return {};
  const QSize pixels(std::max(1, qRound(size.width() * pixelRatio)),
                     std::max(1, qRound(size.height() * pixelRatio)));
  QImage result =
      source
          .convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32)
          .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  result.setDevicePixelRatio(pixelRatio);
  return result;
}

TSkImage::TSkImage(QWidget* parent) : QWidget(parent) {}

QImage TSkImage::ReadStored() {
  // FReads counts only real reads from the book, not returns of the kept copy.
  if (!FStored.isNull()) return FStored;
  ++FReads;
  return platform::LoadBitmap(PictureName);
}

void TSkImage::Show(const QImage& picture) {
  FShown = picture;
  update();
}

bool TSkImage::ScaleBitmap(QImage& picture) {
  QWidget* parent = parentWidget();
  // A null picture or an unsized parent leaves both the picture and the control's size untouched.
  if (!Scale || !parent || parent->width() == 0 || parent->height() == 0 || picture.isNull() ||
      (picture.width() == 0 && picture.height() == 0))
    return false;
  // The picture's own size, whatever pixel ratio a scaled copy carries.
  const QSize own = picture.deviceIndependentSize().toSize();
  const core::TImageTarget target = core::ImageTarget(own.width(), own.height(), parent->width(),
                                                      parent->height(), MinScale, MaxScale);
  const QSize size(target.width, target.height);
  const bool wasRescaling = FRescaling;
  // SetBounds resizes the control, and resizeEvent calls FollowParent; with FRescaling set,
  // FollowParent only centres and does not rescale inside this rescale. The earlier value is
  // restored, not cleared, because FollowParent itself calls this method with the flag already
  // set.
  FRescaling = true;
  SetBounds(this, QRect(pos(), size));
  FRescaling = wasRescaling;
  // The control has taken the target size even when the picture keeps its own.
  if (size == own) return false;
  ++FResamples;
  picture = ResampleBitmap(picture, size, devicePixelRatioF());
  return true;
}

bool TSkImage::NeedsRescale() const {
  QWidget* parent = parentWidget();
  // The control's own visibility: a window still being built or not yet shown scales too.
  if (!IsShownInParent(this) || !Scale || OrigWidth == 0 || OrigHeight == 0 || !parent)
    return false;
  const core::TImageTarget target = core::ImageTarget(OrigWidth, OrigHeight, parent->width(),
                                                      parent->height(), MinScale, MaxScale);
  // The target is computed from the stored size, not from the size shown, so repeated resizes
  // never compound scaling losses.
  return QSize(target.width, target.height) != FShown.deviceIndependentSize().toSize();
}

void TSkImage::LoadPicture(const std::string& name) {
  if (name.empty() || name == PictureName) return;
  PictureName = name;
  // Cleared first, otherwise ReadStored would return the previous picture's copy.
  FStored = QImage();
  QImage picture = ReadStored();
  // Kept decoded, so that a window being resized scales from memory instead of reading and
  // decoding the picture again at every step; a picture larger than any screen is read again
  // each time instead of holding hundreds of megabytes.
  if (static_cast<qint64>(picture.width()) * picture.height() <= kKeptPixels) FStored = picture;
  OrigWidth = picture.width();
  OrigHeight = picture.height();
  ScaleBitmap(picture);
  Show(picture);
  // A parent that fills its own parent lays its children out again, now that this one may have
  // taken another size.
  if (QWidget* parent = parentWidget(); parent && AlignOf(parent) == TAlign::Client)
    Realign(parent);
}

void TSkImage::SetScale(bool on) {
  Scale = on;
  if (!on) return;
  // This scales the picture as it is shown now, not the stored one; turning scaling off does not
  // restore the original size.
  QImage copy = FShown;
  if (ScaleBitmap(copy)) Show(copy);
}

void TSkImage::SuspendScale() {
  SavedScale = Scale;
  SetScale(false);
  Suspended = true;
}

void TSkImage::ResumeScale() {
  // Resuming without a suspension would apply a stale SavedScale, so it does nothing.
  if (!Suspended) return;
  SetScale(SavedScale);
  Suspended = false;
}

void TSkImage::FollowParent() {
  if (QWidget* parent = parentWidget()) {
    // Toward zero, as the integer division of the books' library: wider than the parent gives a
    // negative left.
    const QPoint centred((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    // For example, a parent 300 wide and a control 305 wide give (300 - 305) / 2 = -2.
    if (centred != pos()) SetBounds(this, QRect(centred, size()));
  }
  // A control with no picture, or one already inside a rescale, is only centred.
  if (FRescaling || PictureName.empty() || !NeedsRescale()) return;
  FRescaling = true;
  QImage stored = ReadStored();
  if (ScaleBitmap(stored)) Show(stored);
  FRescaling = false;
}

void TSkImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FollowParent();
}

void TSkImage::paintEvent(QPaintEvent*) {
  if (FShown.isNull()) return;
  QPainter painter(this);
  const QSize own = FShown.deviceIndependentSize().toSize();
  // With Center on, a picture larger than the control gets a negative offset and is cropped evenly
  // on both sides.
  const QPoint at =
      Center ? QPoint((width() - own.width()) / 2, (height() - own.height()) / 2) : QPoint(0, 0);
  painter.drawImage(at, FShown);
}

void TSkImage::mousePressEvent(QMouseEvent* event) {
  // With a drag handler installed, FPressed is not set, so the release that follows raises no
  // click.
  if (OnMouseDown) {
    OnMouseDown(this, event);
    return;
  }
  FPressed = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void TSkImage::mouseReleaseEvent(QMouseEvent* event) {
  // This is a click only if the left press started here and the release falls inside the control.
  const bool click =
      FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  FPressed = false;
  QWidget::mouseReleaseEvent(event);
  if (click && OnClick) OnClick();
}

void TSkImage::SaveAs() {
  if (PictureName.empty()) return;
  std::string suggested = core::ExtractFileName(PictureName);
  // For example, "pics/house.png" suggests "house.jpg".
  suggested =
      suggested.substr(0, suggested.size() - core::ExtractFileExt(suggested).size()) + ".jpg";
  const std::string file = SaveFileDialog(parentWidget(), "*.jpg|*.jpg|*.*|*.*", ".jpg", suggested);
  if (file.empty()) return;
  const QByteArray jpeg = platform::BitmapToJpeg(ReadStored(), 90);
  QFile out(QString::fromStdString(platform::ToNativePath(file)));
  // One message covers a failed encoding, a file that cannot be opened and a short write.
  if (jpeg.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size())
    core::ShowMessage(std::string("Не удаётся сохранить рисунок в файл "_cp) + file);
}

void TSkImage::SetAsWallpaper() {
  if (PictureName.empty()) return;
  // The picture is always written to the same name in the folder platform::WindowsFolder returns,
  // replacing the earlier one.
  const std::string file = platform::WindowsFolder() + "wallp.bmp";
  const QImage stored = ReadStored();
  if (stored.isNull() ||
      !stored.save(QString::fromStdString(platform::ToNativePath(file)), "BMP")) {
    core::ShowMessage(std::string("Не удаётся сохранить рисунок в файл "_cp) + file);
    return;
  }
  const platform::TWallpaperResult result = platform::SetWallpaper(file, false);
  if (!result.applied)
    core::ShowMessage(std::string("Не удалось сделать рисунок обоями рабочего стола: "_cp) +
                      result.reason + "\r\n" + std::string("Рисунок сохранён в файл "_cp) + file);
}

void TSkImage::PrintPicture() {
  if (PictureName.empty()) return;
  QWidget* owner = parentWidget() ? parentWidget() : this;
  // A hidden page view renders the picture for the preview; it lives on the stack, so it exists
  // only for the length of this call.
  TSkHtml view(owner);
  view.hide();
  view.ShowPicture(core::ProgramFolder(), PictureName);
  ShowPrintPreview(owner, view.Viewer());
}

namespace {

QWidget* MakeImage(TSkStract& script, QWidget* parent, const std::string& name) {
  auto* image = NewControl<TSkImage>(parent, name, QSize(105, 105), false);
  // The lambda captures the script by reference, so the script has to outlive the control.
  image->OnClick = [&script, image] { script.ControlClick(image); };
  return image;
}

// For example, "150" gives 1.5.
double PerCent(const std::string& value) { return core::StrToInt(value) / 100.0; }

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kImageKeys[] = {
    {"anchor", TValueKind::Anchor},     {"action", TValueKind::Action},
    {"load", TValueKind::File},         {"scale", TValueKind::Bool},
    {"max_scale", TValueKind::Integer}, {"min_scale", TValueKind::Integer},
    {"menu", TValueKind::Text},         {"center", TValueKind::Bool},
    {"move", TValueKind::Bool}};

void ApplyImageKey(TSkStract& script, QWidget* control, const std::string& key,
                   const std::string& value) {
  auto* image = qobject_cast<TSkImage*>(control);
  // Common keys such as "anchor" are handled first, and a key handled there ends the call.
  if (ApplySharedKey(image, kKeyAnchor, key, value)) return;
  if (key == "action") {
    image->ClickAction = value;
  } else if (key == "load") {
    image->LoadPicture(value);
  } else if (key == "scale") {
    image->SetScale(core::TextToBool(value, false));
  } else if (key == "max_scale") {
    // The limits are only stored; they take effect at the next scaling.
    image->MaxScale = PerCent(value);
  } else if (key == "min_scale") {
    image->MinScale = PerCent(value);
  } else if (key == "menu") {
    if (QMenu* menu = script.GetPopMenu(value)) AttachContextMenu(image, menu);
  } else if (key == "center") {
    image->Center = core::TextToBool(value, false);
    image->update();
  } else if (key == "move") {
    // Whatever the window's "moving" says now: the drag handler itself moves the window only
    // while it is on.
    image->OnMouseDown = core::TextToBool(value, false)
                             ? script.DragHandler()
                             : std::function<void(QWidget*, QMouseEvent*)>();
  }
}

bool ImageClickAction(TSkStract&, QWidget* control, core::RHelpAction& record) {
  // The click always yields the control's current action, even when it is empty.
  record.Action = qobject_cast<TSkImage*>(control)->ClickAction;
  return true;
}

// The "img_" commands: each finds the image its target names (a miss is reported by the
// lookup) and does one thing with it.

const TAction kImageActions[] = {
    {"img_load",
     OnControl<TSkImage, [](TSkImage& i, const std::string& v) { i.LoadPicture(v); }>,
     {TArgument::Control, "image"},
     {TArgument::File}},
    {"img_save_as",
     OnControl<TSkImage, [](TSkImage& i, const std::string&) { i.SaveAs(); }>,
     {TArgument::Control, "image"}},
    {"img_wallpaper",
     OnControl<TSkImage, [](TSkImage& i, const std::string&) { i.SetAsWallpaper(); }>,
     {TArgument::Control, "image"}},
    {"img_print",
     OnControl<TSkImage, [](TSkImage& i, const std::string&) { i.PrintPicture(); }>,
     {TArgument::Control, "image"}},
    {"img_visible",
     OnControl<TSkImage,
               [](TSkImage& i, const std::string& v) { i.setVisible(core::TextToBool(v, true)); }>,
     {TArgument::Control, "image"}},
};

}  // namespace

// There is no list of "img_" actions beyond these five; each names the control through the "image"
// argument.
const TObjectType kImageType{.keyword = "image",
                             .meta = &TSkImage::staticMetaObject,
                             .list = "image",
                             .make = MakeImage,
                             .applyKey = ApplyImageKey,
                             .clickAction = ImageClickAction,
                             .actions = kImageActions,
                             .keys = kImageKeys};

}  // namespace remont::ui
