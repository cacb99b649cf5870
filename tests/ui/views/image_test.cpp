// The image control built from small scripts: scaling to the parent within limits, centring,
// the reads a resize costs, suspending around maximising, the click, and saving, wallpaper and
// printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "book_folder.h"
#include "core/cp1251.h"
#include "core/test_support.h"
#include "platform/native_path.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "ui/controls/sk_panel.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_print.h"
#include "ui/views/html_renderer.h"
#include "ui/views/printer.h"
#include "ui/views/sk_image.h"
#include "ui/window/sk_form.h"

using namespace remont;
using core::operator""_cp;

namespace {

// An 800 x 600 photograph-like picture: a gradient, so that resampling changes its pixels.
std::string Photo() {
  // Each pixel's red is x mod 256 and its green is y mod 256, with blue fixed at 90. The picture
  // is saved as JPEG at quality 95 into memory, and those bytes are what the book's files hold.
  QImage image(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  return bytes.toStdString();
}

// SetUp points XDG_DATA_HOME at the temporary folder data_, so files the image writes there (the
// wallpaper under data_/remont) stay inside the test. TearDown removes the variable again.
class Image : public ::testing::Test {
 protected:
  void SetUp() override {
    photo_ = Photo();
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((data_.path()).string()));
  }
  void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

  // Builds a window 900 x 1100 with a panel "Box" of the size given holding the image "I" with
  // the keys given.
  std::unique_ptr<ui::TSkStract> Build(QSize box, const std::string& keys,
                                       const std::string& extra = "") {
    // For a box of 400 x 1000 and keys "scale=1\n", the script ends
    // "[I]\ntype=image\nmaster=Box\nscale=1\n" followed by the extra text. master=Box puts the
    // image inside the panel, so its sizes follow the panel's.
    EXPECT_TRUE(folder_.Pack(
        {{"struct_i.txt",
          "[Main]\ntype=form\nwidth=900\nheight=1100\n[Box]\ntype=panel\n"
          "width=" +
              std::to_string(box.width()) + "\nheight=" + std::to_string(box.height()) +
              "\n[I]\ntype=image\nmaster=Box\n" + keys + extra}}));
    // Pictures keep their own bytes: loose files of the book.
    folder_.Dir().Write("pictures/photo.jpg", photo_);
    // The second picture has the same bytes as the first, so loading it differs only by name;
    // Reads must still count it as a new read.
    folder_.Dir().Write("pictures/other.jpg", photo_);
    auto stract = std::make_unique<ui::TSkStract>(&form_, "struct_i.txt");
    // Actions the script does not handle are collected in actions_, and the click test reads them
    // there.
    stract->OnUnhandledAction = [this](core::RHelpAction& a) { actions_.push_back(a.Action); };
    stract->Build();
    form_.show();
    // The test waits until the form is shown, so geometry and scaling are checked after layout.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    return stract;
  }
  static ui::TSkImage* ImageOf(ui::TSkStract& stract) { return stract.GetImage("I"); }

  test::BookFolder folder_;
  test::TempDir data_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::string photo_;
  std::vector<std::string> actions_;
};

TEST_F(Image, ScalesToTheParentWithinItsLimitsAndCentres) {
  struct Case {
    const char* what;
    QSize box;
    const char* keys;
    QRect geometry;
    int resamples;
  };
  // The photo is 800 x 600. In a 400 x 1000 box the width gives 400 x 300, at y = (1000 - 300) / 2
  // = 350. In a 400 x 150 box the height governs: 150 / 300 halves it to 200 x 150, at x = 100.
  // With a 100 % cap in 900 x 1000 it stays 800 x 600 at (50, 200) and is not resampled. A 50 %
  // floor in a 200-wide box gives 400 x 300 at x = -100. Without scaling the 105-square control is
  // centred: (400 - 105) / 2 is 147 after truncation.
  const Case cases[] = {
      {"the width fits", {400, 1000}, "scale=1\n", {0, 350, 400, 300}, 1},
      {"then the height halves it again", {400, 150}, "scale=1\n", {100, 0, 200, 150}, 1},
      {"max 100 % keeps the stored picture",
       {900, 1000},
       "max_scale=100\nscale=1\n",
       {50, 200, 800, 600},
       0},
      {"min 50 % wider than the parent",
       {200, 1000},
       "min_scale=50\nscale=1\n",
       {-100, 350, 400, 300},
       1},
      {"no scaling: the control keeps its size", {400, 1000}, "", {147, 447, 105, 105}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto stract = Build(c.box, std::string(c.keys) + "load=pictures\\photo.jpg\n");
    ui::TSkImage* image = ImageOf(*stract);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), c.geometry);
    // When scaled, the shown copy has the control's size; otherwise it is the stored picture
    // itself.
    EXPECT_EQ(image->Shown().deviceIndependentSize().toSize(),
              c.resamples ? c.geometry.size() : QSize(800, 600));
    EXPECT_EQ(image->Resamples(), c.resamples);
    // Each case builds a new script, so every case reads exactly once.
    EXPECT_EQ(image->Reads(), 1);
    EXPECT_EQ(image->OrigWidth, 800);
    EXPECT_EQ(image->OrigHeight, 600);
  }
  // The keys are percentages: 400 becomes 4.0 and 25 becomes 0.25. No picture is loaded here.
  auto stract = Build({400, 400}, "max_scale=400\nmin_scale=25\n");
  EXPECT_DOUBLE_EQ(ImageOf(*stract)->MaxScale, 4.0);
  EXPECT_DOUBLE_EQ(ImageOf(*stract)->MinScale, 0.25);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Image, TheSameNameLoadsOnceAndAResizeKeepingTheSizeReadsNothing) {
  // Filling its panel, the image follows the panel's size.
  auto stract = Build({400, 1000}, "align=client\ncenter=1\nscale=1\nload=pictures\\photo.jpg\n");
  ui::TSkImage* image = ImageOf(*stract);
  QWidget* box = stract->GetControl("Box");
  EXPECT_EQ(image->Shown().deviceIndependentSize().toSize(), QSize(400, 300));
  EXPECT_EQ(image->geometry(), box->rect());
  // Loading the name already shown reads nothing.
  stract->RunAction("img_load*I*pictures\\photo.jpg");
  EXPECT_EQ(image->Reads(), 1);
  // Taller: the width still governs, the target stays 400 x 300.
  ui::SetBounds(box, QRect(box->pos(), QSize(400, 900)));
  // At 400 x 900 the width still gives 400 x 300, the same target, so no new resample happens.
  EXPECT_EQ(image->Reads(), 1);
  EXPECT_EQ(image->Resamples(), 1);
  // Narrower: scaled again from the stored picture, kept since it was read.
  ui::SetBounds(box, QRect(box->pos(), QSize(200, 900)));
  EXPECT_EQ(image->Reads(), 1);
  EXPECT_EQ(image->Resamples(), 2);
  EXPECT_EQ(image->Shown().deviceIndependentSize().toSize(), QSize(200, 150));
  // Wider again: from the stored picture, not from the smaller copy shown.
  ui::SetBounds(box, QRect(box->pos(), QSize(400, 900)));
  EXPECT_EQ(image->Shown().deviceIndependentSize().toSize(), QSize(400, 300));
  EXPECT_EQ(image->Resamples(), 3);
  // The bytes are the same but the name is new, so it is read again.
  stract->RunAction("img_load*I*pictures\\other.jpg");
  EXPECT_EQ(image->Reads(), 2);
  EXPECT_EQ(image->PictureName, "pictures\\other.jpg");
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Image, MaximisingScalesOnceAfterwardsAndTheClickRunsTheAction) {
  auto stract =
      Build({400, 1000}, "align=client\nscale=1\naction=shown*I\nload=pictures\\photo.jpg\n");
  ui::TSkImage* image = ImageOf(*stract);
  QWidget* box = stract->GetControl("Box");
  // While suspended, Scale reads false and resizes do not resample. Resuming scales once to the
  // current box: a width of 200 gives 200 / 800 of the picture, 200 x 150.
  image->SuspendScale();
  EXPECT_FALSE(image->Scale);
  ui::SetBounds(box, QRect(box->pos(), QSize(200, 900)));
  EXPECT_EQ(image->Resamples(), 1) << "no rescaling while suspended";
  image->ResumeScale();
  EXPECT_TRUE(image->Scale);
  EXPECT_EQ(image->Shown().deviceIndependentSize().toSize(), QSize(200, 150));
  // The script's "form_maxi" suspends and resumes every image around the change.
  stract->RunAction("form_maxi");
  EXPECT_TRUE(image->Scale);
  EXPECT_FALSE(image->Suspended);

  // The point (10, 10) lies inside the image. Its action "shown*I" is not handled by the script,
  // so it reaches actions_.
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(actions_, std::vector<std::string>{"shown*I"});
  // img_visible with 0 hides the image; without an argument it shows it again.
  stract->RunAction("img_visible*I*0");
  EXPECT_FALSE(image->isVisible());
  stract->RunAction("img_visible*I");
  EXPECT_TRUE(image->isVisible());
}

TEST_F(Image, SavingWritesTheStoredPictureAtQuality90) {
  auto stract = Build({400, 1000}, "scale=1\nload=pictures\\photo.jpg\n");
  const std::filesystem::path file = data_.path() / "saved.jpg";
  bool asked = false;
  // A zero-delay timer runs once the modal dialog's own event loop is processing events, so the
  // lambda finds the dialog open. The ASSERT inside returns only from the lambda. The dialog is
  // given "saved" without an extension, and the file expected is saved.jpg.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    asked = true;
    EXPECT_TRUE(dialog->selectedFiles().value(0).endsWith("photo.jpg"));
    dialog->selectFile(QString::fromStdString((data_.path() / "saved").string()));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  stract->RunAction("img_save_as*I");
  EXPECT_TRUE(asked);
  const std::string written = test::ReadFile(file);
  // The expected bytes are the decoded 800 x 600 stored picture encoded again at quality 90, not
  // the 400 x 300 copy shown.
  const QByteArray expected = platform::BitmapToJpeg(platform::DecodePicture(photo_, "x.jpg"), 90);
  EXPECT_EQ(written, expected.toStdString()) << "the stored 800 x 600 picture, quality 90";
  EXPECT_EQ(platform::DecodePicture(written, "x.jpg").size(), QSize(800, 600));
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Image, WallpaperTellsTheDesktopOrSaysWhereThePictureIs) {
  // Stand-ins for the desktops' programs: each writes its arguments to a log.
  test::TempDir bin;
  const std::filesystem::path log = bin.path() / "log";
  for (const char* program : {"gsettings", "xfconf-query", "plasma-apply-wallpaperimage"}) {
    const std::filesystem::path stub = bin.path() / program;
    bin.Write(program, "#!/bin/sh\necho \"${0##*/} $*\" >> '" + log.string() +
                           "'\n[ \"$2\" = xfce4-desktop ] && [ \"$3\" = -l ] && "
                           "echo /backdrop/screen0/monitor0/workspace0/last-image\nexit 0\n");
    // owner_all makes each stub executable.
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  }
  const QByteArray path = qgetenv("PATH");
  // PATH holds only the stub folder, so only the stubs can be found; it is restored after the last
  // case.
  qputenv("PATH", QByteArray::fromStdString(bin.path().string()));
  auto stract = Build({400, 1000}, "scale=1\nload=pictures\\photo.jpg\n");
  // The bitmap is expected under data_/remont, because XDG_DATA_HOME points at data_.
  const std::string bmp = (data_.path() / "remont" / "wallp.bmp").string();
  struct Case {
    const char* desktop;
    const char* first;  // the first command the desktop's way runs
  };
  for (const Case& c :
       {Case{"ubuntu:GNOME", "gsettings set org.gnome.desktop.background picture-uri file://"},
        Case{"X-Cinnamon", "gsettings set org.cinnamon.desktop.background picture-uri file://"},
        Case{"MATE", "gsettings set org.mate.background picture-filename /"},
        Case{"KDE", "plasma-apply-wallpaperimage /"},
        Case{"XFCE", "xfconf-query -c xfce4-desktop -l"}}) {
    SCOPED_TRACE(c.desktop);
    // The log is removed before each case, so it holds only this desktop's commands. rfind(first,
    // 0) == 0 means the log starts with the expected command.
    std::filesystem::remove(log);
    qputenv("XDG_CURRENT_DESKTOP", c.desktop);
    stract->RunAction("img_wallpaper*I");
    EXPECT_TRUE(sink_.messages.empty()) << sink_.messages.front();
    const std::string calls = test::ReadFile(log);
    EXPECT_EQ(calls.rfind(c.first, 0), 0u) << calls;
    EXPECT_NE(calls.find(bmp), std::string::npos) << calls;
  }
  // After the cases, the saved bitmap is the full 800 x 600 picture. The registry records its path
  // and a TileWallpaper of "0".
  EXPECT_EQ(platform::LoadPictureFile(platform::FromNativePath(bmp)).size(), QSize(800, 600));
  EXPECT_EQ(platform::TRegistry::ReadString("Control Panel\\Desktop", "Wallpaper"),
            platform::FromNativePath(bmp));
  EXPECT_EQ(platform::TRegistry::ReadString("Control Panel\\Desktop", "TileWallpaper"), "0");
  // A desktop without a way: the picture is saved all the same, and the reader is told where.
  qputenv("XDG_CURRENT_DESKTOP", "Unknown");
  stract->RunAction("img_wallpaper*I");
  // Exactly one message is expected, and it holds the bitmap's path.
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find(platform::FromNativePath(bmp)), std::string::npos);
  qputenv("PATH", path);
  qunsetenv("XDG_CURRENT_DESKTOP");
}

TEST_F(Image, PrintingShowsTheStoredPictureInThePreview) {
  auto stract = Build({400, 1000}, "scale=1\nload=pictures\\photo.jpg\n");
  // With the default printer overridden and the preview hook set, no real preview window opens;
  // the hook records the renderer's natural size instead. Both are reset before the checks, so
  // later tests do not see them.
  ui::OverrideDefaultPrinter("PDF");
  QSize shown;
  ui::PrintPreviewWindow = [&](QWidget*, ui::THtmlRenderer* viewer) {
    shown = viewer->NaturalSize();
  };
  stract->RunAction("img_print*I");
  ui::PrintPreviewWindow = nullptr;
  ui::OverrideDefaultPrinter(std::nullopt);
  // At least 800 x 600 shows that the stored picture is printed, not the 400 x 300 copy shown.
  EXPECT_GE(shown.width(), 800);
  EXPECT_GE(shown.height(), 600);
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
