/*
 * Tests the registry of skin style sheets. AddSkin registers each file once by its bare name,
 * whatever its folder or case, and keeps the sheet in a theme link owned by the given parent. A
 * missing file is reported once, and url() references are rewritten to point into the skin's
 * folder or made empty. The last test checks how a form takes a skin file and a skin object name.
 */
#include "ui/window/sk_skin.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

using namespace remont;
using remont::core::operator""_cp;

namespace {

class SkSkinTest : public ::testing::Test {
 protected:
  // Skins are loose files of the book: the book's folder is the test's folder.
  SkSkinTest() { core::SetProgramFolder(test::PlainFileAccess::BookPath(dir.path())); }
  // Writes the sheet under the temporary folder and returns that file's path as BookPath gives it,
  // the form AddSkin takes.
  std::string Skin(const std::string& relative, const std::string& sheet) {
    return test::PlainFileAccess::BookPath(dir.Write(relative, sheet));
  }
  test::TempDir dir;
  test::PlainFileAccess access;
  // Records what would be shown to the user, so tests can check which reports were made.
  test::RecordingSink messages;
};

TEST_F(SkSkinTest, EachFileNameIsRegisteredOnce) {
  const std::string blue = Skin("skins/Blue.qss", "QLabel { color: blue; }");
  const std::string otherBlue = Skin("other/blue.QSS", "QLabel { color: red; }");
  QObject owner;
  ui::TSkSkin skins(&owner);
  // An empty name registers nothing.
  EXPECT_FALSE(skins.AddSkin(""));
  EXPECT_TRUE(skins.AddSkin(blue));
  EXPECT_FALSE(skins.AddSkin(blue));
  EXPECT_FALSE(skins.AddSkin(otherBlue)) << "the folder does not count, nor the case";
  ASSERT_EQ(skins.Count(), 1);
  ui::TSkThemeLink* link = skins.FindSkin(otherBlue);
  ASSERT_NE(link, nullptr);
  // Looking up by the other path finds the first link, which keeps the path it was registered with
  // and the parent given to TSkSkin.
  EXPECT_EQ(link->ThemeFile(), blue);
  EXPECT_EQ(link->parent(), &owner);
  EXPECT_TRUE(link->StyleSheet().contains(QStringLiteral("blue")));
  // An unregistered name gives null instead of a link.
  EXPECT_EQ(skins.FindSkin("Z:\\nowhere\\green.qss"), nullptr);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SkSkinTest, AMissingFileIsReportedOnceAndLeavesAnEmptySheet) {
  const std::string missing = test::PlainFileAccess::BookPath(dir.path() / "gone.qss");
  QObject owner;
  ui::TSkSkin skins(&owner);
  // A missing file is still registered, so the second add is refused like any duplicate.
  EXPECT_TRUE(skins.AddSkin(missing));
  EXPECT_FALSE(skins.AddSkin(missing));
  ASSERT_EQ(messages.messages.size(), 1u);
  // The report is the message text, a CR LF, then the path as given.
  EXPECT_EQ(messages.messages[0], std::string("Не найден файл \r\n"_cp) + missing);
  EXPECT_TRUE(skins.FindSkin(missing)->StyleSheet().isEmpty());
}

TEST_F(SkSkinTest, SheetReferencesAreTakenFromTheSkinFolder) {
  dir.Write("skins/images/Arrow.png", "png");
  const std::string sheet = Skin("skins/s.qss",
                                 "A { image: url(images/arrow.png); }\n"
                                 "B { image: url( \"../skins/images/Arrow.png\" ); }\n"
                                 "C { image: url(:/remont/x.png); }\n"
                                 "D { image: url(/abs/y.png); }\n"
                                 "E { image: url(../../../../../etc/passwd); }\n"
                                 "F { image: url(file:///etc/passwd); }\n");
  QObject owner;
  ui::TSkSkin skins(&owner);
  skins.AddSkin(sheet);
  const QString text = skins.FindSkin(sheet)->StyleSheet();
  const QString arrow =
      QString::fromStdString((dir.path() / "skins" / "images" / "Arrow.png").string());
  // A and B both resolve to the real file, whose name differs in case from A's reference, and each
  // becomes a quoted absolute url.
  EXPECT_EQ(text.count(QStringLiteral("url(\"%1\")").arg(arrow)), 2) << text.toStdString();
  // Resource paths starting with :/ are left untouched.
  EXPECT_TRUE(text.contains(QStringLiteral("url(:/remont/x.png)")));
  // Everything else is a name inside the book's folder, or nothing at all.
  EXPECT_FALSE(text.contains(QStringLiteral("url(/abs/y.png)")));
  EXPECT_FALSE(text.contains(QStringLiteral("/etc/passwd"))) << text.toStdString();
  // Two of D, E and F end up as an empty quoted url.
  EXPECT_EQ(text.count(QStringLiteral("url(\"\")")), 2) << text.toStdString();
}

TEST_F(SkSkinTest, FormSkinChangesOnlyWithANewFile) {
  const std::string first = Skin("skins/first.qss", "QLabel[skin=\"Note\"] { color: #102030; }");
  const std::string second = Skin("skins/second.qss", "QLabel { color: #405060; }");
  ui::TSkForm form;
  ui::TSkSkin skins(&form);
  auto* label = new QLabel(QStringLiteral("text"), form.ClientArea());
  label->setProperty("skin", QStringLiteral("Note"));

  // The first apply sets the theme link, copies the sheet onto the form and stores the object name
  // in the skin property. This lets the label's skin="Note" selector match once the label is
  // polished.
  form.ApplyFormSkin(skins, first, "Main");
  ASSERT_NE(form.SkinForm().ThemeLink(), nullptr);
  EXPECT_EQ(form.SkinForm().ThemeLink()->ThemeFile(), first);
  EXPECT_EQ(form.styleSheet(), skins.FindSkin(first)->StyleSheet());
  EXPECT_EQ(form.property("skin").toString(), QStringLiteral("Main"));
  label->ensurePolished();
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x10, 0x20, 0x30));

  // An empty object name leaves the stored name as it was.
  form.ApplyFormSkin(skins, second, "");
  EXPECT_EQ(form.SkinForm().ThemeLink()->ThemeFile(), second);
  EXPECT_EQ(form.property("skin").toString(), QStringLiteral("Main"));

  // The first file is known to this script already: the window keeps its skin file.
  form.ApplyFormSkin(skins, first, "Other");
  EXPECT_EQ(form.SkinForm().ThemeLink()->ThemeFile(), second);
  // The file stays the same, but the object name still changes to the one just given.
  EXPECT_EQ(form.SkinForm().SkinObject(), "Other");
}

}  // namespace
