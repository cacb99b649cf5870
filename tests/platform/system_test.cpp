// The operating-system routines: temporary copies, settings, wallpaper values, pictures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <filesystem>

#include "book_folder.h"
#include "core/archive_reader.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "platform/native_path.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "platform/system_folders.h"
#include "platform/temp_copy.h"
#include "platform/wallpaper.h"

using namespace remont;
using core::operator""_cp;

namespace {

// Each test gets its own settings folder inside the temporary book folder, and a PATH where no
// program can be found; the destructor puts both variables back.
class SystemTest : public ::testing::Test {
 protected:
  SystemTest() {
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    oldPath_ = qgetenv("PATH");
    qputenv("XDG_CONFIG_HOME", (dir_.path() / "config").string().c_str());
    qputenv("PATH", "/nonexistent");  // no desktop to tell about the wallpaper
  }
  ~SystemTest() override {
    qputenv("XDG_CONFIG_HOME", oldConfig_);
    qputenv("PATH", oldPath_);
  }
  // Encodes the image into an in-memory buffer in the given format and returns the bytes, so a
  // picture file can be written with dir_.Write.
  static std::string Encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
  }

  test::BookFolder folder_;
  // A reference into folder_'s folder: it must stay declared after folder_, since members are
  // initialised in the order they are declared.
  const test::TempDir& dir_ = folder_.Dir();
  QByteArray oldConfig_, oldPath_;
  // Records the messages the code under test shows; the tests count them.
  test::RecordingSink sink_;
};

TEST_F(SystemTest, ScriptCopiesAreTemporaryFilesNamedBma) {
  ASSERT_TRUE(folder_.Pack({{"struct_x.txt", "[x]\ntype=form\n"}}));
  // The copy is a temporary file whose name starts with "BMA" and which holds the entry's bytes
  // unchanged; the caller removes it with DeleteBookFile.
  std::string copy = platform::ExtractToTempFile("struct_x.txt");
  EXPECT_EQ(core::ExtractFileName(copy).substr(0, 3), "BMA");
  EXPECT_EQ(core::ExtractFilePath(copy), platform::TempFolder());
  std::string bytes;
  ASSERT_TRUE(core::ReadWholeFile(copy, bytes));
  EXPECT_EQ(bytes, "[x]\ntype=form\n");
  EXPECT_TRUE(platform::DeleteBookFile(copy));

  // A missing entry still yields a copy, an empty file, and exactly one message.
  std::string missing = platform::ExtractToTempFile("none.txt");  // empty copy after the message
  ASSERT_TRUE(core::ReadWholeFile(missing, bytes));
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(sink_.messages.size(), 1u);
  platform::DeleteBookFile(missing);
}

TEST_F(SystemTest, SettingsAndWallpaperValuesPersist) {
  using platform::TRegistry;
  // The value is cp1251 bytes and comes back byte for byte.
  TRegistry::WriteString("Software\\Remont\\Demo", "favorite_0", "Глава 1=a.htm"_cp.data());
  EXPECT_EQ(TRegistry::ReadString("Software\\Remont\\Demo", "favorite_0"),
            std::string("Глава 1=a.htm"_cp));
  EXPECT_EQ(TRegistry::ReadString("Software\\Remont\\Demo", "none", "x"), "x");
  EXPECT_TRUE(std::filesystem::exists(TRegistry::FilePath()));

  // Tiling set to true is stored as TileWallpaper "1", next to the path under Control
  // Panel\Desktop.
  platform::SetWallpaper("Z:\\tmp\\wallp.bmp", true);
  EXPECT_EQ(TRegistry::ReadString("Control Panel\\Desktop", "Wallpaper"), "Z:\\tmp\\wallp.bmp");
  EXPECT_EQ(TRegistry::ReadString("Control Panel\\Desktop", "TileWallpaper"), "1");

  // A damaged settings file reads as empty instead of failing.
  dir_.Write("config/remont/registry.ini", std::string("\x00\xFF[[[=\n", 6));
  // After the settings file is overwritten with garbage, a read returns the default given.
  EXPECT_EQ(TRegistry::ReadString("Software\\Remont\\Demo", "favorite_0", "gone"), "gone");
}

// Names are found in the book folder whatever their case, so "PIC.JPG" loads pic.jpg.
TEST_F(SystemTest, PicturesLoadByTheirBytesAndConvertToJpeg) {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  dir_.Write("pic.bmp", Encode(image, "BMP"));
  dir_.Write("pic.jpg", Encode(image, "JPEG"));
  dir_.Write("jpeg_named.bmp", Encode(image, "JPEG"));  // the bytes tell the format, not the name
  dir_.Write("damaged.jpg", "\xFF\xD8 not really a picture");
  EXPECT_EQ(platform::LoadBitmap("pic.bmp").size(), QSize(8, 6));
  EXPECT_EQ(platform::LoadBitmap("PIC.JPG").size(), QSize(8, 6));
  EXPECT_EQ(platform::LoadBitmap("jpeg_named.bmp").size(), QSize(8, 6));
  EXPECT_TRUE(platform::LoadBitmap("damaged.jpg").isNull());
  EXPECT_EQ(platform::LoadPictureFile(platform::FromNativePath(dir_.path().string()) + "\\pic.bmp")
                .size(),
            QSize(8, 6));
  // Neither the damaged picture nor the loads before it showed a message; only the missing file
  // adds one.
  EXPECT_TRUE(sink_.messages.empty());
  EXPECT_TRUE(platform::LoadBitmap("missing.bmp").isNull());
  EXPECT_EQ(sink_.messages.size(), 1u);

  QByteArray jpeg = platform::BitmapToJpeg(image, 80);
  // JPEG output starts with the bytes FF D8, and a null image gives an empty array.
  EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
  EXPECT_TRUE(platform::BitmapToJpeg(QImage(), 80).isEmpty());
  const std::string temp = platform::TempFileName(platform::TempFolder(), "BMA");
  EXPECT_FALSE(temp.empty());
  platform::DeleteBookFile(temp);  // a test leaves no temporary file behind
  // The name comes back with the case the file has on disk.
  EXPECT_EQ(platform::LongPathName(platform::FromNativePath(dir_.path().string()) + "\\PIC.BMP"),
            platform::FromNativePath(dir_.path().string()) + "\\pic.bmp");
}

}  // namespace

namespace {

TEST(StaleTempCopies, OnlyOldScriptCopiesGo) {
  test::TempDir dir;
  // isNull tells an unset TMPDIR from an empty one, so the restore below can unset it again; it is
  // restored before the checks.
  const QByteArray tmp = qEnvironmentVariableIsSet("TMPDIR") ? qgetenv("TMPDIR") : QByteArray();
  qputenv("TMPDIR", QByteArray::fromStdString(dir.path().string()));
  // Files dated an hour back count as old for the limit of 60 passed below.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* name : {"BMAabc123.tmp", "BMAold999.tmp", "BMAshort.tmp", "other123.tmp"}) {
    dir.Write(name, "[x]\n");
    std::filesystem::last_write_time(dir.path() / name, old);
  }
  dir.Write("BMAnew456.tmp", "[x]\n");  // being written just now by some copy
  // Of the four old files, only the two with "BMA" and six characters before ".tmp" go;
  // BMAshort.tmp, with five, and other123.tmp stay.
  EXPECT_EQ(platform::RemoveStaleTempCopies(60), 2);
  if (tmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmp);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "BMAabc123.tmp"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "BMAold999.tmp"));
  for (const char* kept : {"BMAshort.tmp", "other123.tmp", "BMAnew456.tmp"})
    EXPECT_TRUE(std::filesystem::exists(dir.path() / kept)) << kept;
}

}  // namespace
