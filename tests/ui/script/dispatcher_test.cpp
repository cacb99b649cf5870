// The dispatcher on small scripts built into real windows: commands run in order, the first
// unknown one goes with the rest of the string to the window's owner, and the window's and the
// controls' commands act on what the reader sees.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "book_folder.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/sk_command.h"
#include "core/test_support.h"
#include "ui/controls/sk_button.h"
#include "ui/controls/sk_check_box.h"
#include "ui/controls/sk_combo_box.h"
#include "ui/controls/sk_panel.h"
#include "ui/controls/sk_speed_button.h"
#include "ui/script/sk_stract.h"
#include "ui/views/html_viewer.h"
#include "ui/views/sk_html.h"
#include "ui/window/frm_form.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"

using namespace remont;
using core::operator""_cp;

namespace {

// The files every test's book holds beside the script under test.
const char* const kItems = "Двигатель;engine.htm\nТормоза;brakes.htm\n";
const char* const kMore = "Кузов;body.htm\nСалон;inside.htm\nЭлектрика;power.htm\n";
const char* const kOtherScript =
    "[X]\ntype=form\nwidth=300\nheight=200\n[XPanel]\ntype=panel\n"
    "[XButton]\ntype=button\naction=form_close*2\n";

class Dispatcher : public ::testing::Test {
 protected:
  // Packs the script (after a form section) and builds it into form; the records handed to
  // the owner are kept.
  std::unique_ptr<ui::TSkStract> Build(ui::TSkForm& form, const std::string& sections) {
    EXPECT_TRUE(
        folder_.Pack({{"struct_d.txt", "[Main]\ntype=form\nwidth=500\nheight=400\n" + sections},
                      {"items.txt", kItems},
                      {"page.htm", "<p>Снятие двигателя</p>"},
                      {"more.txt", kMore},
                      {"struct_x.txt", kOtherScript}}));
    auto stract = std::make_unique<ui::TSkStract>(&form, "struct_d.txt");
    stract->OnUnhandledAction = [this](core::RHelpAction& a) { forwarded_.push_back(a); };
    stract->Build();
    return stract;
  }
  std::unique_ptr<ui::TSkStract> Build(const std::string& sections) {
    return Build(form_, sections);
  }
  void Show() {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  }
  std::vector<std::string> Forwarded() const {
    std::vector<std::string> actions;
    for (const core::RHelpAction& a : forwarded_) actions.push_back(a.Action);
    return actions;
  }
  static std::string Miss(const std::string& name) {
    return "struct_d.txt\r\n" + std::string("GetComponent. Не найден контрол: "_cp) + name;
  }

  test::BookFolder folder_;
  test::RecordingSink sink_;
  ui::TSkForm form_;
  std::vector<core::RHelpAction> forwarded_;
};

TEST_F(Dispatcher, CommandsOfOneStringRunInOrderEachSeeingTheOnesBefore) {
  auto stract = Build("[P]\ntype=panel\n");
  stract->RunAction("test*1*a//panel_show_or_hide*P//test*2*b//visible*P//test*3*c");
  EXPECT_EQ(sink_.messages, (std::vector<std::string>{"1*a", "2*b", "3*c"}));
  EXPECT_FALSE(stract->GetControl("P")->isHidden());  // hidden by the second, shown by the fourth
  EXPECT_TRUE(forwarded_.empty());
}

TEST_F(Dispatcher, TheFirstUnknownCommandGoesWithTheRestToTheOwner) {
  auto stract = Build("[P]\ntype=panel\n[Q]\ntype=panel\n");
  core::RHelpAction record{"visible*P*0//Go_Find*x**Y//visible*Q*0//nil", 25, 300, 400};
  stract->ExecuteAction(record);
  ASSERT_EQ(forwarded_.size(), 1u);
  // Rebuilt: the name lower-cased, the empty argument gone; the rest as it was written.
  EXPECT_EQ(forwarded_[0].Action, "go_find*x*Y//visible*Q*0//nil");
  EXPECT_EQ(forwarded_[0].Height, 25);
  EXPECT_EQ(forwarded_[0].X, 300);
  EXPECT_EQ(forwarded_[0].Y, 400);
  EXPECT_TRUE(stract->GetControl("P")->isHidden());
  EXPECT_FALSE(stract->GetControl("Q")->isHidden());  // it belongs to the owner now

  // The last command goes alone.
  forwarded_.clear();
  stract->RunAction("visible*P//go_find");
  EXPECT_EQ(Forwarded(), std::vector<std::string>{"go_find"});
  EXPECT_EQ(forwarded_[0].Height, 0);

  // Without an owner's handler an unknown command is skipped and the next one runs.
  stract->OnUnhandledAction = nullptr;
  stract->RunAction("visible*P*0//go_find*x//visible*Q*0//other//test*a*b");
  EXPECT_TRUE(stract->GetControl("P")->isHidden());
  EXPECT_TRUE(stract->GetControl("Q")->isHidden());
  EXPECT_EQ(sink_.messages, std::vector<std::string>{"a*b"});
}

TEST_F(Dispatcher, NilInAnyCaseDoesNothingAndIsNotForwarded) {
  auto stract = Build("");
  stract->RunAction("NIL//nil*x*y//Nil//test*a*b");
  EXPECT_TRUE(forwarded_.empty());
  EXPECT_EQ(sink_.messages, std::vector<std::string>{"a*b"});
}

TEST_F(Dispatcher, ACyrillicLetterInANameIsNotItsLatinTwin) {
  auto stract = Build("");
  // The Cyrillic spelling (its capital lower-cased too) is the tree's command, which looks its
  // target up; the Latin twin is no command here and reaches the owner.
  stract->RunAction(std::string("tree_сollapse*T"_cp));
  stract->RunAction("tree_collapse*T");
  stract->RunAction(std::string("TREE_СOLLAPSE*T"_cp));
  const std::string cyrillic("tree_сollapse*T"_cp);
  ASSERT_EQ(cyrillic[5], '\xF1');
  EXPECT_EQ(Forwarded(), (std::vector<std::string>{"tree_collapse*T"}));
  const std::string missing =
      "struct_d.txt\r\n" + std::string("GetComponent. Не найден контрол: T"_cp);
  EXPECT_EQ(sink_.messages, (std::vector<std::string>{missing, missing}));
}

TEST_F(Dispatcher, FormCloseWithANumberEndsTheModalShowWithIt) {
  auto stract = Build("");
  QTimer::singleShot(0, &form_, [&] { stract->RunAction("form_close*1"); });
  QTimer::singleShot(10000, &form_, [&] { form_.close(); });  // keeps a failure from hanging
  EXPECT_EQ(form_.ShowModal(), 1);
  EXPECT_FALSE(form_.isVisible());
}

TEST_F(Dispatcher, AConversionErrorEndsTheString) {
  auto stract = Build("");
  Show();
  EXPECT_THROW(stract->RunAction("test*a*b//form_close*x//test*c*d//go"), core::TConvertError);
  EXPECT_EQ(sink_.messages, std::vector<std::string>{"a*b"});
  EXPECT_TRUE(forwarded_.empty());
  EXPECT_TRUE(form_.isVisible());  // the window stays open
}

TEST_F(Dispatcher, ACheckBoxShowsAndHidesAPanelThroughItsMark) {
  auto stract = Build(
      "[Panel]\ntype=panel\nvisible=0\ntop=100\n"
      "[Box]\ntype=check_box\naction=visible*Panel*insert\n");
  Show();
  QWidget* panel = stract->GetControl("Panel");
  auto* box = qobject_cast<ui::TSkCheckBox*>(stract->GetControl("Box"));
  ASSERT_TRUE(panel && box);
  ASSERT_FALSE(panel->isVisible());
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(panel->isVisible());
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(forwarded_.empty());
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(Dispatcher, ClickButRunsTheOtherButtonsActionInsideTheCurrentOne) {
  auto stract = Build(
      "[Other]\ntype=button\nleft=200\ntop=150\nheight=30\naction=probe*o\n"
      "[First]\ntype=button\naction=click_but*Other//probe*f\n"
      "[Speed]\ntype=sp_button\ntop=50\naction=probe*s\n");
  Show();
  auto* other = stract->GetButton("Other");
  auto* first = stract->GetButton("First");
  ASSERT_TRUE(other && first);
  QTest::mouseClick(first, Qt::LeftButton);
  // Other's action runs inside First's, with Other's own numbers; the owner gets First's rest
  // afterwards, with First's numbers.
  ASSERT_EQ(Forwarded(), (std::vector<std::string>{"probe*o", "probe*f"}));
  const QPoint otherOrigin = other->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(forwarded_[0].Height, 30);
  EXPECT_EQ(QPoint(forwarded_[0].X, forwarded_[0].Y), otherOrigin);
  EXPECT_EQ(forwarded_[1].Height, first->height());
  EXPECT_EQ(QPoint(forwarded_[1].X, forwarded_[1].Y), first->mapToGlobal(QPoint(0, 0)));

  // A name that is no button is reported, nothing is clicked, and the string goes on.
  forwarded_.clear();
  stract->RunAction("click_but*Missing//click_but*Speed//click_spbut*Other//test*a*b");
  EXPECT_EQ(sink_.messages,
            (std::vector<std::string>{Miss("Missing"), Miss("Speed"), Miss("Other"), "a*b"}));
  EXPECT_TRUE(forwarded_.empty());
  stract->RunAction("click_spbut*SPEED");
  EXPECT_EQ(Forwarded(), std::vector<std::string>{"probe*s"});
}

TEST_F(Dispatcher, ControlCommands) {
  const std::string script =
      "[P]\ntype=panel\nleft=10\ntop=20\n[H]\ntype=panel\nvisible=0\n"
      "[B]\ntype=button\n"
      "[S]\ntype=sp_button\ngroup=1\n[S2]\ntype=sp_button\ngroup=1\n[N]\ntype=sp_button\n"
      "[C]\ntype=combo_box\nload=items.txt\naction=chosen*insert\n"
      "[Sp]\ntype=split\nalign=left\n[Page]\ntype=html\nalign=client\n";
  struct TCase {
    std::string action;
    std::function<void(ui::TSkStract&)> check;
    std::vector<std::string> messages = {};
  };
  auto hidden = [](const char* name) {
    return [name](ui::TSkStract& s) { EXPECT_TRUE(s.GetControl(name)->isHidden()) << name; };
  };
  auto shown = [](const char* name) {
    return [name](ui::TSkStract& s) { EXPECT_FALSE(s.GetControl(name)->isHidden()) << name; };
  };
  auto down = [](const char* name, bool isDown, bool downState) {
    return [=](ui::TSkStract& s) {
      EXPECT_EQ(s.GetSpeedButton(name)->Down(), isDown) << name;
      EXPECT_EQ(s.GetSpeedButton(name)->DownState, downState) << name;
    };
  };
  const TCase cases[] = {
      {"visible*P*0", hidden("P")},
      {"VISIBLE*p*False", hidden("P")},
      {"visible*H", shown("H")},  // the value defaults to true
      {"visible*H*maybe", shown("H")},
      {"visible*B*0", hidden("B")},  // any kind of control
      {"visible*Ghost*0",
       {},
       {"struct_d.txt\r\n" + std::string("GetControl. Не найден контрол: Ghost"_cp)}},
      {"enabled*B*0", [](ui::TSkStract& s) { EXPECT_FALSE(s.GetControl("B")->isEnabled()); }},
      {"enabled*B*0//enabled*B",
       [](ui::TSkStract& s) { EXPECT_TRUE(s.GetControl("B")->isEnabled()); }},
      {"panel_show_or_hide*P", hidden("P")},
      {"panel_show_or_hide*H", shown("H")},
      {"panel_show_or_hide*P//visible*P*1//panel_show_or_hide*P", hidden("P")},
      {"panel_show_or_hide*P//panel_show_or_hide*P",
       [](ui::TSkStract& s) {
         EXPECT_FALSE(s.GetControl("P")->isHidden());
         EXPECT_EQ(s.GetControl("P")->pos(), QPoint(10, 20));  // back where it was
       }},
      {"panel_show_or_hide*B", shown("B"), {Miss("B")}},  // a button is no panel
      {"split_show_or_hide*Sp", hidden("Sp")},
      {"split_show_or_hide*Sp//split_show_or_hide*Sp", shown("Sp")},
      {"split_show_or_hide*P", shown("P"), {Miss("P")}},  // a panel is no splitter
      {"form_maxi",
       [](ui::TSkStract& s) {
         EXPECT_EQ(s.Window()->SkinForm().WindowState(), ui::TSkWindowState::kwsMaximized);
       }},
      {"form_maxi//form_maxi",
       [](ui::TSkStract& s) {
         EXPECT_EQ(s.Window()->SkinForm().WindowState(), ui::TSkWindowState::kwsNormal);
       }},
      {"help_id*engine.htm", [](ui::TSkStract& s) { EXPECT_EQ(s.FHelpTopic, "engine.htm"); }},
      {"html_load*Page*page.htm//html_sel_all*Page",
       [](ui::TSkStract& s) {
         const QTextCursor cursor = ui::THtmlViewer::Of(s.GetHtml("Page")->Viewer())->textCursor();
         EXPECT_EQ(cursor.selectedText(), QString::fromUtf8("Снятие двигателя"));
       }},
      {"spbutton_down*S", down("S", true, true)},
      {"spbutton_down*S//spbutton_down*S2",
       [=](ui::TSkStract& s) {
         down("S2", true, true)(s);
         EXPECT_FALSE(s.GetSpeedButton("S")->Down());  // one of a group at a time
       }},
      {"spbutton_down*S//spbutton_down*S*0", down("S", false, false)},
      {"spbutton_down*N", down("N", false, false)},  // without a group it cannot stay down
      {"spbutton_down*B", {}, {Miss("B")}},
      {"sbutton_down*S", down("S", true, true)},
      {"sbutton_down*S//sbutton_down*S", down("S", false, false)},
      {"sbutton_down*N", down("N", false, true)},
      {"spbutton_down*S//sbutton_down*S", down("S", false, false)},
      {"combo_load*C*more.txt",
       [](ui::TSkStract& s) {
         ui::TSkComboBox* box = s.GetComboBox("C");
         EXPECT_EQ(box->count(), 3);
         EXPECT_EQ(box->currentIndex(), 0);
         EXPECT_EQ(box->ChosenValue(), "body.htm");
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.action);
    sink_.messages.clear();
    forwarded_.clear();
    ui::TSkForm form;
    auto stract = Build(form, script);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    stract->RunAction(c.action);
    if (c.check) c.check(*stract);
    EXPECT_EQ(sink_.messages, c.messages);
    EXPECT_EQ(Forwarded(), std::vector<std::string>{});  // choosing in code raises no action
  }
}

TEST_F(Dispatcher, ComboLoadOfAMissingFileLeavesTheBoxEmpty) {
  auto stract = Build("[C]\ntype=combo_box\nload=items.txt\naction=chosen*insert\n");
  stract->RunAction("combo_load*C*missing.txt");
  ui::TSkComboBox* box = stract->GetComboBox("C");
  EXPECT_EQ(box->count(), 0);
  EXPECT_EQ(box->currentIndex(), -1);
  ASSERT_EQ(sink_.messages.size(), 1u);  // the archive's message
  EXPECT_NE(sink_.messages[0].find("missing.txt"), std::string::npos) << sink_.messages[0];
  EXPECT_TRUE(forwarded_.empty());
}

TEST_F(Dispatcher, TestShowsTheTargetAndTheValueAsAPlainMessage) {
  auto stract = Build("");
  stract->RunAction(std::string("test*a*b//test*a//test//TEST*Двигатель*x*y"_cp));
  EXPECT_EQ(sink_.messages,
            (std::vector<std::string>{"a*b", "a*", "*", std::string("Двигатель*x"_cp)}));
  EXPECT_TRUE(sink_.errorTitles.empty());
}

TEST_F(Dispatcher, AFileArgumentIsAskedForBeforeTheCommandRuns) {
  std::vector<std::string> filters;
  std::string answer = "Z:\\books\\chosen.txt";
  const core::TOpenFileDialog previous = core::SetOpenFileDialog([&](const std::string& filter) {
    filters.push_back(filter);
    return answer;
  });
  auto stract = Build("");
  stract->RunAction("test*open_file(.TXT)*b");
  answer.clear();  // the reader cancels
  stract->RunAction("test*a*Open_File(.htm)");
  core::SetOpenFileDialog(previous);
  EXPECT_EQ(filters, (std::vector<std::string>{"*.txt", "*.htm"}));
  EXPECT_EQ(sink_.messages, (std::vector<std::string>{"Z:\\books\\chosen.txt*b", "a*"}));
}

// Points the temporary folder (TMPDIR) at folder while it lives.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::filesystem::path& folder)
      : had_(qEnvironmentVariableIsSet("TMPDIR")), saved_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QByteArray::fromStdString(folder.string()));
  }
  ~TemporaryFolder() {
    if (had_)
      qputenv("TMPDIR", saved_);
    else
      qunsetenv("TMPDIR");
  }

 private:
  bool had_;
  QByteArray saved_;
};

// The names of the script copies ("BMA*") in folder.
std::vector<std::string> ScriptCopies(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind("BMA", 0) == 0)
      names.push_back(entry.path().filename().string());
  return names;
}

TEST_F(Dispatcher, FormShowOpensTheScriptInAModalWindowAndDropsItAfterwards) {
  // The scripts' copies go to a folder of this test, to see which of them are left.
  test::TempDir temp;
  TemporaryFolder redirect(temp.path());
  auto stract = Build("[B]\ntype=button\n");
  Show();
  ASSERT_EQ(ScriptCopies(temp.path()).size(), 1u);

  QPointer<QWidget> shown;
  QPointer<QWidget> shownPanel;
  bool builtFromScript = false;
  QWidget* shownParent = nullptr;
  std::size_t copiesWhileShown = 0;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == &form_) return;
    poll.stop();
    shown = modal;
    shownParent = modal->parentWidget();
    shownPanel = modal->findChild<QWidget*>("XPanel");
    builtFromScript = !shownPanel.isNull();
    copiesWhileShown = ScriptCopies(temp.path()).size();
    // The new window's own script closes it.
    auto* window = qobject_cast<ui::TSkForm*>(modal);
    ASSERT_TRUE(window && window->OnAction);
    core::RHelpAction close{"form_close*2"};
    window->OnAction(close);
  });
  poll.start();
  QTimer::singleShot(10000, &form_, [] {  // keeps a failure from hanging
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  stract->RunAction("form_show*struct_x.txt//test*after*show");

  ASSERT_FALSE(poll.isActive()) << "no modal window came up";
  EXPECT_EQ(shownParent, &form_);  // owned by the window that showed it
  EXPECT_TRUE(builtFromScript);    // built from that script
  EXPECT_EQ(copiesWhileShown, 2u);
  // The window, its controls and its script object are gone: so is the script's copy.
  EXPECT_TRUE(shown.isNull());
  EXPECT_TRUE(shownPanel.isNull());
  EXPECT_EQ(ScriptCopies(temp.path()).size(), 1u);
  // The rest of the string waited for the window and then ran.
  EXPECT_EQ(sink_.messages, std::vector<std::string>{"after*show"});
  EXPECT_TRUE(form_.isVisible());
  EXPECT_NE(stract->GetButton("B"), nullptr);  // this window's script is untouched
}

}  // namespace

namespace {

// Actions that call each other round: a button that clicks itself, two that click each other,
// a script whose start action shows a window built from the same script. Each chain is refused
// once it is deep enough, as one error, and no window of it stays behind.
TEST_F(Dispatcher, ActionsThatComeBackRoundAreRefusedNotRunForever) {
  auto stract = Build(
      "[A]\ntype=button\naction=click_but*A\n"
      "[B]\ntype=button\naction=click_but*C\n[C]\ntype=button\naction=click_but*B\n");
  for (const char* start : {"click_but*A", "click_but*B"}) {
    try {
      stract->RunAction(start);
      ADD_FAILURE() << start << " ran";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("ExecuteAction."), std::string::npos) << start;
    }
  }

  ASSERT_TRUE(folder_.Pack({{"struct_q.txt", "[Q]\ntype=form\naction=form_show*struct_q.txt\n"}}));
  ui::TSkForm other;
  ui::TSkStract self(&other, "struct_q.txt");
  EXPECT_THROW(self.Build(), std::runtime_error);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<ui::TfrmFORM*>(w), nullptr) << "a window of the chain stayed";
}

}  // namespace
