// The keys of the "form" section: they apply to the window the script builds into.
#include <QApplication>
#include <QIcon>
#include <QProgressBar>
#include <QToolTip>
#include <stdexcept>

#include "core/archive_reader.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"
#include "platform/picture.h"
#include "platform/qt_text.h"
#include "ui/layout/sk_value_syntax.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/object_type.h"
#include "ui/script/sk_stract.h"
#include "ui/window/message_box.h"
#include "ui/window/sk_form.h"
#include "ui/window/sk_frame.h"
#include "ui/window/sk_splash.h"

namespace remont::ui {

using core::operator""_cp;

namespace {

using core::TValueKind;

// Pairs a key's name and value kind, which FormKeys passes to the checker, with the routine that
// applies a value to the window.
struct TFormKey {
  core::TScriptKey key;
  void (*apply)(TSkStract& script, TSkForm& window, const std::string& value);
};

void ApplyHintColour(QPalette::ColorRole role, const std::string& value) {
  // The tooltip palette is application-wide, so these colours reach the tooltips of every window.
  // Only the given role changes.
  QPalette palette = QToolTip::palette();
  palette.setColor(role, ColorFromWindows(core::TextToColor(value)));
  QToolTip::setPalette(palette);
}

// The window's position and size and its visibility are common keys applied a second time.
void ApplyAgain(TSkStract& script, TSkForm& w, std::string_view key, const std::string& value) {
  // Goes through ApplyCommonKey with kFormType, so position, size and visibility follow the same
  // path as for any control.
  script.ApplyCommonKey(&w, kFormType, std::string(key), value);
}

// ApplyFormKey takes the first entry whose name equals the key exactly.
const TFormKey kFormKeys[] = {
    {{"caption", TValueKind::Text},
     [](TSkStract&, TSkForm& w, const std::string& v) { w.setWindowTitle(platform::ToQ(v)); }},
    // The program's name (message boxes, the desktop); never part of a window's title.
    {{"title", TValueKind::Text},
     [](TSkStract&, TSkForm&, const std::string& v) { SetProgramTitle(v); }},
    {{"but_help", TValueKind::Action},
     [](TSkStract&, TSkForm& w, const std::string& v) {
       // Any but_help value turns the help button on and becomes the action it runs.
       w.SetHelpButton(true);
       w.HelpAction = v;
     }},
    {{"save_pos", TValueKind::Bool},
     [](TSkStract& s, TSkForm&, const std::string& v) {
       // Falls back to false, like dialog, moving and esc_close. size, hide_caption and
       // splash_close_auto fall back to true.
       s.Settings().FSavePosition = core::TextToBool(v, false);
     }},
    {{"min_width", TValueKind::Integer},
     [](TSkStract&, TSkForm& w, const std::string& v) {
       w.SkinForm().SetMinWidth(core::StrToInt(v));
     }},
    {{"min_height", TValueKind::Integer},
     [](TSkStract&, TSkForm& w, const std::string& v) {
       w.SkinForm().SetMinHeight(core::StrToInt(v));
     }},
    {{"dialog", TValueKind::Bool},
     [](TSkStract&, TSkForm& w, const std::string& v) { w.SetDialog(core::TextToBool(v, false)); }},
    {{"splash", TValueKind::File, 1},
     [](TSkStract& s, TSkForm&, const std::string& v) { s.OpenSplash(v); }},
    {{"top", TValueKind::Integer},
     [](TSkStract& s, TSkForm& w, const std::string& v) { ApplyAgain(s, w, "top", v); }},
    {{"left", TValueKind::Integer},
     [](TSkStract& s, TSkForm& w, const std::string& v) { ApplyAgain(s, w, "left", v); }},
    {{"width", TValueKind::Integer},
     [](TSkStract& s, TSkForm& w, const std::string& v) { ApplyAgain(s, w, "width", v); }},
    {{"height", TValueKind::Integer},
     [](TSkStract& s, TSkForm& w, const std::string& v) { ApplyAgain(s, w, "height", v); }},
    {{"visible", TValueKind::Bool},
     [](TSkStract& s, TSkForm& w, const std::string& v) { ApplyAgain(s, w, "visible", v); }},
    {{"action", TValueKind::Action},
     [](TSkStract&, TSkForm& w, const std::string& v) { w.StartAction = v; }},
    {{"reg_dat", TValueKind::Text},
     [](TSkStract& s, TSkForm&, const std::string& v) { s.Settings().FRegistryKey = v; }},
    {{"size", TValueKind::Bool},
     [](TSkStract&, TSkForm& w, const std::string& v) {
       w.SetSizeable(core::TextToBool(v, true));
     }},
    {{"moving", TValueKind::Bool},
     [](TSkStract&, TSkForm& w, const std::string& v) { w.Moving = core::TextToBool(v, false); }},
    {{"esc_close", TValueKind::Bool},
     [](TSkStract&, TSkForm& w, const std::string& v) { w.EscClose = core::TextToBool(v, false); }},
    {{"splash_close_auto", TValueKind::Bool},
     [](TSkStract& s, TSkForm&, const std::string& v) {
       s.FCloseSplash = core::TextToBool(v, true);
     }},
    {{"hint_color", TValueKind::Colour},
     [](TSkStract&, TSkForm&, const std::string& v) { ApplyHintColour(QPalette::ToolTipBase, v); }},
    {{"hint_font_color", TValueKind::Colour},
     [](TSkStract&, TSkForm&, const std::string& v) { ApplyHintColour(QPalette::ToolTipText, v); }},
    {{"message_font", TValueKind::Font},
     [](TSkStract&, TSkForm& w, const std::string& v) {
       ApplyFontTo(w.MessageFont(), &w.MessageFontColor, v);
     }},
    {{"help_id", TValueKind::Text},
     [](TSkStract& s, TSkForm&, const std::string& v) { s.FHelpTopic = v; }},
    {{"effect", TValueKind::Text},
     [](TSkStract&, TSkForm& w, const std::string& v) { w.EffectKind = v; }},
    {{"but_max", TValueKind::Text},
     [](TSkStract&, TSkForm& w, const std::string& v) {
       std::string rest = v;
       // Each field is appended with a ";" to its list, so repeated but_max keys add up. For
       // example, "r1*m1" adds "r1;" to RestoreButtons and "m1;" to MaximizeButtons.
       w.RestoreButtons += core::SplitOff(rest, "*") + ";";
       w.MaximizeButtons += core::SplitOff(rest, "*") + ";";
     }},
    {{"hide_caption", TValueKind::Bool},
     [](TSkStract&, TSkForm& w, const std::string& v) {
       // Only a true value acts; false does not bring a hidden caption back.
       if (core::TextToBool(v, true)) w.HideCaption();
     }},
    {{"ico", TValueKind::File},
     [](TSkStract&, TSkForm&, const std::string& v) {
       const std::string path = core::LooseBookPath(v);
       const QImage image = platform::LoadPictureFile(path);
       // An unreadable picture throws, naming the resolved path, or the value as written when the
       // path comes back empty.
       if (image.isNull())
         throw std::runtime_error(std::string("Не удалось прочитать значок "_cp) +
                                  (path.empty() ? v : path));
       // The icon is set for the whole application, not only this window.
       QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
     }},
    {{"skin", TValueKind::File, 1},
     [](TSkStract& s, TSkForm& w, const std::string& v) {
       std::string rest = v;
       // Here the order is "file*object", the reverse of a control's "object*file" skin value. An
       // empty file field is passed on as empty rather than resolved.
       const std::string file = core::SplitOff(rest, "*");
       const std::string object = core::SplitOff(rest, "*");
       w.ApplyFormSkin(s.Skins(), file.empty() ? std::string() : core::ResolvePath(file, ""),
                       object);
     }},
};

}  // namespace

// The list the checker reads: "color" first, then the table's keys in table order.
std::vector<core::TScriptKey> FormKeys() {
  // "color", the page's colour, is read with "type" when the window's page is made.
  std::vector<core::TScriptKey> keys{{"color", TValueKind::Colour}};
  for (const TFormKey& entry : kFormKeys) keys.push_back(entry.key);
  return keys;
}

const TObjectType kFormType{
    .keyword = "form", .list = "", .declare = [](TSkStract& script, const std::string& section) {
      // The form section's keys are applied to the script's own window, through the same
      // SetProperty path as any other section.
      script.SetProperty(script.Window(), section, kFormType);
    }};

void TSkStract::ApplyFormKey(const std::string& key, const std::string& value) {
  // A key missing from the table is ignored without a message.
  for (const TFormKey& entry : kFormKeys)
    if (entry.key.name == key) return entry.apply(*this, *FWindow, value);
}

void TSkStract::OpenSplash(const std::string& value) {
  // The step is reset to 1 for every splash, so a value with no progress fields leaves it at 1.
  FSplashStep = 1;
  std::string rest = value;
  const std::string picture = core::SplitOff(rest, "*");
  // The splash window is made once and reused by later splash keys, which replace its picture.
  if (!FSplash) FSplash = new TSkSplash();
  const std::string path = core::LooseBookPath(picture);
  const QImage image = platform::LoadPictureFile(path);
  if (image.isNull())
    throw std::runtime_error(std::string("Не удалось прочитать заставку "_cp) +
                             (path.empty() ? picture : path));
  FSplash->SetPicture(image);
  // Fields after the picture are step*x*y*width*height. Each field left unread keeps 1 for the
  // step or the bar's own geometry. For example, "s.bmp*5*10*x" gives step 5 and x 10, and stops
  // at "x", so y, width and height stay as the bar had them.
  if (!rest.empty()) {
    QProgressBar* bar = FSplash->CreateProgress();
    // The progress fields stop quietly at the first one that is not a number.
    int values[5] = {FSplashStep, bar->x(), bar->y(), bar->width(), bar->height()};
    for (int& v : values) {
      std::string field = core::SplitOff(rest, "*");
      try {
        v = core::StrToInt(field);
      } catch (const core::TConvertError&) {
        break;
      }
    }
    FSplashStep = values[0];
    // The geometry goes through ClampedRect before reaching the bar.
    bar->setGeometry(ClampedRect(values[1], values[2], values[3], values[4]));
  }
  FSplash->ShowNow();
}

}  // namespace remont::ui
