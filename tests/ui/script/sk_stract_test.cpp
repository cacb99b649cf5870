// Scripts built into real windows: placement, passes, form keys, panels, hot keys and errors.
#include "ui/script/sk_stract.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>

#include "book_folder.h"
#include "core/archive_reader.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "core/test_support.h"
#include "ui/controls/parent_panel.h"
#include "ui/controls/sk_panel.h"
#include "ui/layout/vcl_layout.h"
#include "ui/window/message_box.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"
#include "ui/window/sk_notebook.h"
#include "ui/window/sk_skin.h"
#include "ui/window/sk_splash.h"

using namespace remont;
using core::operator""_cp;

namespace {

// A book in a temporary folder, packed with the project's own writer; the program folder is
// that folder, so skins and splash pictures lie beside it as loose files.
class ScriptTest : public ::testing::Test {
 protected:
  // Packs name=text pairs (UTF-8 texts are stored as cp1251) and opens the archive.
  void Book(std::initializer_list<std::pair<std::string, std::string>> files) {
    // ASSERT_TRUE inside a void helper only returns from the helper, so a failed pack is recorded
    // as a failure but the calling test keeps running.
    ASSERT_TRUE(folder_.Pack(files));
  }
  // Any exception thrown by Build reaches the calling test; the tests that expect a throw
  // construct TSkStract themselves so they can wrap Build in EXPECT_THROW.
  std::unique_ptr<ui::TSkStract> Build(ui::TSkForm& form, const std::string& script) {
    auto stract = std::make_unique<ui::TSkStract>(&form, script);
    stract->Build();
    return stract;
  }
  std::string Name(QWidget* w) { return w ? w->objectName().toStdString() : "<none>"; }

  // folder_ is declared before dir_ and access_, so it is built before those references bind to
  // its folder and its file access; changing the member order would bind them to an unconstructed
  // object.
  test::BookFolder folder_;
  const test::TempDir& dir_ = folder_.Dir();
  core::TFileAccess& access_ = folder_.Access();
  // Collects every shown message and error title, so tests can compare exact texts and their order
  // instead of having dialogs open.
  test::RecordingSink sink_;
};

// Masters are matched case-insensitively against other sections and against the form. A section
// may name a container that is declared later, and a missing type key counts as an unknown empty
// type.
TEST_F(ScriptTest, PlacesObjectsDepthFirstAndReportsUnknownTypes) {
  Book({{"struct_a.txt",
         "[Main]\ntype=form\nwidth=600\nheight=400\n"
         "[D]\ntype=panel\nmaster=A\n"   // declared before its container
         "[A]\ntype=Panel\nwidth=300\n"  // type in any case
         "[B]\ntype=panel\nmaster=a\n"
         "[C]\ntype=parent_panel\nmaster=B\n"
         "[E]\ntype=panel\nmaster=MAIN\n"  // master equal to the form, any case
         "[N]\ntype=none\n"
         "[U]\ntype=treeview\n"
         "[X]\nleft=1\n"}});
  ui::TSkForm form;
  auto stract = Build(form, "struct_a.txt");

  std::vector<std::string> order;
  for (QWidget* w : stract->Controls().OfType("")) order.push_back(Name(w));
  // The placement is depth-first from the form, with children in declaration order. D is declared
  // first but only placed after its container A, and B, found through "a", brings its child C
  // before the form's other child E.
  EXPECT_EQ(order, (std::vector<std::string>{"A", "D", "B", "C", "E"}));
  QWidget* page = stract->Page();
  EXPECT_EQ(Name(stract->GetControl("d")->parentWidget()), "A");
  EXPECT_EQ(Name(stract->GetControl("C")->parentWidget()), "B");
  EXPECT_EQ(stract->GetControl("A")->parentWidget(), page);
  EXPECT_EQ(stract->GetControl("E")->parentWidget(), page);
  EXPECT_NE(qobject_cast<ui::TParentPanel*>(stract->GetControl("C")), nullptr);
  EXPECT_EQ(stract->GetControl("N"), nullptr);  // "none" makes nothing ...

  // Each message starts with the script name and a CRLF; the error title is the bare script name.
  const std::string prefix = "struct_a.txt\r\n";
  // The two unknown-type reports come in section order during the build. The third message comes
  // from the GetControl("N") lookup above, which shows that a missing control is reported at
  // lookup time.
  EXPECT_EQ(sink_.messages,
            (std::vector<std::string>{
                prefix + std::string("MakeObject. Объект U имеет неизвестный тип treeview"_cp),
                prefix + std::string("MakeObject. Объект X имеет неизвестный тип "_cp),
                prefix + std::string("GetControl. Не найден контрол: N"_cp)}));
  EXPECT_EQ(sink_.errorTitles.front(), "struct_a.txt");
  // A lookup of one type by the name of another type misses and reports.
  stract->ReportErrors = false;
  // C is a parent panel, so the panel lookup misses. With ReportErrors off the miss adds no fourth
  // message.
  EXPECT_EQ(stract->GetPanel("C"), nullptr);
  EXPECT_EQ(sink_.messages.size(), 3u);
}

// Q names a master that does not exist, and R names U, which is never made because its type is
// unknown. Both orphans are reported, while P, hung straight on the form, is still made.
TEST_F(ScriptTest, OrphansAndMissingFormAreReportedAndTheBuildEnds) {
  Book({{"struct_o.txt",
         "[f]\ntype=form\n[P]\ntype=panel\n[Q]\ntype=panel\nmaster=Nowhere\n"
         "[R]\ntype=panel\nmaster=U\n[U]\ntype=treeview\n"},
        {"struct_n.txt", "[P]\ntype=panel\n"}});
  ui::TSkForm form;
  auto stract = Build(form, "struct_o.txt");
  EXPECT_NE(stract->Controls().Find("P"), nullptr);
  ASSERT_EQ(sink_.messages.size(), 3u);
  EXPECT_NE(sink_.messages[1].find("Q"), std::string::npos);
  EXPECT_NE(sink_.messages[1].find("Nowhere"), std::string::npos);
  EXPECT_NE(sink_.messages[2].find("R"), std::string::npos);

  sink_.messages.clear();
  ui::TSkForm other;
  // A script without a type=form section makes no controls and reports just that one missing
  // section.
  auto noForm = Build(other, "struct_n.txt");
  EXPECT_EQ(noForm->Controls().OfType("").size(), 0u);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find("type=form"), std::string::npos);
}

// Both the missing file and the empty result are reported, and no notebook of pages is made.
TEST_F(ScriptTest, MissingScriptShowsTheNoDataMessage) {
  Book({{"other.txt", "x"}});
  ui::TSkForm form;
  auto stract = Build(form, "struct_none.txt");
  ASSERT_EQ(sink_.messages.size(), 2u);
  EXPECT_EQ(sink_.messages[0], std::string("Не найден файл \r\nstruct_none.txt"_cp));
  EXPECT_EQ(sink_.messages[1],
            std::string("Нету данных в struct_none.txt. Это безусловно End..."_cp));
  EXPECT_EQ(form.Pages(), nullptr);
  EXPECT_EQ(form.SkinForm().PaintingLocks(), 0);  // the window still paints
}

// The second build on the same form turns the window into a notebook with two pages. Each script
// keeps its page index, and Activate switches the notebook to it.
TEST_F(ScriptTest, TwoScriptsShareOneWindowOnTwoPages) {
  Book({{"struct_1.txt", "[one]\ntype=form\ncolor=#FF0000\n[P1]\ntype=panel\n"},
        {"struct_2.txt", "[two]\ntype=form\ncolor=000000\n[P2]\ntype=panel\n"}});
  ui::TSkForm form;
  auto first = Build(form, "struct_1.txt");
  auto second = Build(form, "struct_2.txt");
  ASSERT_NE(form.Pages(), nullptr);
  EXPECT_EQ(form.Pages()->PageCount(), 2);
  // The second page is named by its zero-based index: page 1 is "p1".
  EXPECT_EQ(second->Page()->objectName(), "p1");
  EXPECT_EQ(first->PageIndex(), 0);
  first->Activate();
  EXPECT_EQ(form.Pages()->PageIndex(), 0);
  second->Activate();
  EXPECT_EQ(form.Pages()->PageIndex(), 1);
  // Red for the first script's page; black counts as unset and leaves the colour as it was.
  EXPECT_EQ(first->Page()->palette().color(first->Page()->backgroundRole()), QColor(255, 0, 0));
  EXPECT_EQ(form.PageColor, 0u);  // the second script's black
  // Each script finds only its own controls.
  EXPECT_EQ(first->Controls().Find("P2"), nullptr);
  EXPECT_NE(second->Controls().Find("P2"), nullptr);
}

// Keys are applied in script order, so a later key can undo an earlier one, as dialog undoes size
// here.
TEST_F(ScriptTest, FormKeysDriveTheWindow) {
  Book({{"struct_k.txt",
         "[k]\ntype=form\ncaption=Окно\nleft=10\ntop=20\nwidth=500\nheight=300\nmin_width=200\n"
         "size=1\ndialog=1\nhide_caption=no\nesc_close=1\nmoving=1\neffect=fade\n"
         "but_help=help_me\naction=start_here\nsave_pos=1\nreg_dat=Software\\Test\n"
         "but_max=r1*m1\nbut_max=r2*m2\n"},
        {"struct_s.txt", "[s]\ntype=form\ndialog=true\nsize=true\n"}});
  ui::TSkForm form;
  std::vector<std::string> unhandled;
  // OnUnhandledAction is set before Build because the form's start action runs during the build;
  // the Build helper would give no chance to hook it in time.
  auto stract = std::make_unique<ui::TSkStract>(&form, "struct_k.txt");
  stract->OnUnhandledAction = [&](core::RHelpAction& a) { unhandled.push_back(a.Action); };
  stract->Build();
  EXPECT_EQ(form.windowTitle(), QString("Окно"));
  EXPECT_EQ(form.geometry(), QRect(10, 20, 500, 300));
  EXPECT_FALSE(form.SkinForm().Resizable());  // "dialog" came after "size"
  EXPECT_TRUE(form.Dialog());
  EXPECT_EQ(form.SkinForm().BorderStyle(), ui::TSkBorderStyle::None);  // not a Boolean: true
  EXPECT_TRUE(form.EscClose);
  EXPECT_TRUE(form.Moving);
  EXPECT_EQ(form.EffectKind, "fade");
  EXPECT_TRUE(form.HelpButton());
  EXPECT_EQ(form.HelpAction, "help_me");
  // but_max splits at "*" into a restore part and a maximize part, and each list gets a ";"
  // appended.
  EXPECT_EQ(form.RestoreButtons, "r1;");  // the first of two equal keys counts
  EXPECT_EQ(form.MaximizeButtons, "m1;");
  EXPECT_TRUE(stract->Settings().FSavePosition);
  EXPECT_EQ(stract->Settings().FRegistryKey, "Software\\Test");
  EXPECT_EQ(unhandled, std::vector<std::string>{"start_here"});  // the start action ran

  ui::TSkForm other;
  auto s = Build(other, "struct_s.txt");
  EXPECT_TRUE(other.SkinForm().Resizable());  // "size" came last
}

// A value that cannot convert throws out of Build, so the sections after it are never placed: Q
// does not exist.
TEST_F(ScriptTest, ConversionErrorEndsTheBuild) {
  Book({{"struct_e.txt", "[e]\ntype=form\n[P]\ntype=panel\nwidth=wide\n[Q]\ntype=panel\n"}});
  ui::TSkForm form;
  ui::TSkStract stract(&form, "struct_e.txt");
  EXPECT_THROW(stract.Build(), core::TConvertError);
  EXPECT_EQ(stract.Controls().Find("Q"), nullptr);

  // Where the program builds a script, the failure is shown and the program goes on.
  ui::TSkForm again;
  ui::TSkStract guarded(&again, "struct_e.txt");
  // RunGuarded catches the conversion error, reports it once and returns false; the message quotes
  // the bad value.
  EXPECT_FALSE(ui::RunGuarded([&] { guarded.Build(); }));
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find("wide"), std::string::npos);
}

TEST_F(ScriptTest, AFailedBuildClosesTheSplashAndTheWindowPaintsAgain) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  // The picture is written as a loose file in the program folder, beside the book, which is where
  // the splash key finds it.
  picture.save(QString::fromStdString((dir_.path() / "s.bmp").string()), "BMP");
  Book(
      {{"struct_f.txt", "[f]\ntype=form\nsplash=s.bmp*10*0*0*40*4\n[P]\ntype=panel\nheight=tall\n"},
       {"struct_bad.txt", "[f]\ntype=form\n[1st]\ntype=panel\n"},
       {"struct_dup.txt", "[f]\ntype=form\n[Same]\ntype=panel\n[same]\ntype=panel\n"}});
  ui::TSkForm form;
  ui::TSkStract stract(&form, "struct_f.txt");
  // The build fails after the splash opened, and the checks below expect everything to be
  // restored: splash closed, painting unlocked, the resize hook kept and no half-made child on the
  // page.
  EXPECT_THROW(stract.Build(), core::TConvertError);
  EXPECT_EQ(stract.Splash(), nullptr);
  EXPECT_EQ(form.SkinForm().PaintingLocks(), 0);
  EXPECT_EQ(stract.Page()->findChild<QWidget*>("P"), nullptr);  // no half-made panel is left
  EXPECT_TRUE(static_cast<bool>(form.OnResize));

  // Names the window cannot take end the build too: not an identifier, or taken already.
  for (const char* script : {"struct_bad.txt", "struct_dup.txt"}) {
    ui::TSkForm other;
    ui::TSkStract s(&other, script);
    EXPECT_THROW(s.Build(), std::runtime_error) << script;
  }
}

TEST_F(ScriptTest, TheScriptCopyLivesAsLongAsTheScriptObject) {
  Book({{"struct_c.txt", "[c]\ntype=form\n"}});
  ui::TSkForm form;
  std::string copy;
  {
    // The inner block ends the script object's life, so its copy must exist inside the block and
    // be gone right after.
    auto stract = Build(form, "struct_c.txt");
    copy = stract->ScriptCopyPath();
    EXPECT_TRUE(access_.FileExists(copy));
    EXPECT_EQ(core::ExtractFileName(copy).substr(0, 3), "BMA");
  }
  EXPECT_FALSE(access_.FileExists(copy));
}

// With moving=1 both the pages and each panel drag the window, so a press is handled by the
// topmost hooked widget.
TEST_F(ScriptTest, MovingHooksThePagesAndPanelsToTheWindowDrag) {
  Book({{"struct_m.txt",
         "[m]\ntype=form\nmoving=1\nwidth=400\nheight=300\n"
         "[P]\ntype=panel\nleft=1\ntop=1\nwidth=50\nheight=50\n"
         "[Q]\ntype=parent_panel\nleft=100\ntop=1\nwidth=50\nheight=50\n"},
        {"struct_still.txt", "[s]\ntype=form\n[P]\ntype=panel\nleft=1\n"}});
  ui::TSkForm form;
  auto stract = Build(form, "struct_m.txt");
  ASSERT_TRUE(static_cast<bool>(form.Pages()->OnMouseDown));
  // Presses on the panels drag the window themselves: they never reach the pages below.
  std::vector<QWidget*> reachedPages;
  // The test replaces the pages' drag handler with a recorder, so any press that reaches the pages
  // is counted.
  form.Pages()->OnMouseDown = [&](QWidget* sender, QMouseEvent*) {
    reachedPages.push_back(sender);
  };
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mousePress(stract->GetControl("P"), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(stract->GetControl("P"), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mousePress(stract->GetControl("Q"), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(stract->GetControl("Q"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(reachedPages.empty());
  // (300, 200) lies outside both panels (P spans 1 to 51, Q 100 to 150), so this press lands on
  // the page itself.
  QTest::mousePress(stract->Page(), Qt::LeftButton, {}, QPoint(300, 200));
  QTest::mouseRelease(stract->Page(), Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(reachedPages.size(), 1u);

  ui::TSkForm still;
  auto other = Build(still, "struct_still.txt");
  // Without moving, neither the pages nor the panels get a drag hook.
  EXPECT_FALSE(static_cast<bool>(still.Pages()->OnMouseDown));
  EXPECT_EQ(other->GetControl("P")->findChild<QObject*>("windowDrag"), nullptr);
}

// Destroying a script must unhook it from the shared form. Only the remaining script then answers
// keys, and after both are gone the form's action hook is empty.
TEST_F(ScriptTest, DestroyingOneScriptLeavesTheOtherServingTheWindow) {
  Book({{"struct_x1.txt", "[a]\ntype=form\n[k]\ntype=hot_key\nk=F5*one\n"},
        {"struct_x2.txt", "[b]\ntype=form\n[k]\ntype=hot_key\nk=F6*two\n"}});
  ui::TSkForm form;
  std::vector<std::string> actions;
  auto first = Build(form, "struct_x1.txt");
  auto second = Build(form, "struct_x2.txt");
  second->OnUnhandledAction = [&](core::RHelpAction& a) { actions.push_back(a.Action); };
  second->Activate();
  first.reset();
  QTest::keyClick(&form, Qt::Key_F6);
  EXPECT_EQ(actions, std::vector<std::string>{"two"});
  second.reset();
  QTest::keyClick(&form, Qt::Key_F6);  // nobody is hooked any more: nothing runs, nothing breaks
  EXPECT_FALSE(static_cast<bool>(form.OnAction));
}

// The picture file is named "Splash.BMP" while the script says "splash.bmp", so the test expects a
// case-insensitive file name. The splash fields are picture*step*left*top*width*height.
TEST_F(ScriptTest, SplashShowsAndAdvancesPerObject) {
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  picture.save(QString::fromStdString((dir_.path() / "Splash.BMP").string()), "BMP");
  Book({{"struct_p.txt",
         "[p]\ntype=form\nsplash=splash.bmp*40*5*60*100*8\nsplash_close_auto=0\n"
         "action=look\n[A]\ntype=panel\n[B]\ntype=panel\n[C]\ntype=panel\n"},
        {"struct_q.txt", "[q]\ntype=form\nsplash=splash.bmp\nsplash_close_auto=0\n"},
        {"struct_r.txt", "[r]\ntype=form\nsplash=splash.bmp*1*2*x*4\n"}});
  ui::TSkForm form;
  ui::TSkStract stract(&form, "struct_p.txt");
  int atStart = -1;
  // The start action runs during Build, so reading the bar inside the handler captures its value
  // after all three panels have advanced it.
  stract.OnUnhandledAction = [&](core::RHelpAction&) {
    atStart = stract.Splash()->Progress()->value();
  };
  stract.Build();
  // The bar appears with the form's splash key; then A, B, C at 40 each: 40, 80, and 120 is
  // past 100, which gives 40.
  EXPECT_EQ(atStart, 40);
  ASSERT_NE(stract.Splash(), nullptr);
  EXPECT_EQ(stract.Splash()->size(), QSize(120, 80));
  QProgressBar* bar = stract.Splash()->Progress();
  EXPECT_EQ(bar->geometry(), QRect(5, 60, 100, 8));
  EXPECT_EQ(bar->value(), 100);  // kept open: the bar is set to its maximum

  ui::TSkForm plain;
  auto pictureOnly = Build(plain, "struct_q.txt");
  ASSERT_NE(pictureOnly->Splash(), nullptr);
  EXPECT_EQ(pictureOnly->Splash()->Progress(), nullptr);

  ui::TSkForm third;
  auto closed = Build(third, "struct_r.txt");  // a bad progress field ends the reading quietly
  EXPECT_EQ(closed->Splash(), nullptr);        // closed at the end of the build
  EXPECT_TRUE(sink_.messages.empty());
}

// The form is never shown, so the page is resized and OnResize is called by hand to run the layout
// pass.
TEST_F(ScriptTest, PanelsCentreToggleAndFollowPercentages) {
  Book({{"struct_pp.txt",
         "[w]\ntype=form\n"
         "[half]\ntype=parent_panel\nwidth=50%\nheight=40\n"
         "[centre]\ntype=panel\nwidth=100\nheight=60\nanchor=* * * *\n"
         "[hidden]\ntype=panel\nleft=7\ntop=9\nwidth=20\nheight=20\nvisible_ex=1\n"}});
  ui::TSkForm form;
  auto stract = Build(form, "struct_pp.txt");
  stract->Activate();
  QWidget* page = stract->Page();
  page->resize(750, 400);
  form.OnResize(750, 400);
  auto* half = stract->GetParentPanel("half");
  // 750 / 100 is 7 in integer division, and 7 * 50 = 350, not 375.
  EXPECT_EQ(half->width(), 350);  // (750 div 100) * 50
  auto* centre = stract->GetPanel("centre");
  EXPECT_TRUE(centre->CenterHorz);
  // Anchor "* * * *" centres the panel in the page: (750 - 100) / 2 = 325 and (400 - 60) / 2 =
  // 170.
  EXPECT_EQ(centre->geometry().topLeft(), QPoint(325, 170));
  auto* hidden = stract->GetPanel("hidden");
  // visible_ex starts the panel hidden. ToggleVisible then shows it at its scripted position, even
  // after the move to (100, 100).
  EXPECT_FALSE(hidden->isVisibleTo(page));
  hidden->move(100, 100);
  hidden->ToggleVisible();
  EXPECT_TRUE(hidden->isVisibleTo(page));
  EXPECT_EQ(hidden->pos(), QPoint(7, 9));
}

// Each hot_key entry is name=key*action, and only the keys of the active script's page fire. Two
// spellings of one key, "Ctrl+F" and "^F", can each belong to a different script.
TEST_F(ScriptTest, HotKeysAreScopedToTheirScriptsPage) {
  Book({{"struct_h1.txt", "[a]\ntype=form\n[k]\ntype=hot_key\nfind=Ctrl+F*first\nf2=F2*menu\n"},
        {"struct_h2.txt", "[b]\ntype=form\n[k]\ntype=hot_key\nfind=^F*second\nf3=F3*page\n"}});
  ui::TSkForm form;
  std::vector<std::string> actions;
  auto first = Build(form, "struct_h1.txt");
  auto second = Build(form, "struct_h2.txt");
  for (auto* s : {first.get(), second.get()})
    s->OnUnhandledAction = [&](core::RHelpAction& a) { actions.push_back(a.Action); };
  auto press = [&](int key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(&form, static_cast<Qt::Key>(key), mods);
  };
  second->Activate();
  press(Qt::Key_F, Qt::ControlModifier);  // "^F" is "Ctrl+F": the page's own entry fits
  // F2 belongs to the first script, whose page is not active, so it runs nothing.
  press(Qt::Key_F2, Qt::NoModifier);      // the first script's key: other page
  press(Qt::Key_F3, Qt::NoModifier);
  first->Activate();
  press(Qt::Key_F, Qt::ControlModifier);
  press(Qt::Key_F2, Qt::NoModifier);
  // The expected list has no entry for the F2 press made while the second page was active.
  EXPECT_EQ(actions, (std::vector<std::string>{"second", "page", "first", "menu"}));
}

// Two form sections in one script both name the same skin file, with different separators and
// case. The file is registered once, and the later section's object name wins.
TEST_F(ScriptTest, SkinFileIsRegisteredOncePerScript) {
  dir_.Write("skins/a.qss", "[skin=\"X\"] { background: red; }");
  Book({{"struct_sk.txt",
         "[f1]\ntype=form\nskin=skins\\a.qss*X\n[f2]\ntype=form\nskin=SKINS/A.QSS*Y\n"}});
  ui::TSkForm form;
  auto stract = Build(form, "struct_sk.txt");
  EXPECT_EQ(stract->Skins().Count(), 1);
  EXPECT_EQ(form.property("skin").toString(), "Y");  // only the object name changed
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
