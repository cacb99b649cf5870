/*
 * Builds the script type "diagram": a widget that reads the "name=value" lines of a book data file
 * and stacks one band widget per line, each band filling a bar scaled against a shared maximum,
 * drawing a strip, and writing its caption on the left and its number on the right. LoadDiagram
 * clears the old bands, parses the file, raises the maximum to the file's largest value before any
 * band is made, then adds the bands and sizes the diagram to them. Colours, margin and strip
 * height are copied into each band when it is made. Fonts are shared objects, so a font key
 * reaches existing bands too.
 */
#include "ui/views/diagram.h"

#include <QPainter>
#include <algorithm>

#include "core/archive_reader.h"
#include "core/convert.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"
#include "ui/layout/sk_value_syntax.h"
#include "ui/layout/vcl_layout.h"
#include "ui/script/control_keys.h"
#include "ui/script/object_type.h"

namespace remont::ui {

using core::operator""_cp;

TPoloska::TPoloska(QWidget* parent) : QWidget(parent) { resize(150, 20); }

// The computed scale and rectangles are cached in the band's fields for paintEvent, so this must
// run again after the size, margin, strip height, maximum or value changes.
void TPoloska::LayoutBar(int width, int height) {
  const core::TBarLayout layout =
      core::LayoutBar(width, height, Margin, StripHeight, MaxValue, Value);
  Scale = layout.scale;
  BarRect = layout.bar;
  TextRect = layout.text;
  StripRect = layout.strip;
}

void TPoloska::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutBar(width(), height());
}

namespace {

// The right and bottom edges of a TBarRect are treated as exclusive and those of QRect(QPoint,
// QPoint) as inclusive. For example, left 0 and right 10 give a QRect 10 pixels wide.
QRect ToQt(const core::TBarRect& r) {
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

}  // namespace

void TPoloska::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FieldColor);
  // A zero value or an empty bar rectangle draws no bar; the strip and both texts are always
  // drawn.
  if (Value != 0 && BarRect.right > BarRect.left) painter.fillRect(ToQt(BarRect), BarColor);
  painter.fillRect(ToQt(StripRect), StripColor);
  const QRect text = ToQt(TextRect);
  painter.setFont(CaptionFont->font);
  painter.setPen(CaptionFont->colour);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Caption);
  painter.setFont(NumberFont->font);
  painter.setPen(NumberFont->colour);
  painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   platform::ToQ(core::DiagramValueText(Value)));
}

TskDiagram::TskDiagram(QWidget* parent) : QWidget(parent) { resize(300, 200); }

// Deleting a child widget also removes it from its parent, so only the vector is left to clear.
void TskDiagram::ClearBars() {
  for (TPoloska* bar : Bars) delete bar;
  Bars.clear();
}

// The diagram stays hidden while it is rebuilt and is shown again on both paths. MaxValue is
// reset, so a "max" key applied before "load" is lost.
void TskDiagram::LoadDiagram(const std::string& name) {
  hide();
  ClearBars();
  MaxValue = 0;
  // A data file beside the program; one the author packed into the archive is read there.
  const std::string full = core::ProgramPath(name);
  if (name.empty() || !core::EntryExists(full)) {
    core::ShowMessage(std::string("Не найден файл "_cp) + name);
    show();
    return;
  }
  const std::vector<core::TDiagramLine> lines = core::ParseDiagram(ReadBookLines(full));
  double largest = 0;
  // Each band is then made with the final maximum. Without this pass, for values 5 then 20, the
  // first band would be laid out against 5 and fill the whole width.
  for (const core::TDiagramLine& line : lines) largest = std::max(largest, line.value);
  RaiseMaximum(largest);
  for (const core::TDiagramLine& line : lines) AddBar(line.name, line.value);
  // The count is widened before multiplying so that the product cannot overflow int. For example,
  // 12 lines at LineHeight 20 give 240.
  resize(width(), ClampSize(static_cast<long long>(Bars.size()) * LineHeight));
  if (QWidget* parent = parentWidget()) parent->repaint();
  show();
}

// Each band keeps its position and width; only its height becomes n.
void TskDiagram::SetLineHeight(int n) {
  LineHeight = n;
  for (TPoloska* bar : Bars) SetBounds(bar, QRect(bar->pos(), QSize(bar->width(), n)));
}

// A value equal to the maximum still passes, so the maximum never falls. Bands get the new field
// but keep their old rectangles until LayoutBar runs again.
void TskDiagram::RaiseMaximum(double x) {
  if (x < MaxValue) return;
  MaxValue = x;
  for (TPoloska* bar : Bars) bar->MaxValue = x;
}

void TskDiagram::AddBar(const std::string& name, double value) {
  RaiseMaximum(value);
  auto* bar = new TPoloska(this);
  bar->FieldColor = FieldColor;
  bar->MaxValue = MaxValue;
  bar->Value = value;
  bar->Caption = platform::ToQ(name);
  bar->BarColor = BarColor;
  bar->StripColor = StripColor;
  bar->StripHeight = StripHeight;
  bar->Margin = Margin;
  bar->CaptionFont = CaptionFont;
  bar->NumberFont = NumberFont;
  bar->show();
  // Below the bands made before: aligned to the top, the bands stack in the order they came.
  const int below = Bars.empty() ? 0 : Bars.back()->geometry().bottom() + 1;
  SetBounds(bar, QRect(0, below, bar->width(), bar->height()));
  SetAlign(bar, TAlign::Top);
  Bars.push_back(bar);
  // Computed here so that the band's first paint already has rectangles for the current maximum.
  bar->LayoutBar(bar->width(), bar->height());
  bar->update();
}

// The font object is the one the bands point to, so changing it in place only needs a repaint of
// each band.
void TskDiagram::SetCaptionFont(const std::string& value) {
  ApplyFontTo(CaptionFont->font, &CaptionFont->colour, value);
  for (TPoloska* bar : Bars) bar->update();
}

void TskDiagram::SetNumberFont(const std::string& value) {
  ApplyFontTo(NumberFont->font, &NumberFont->colour, value);
  for (TPoloska* bar : Bars) bar->update();
}

namespace {

QWidget* MakeDiagram(TSkStract&, QWidget* parent, const std::string& name) {
  auto* diagram = NewControl<TskDiagram>(parent, name, QSize(300, 200), false);
  InstallAlignment(diagram);
  return diagram;
}

QColor Colour(const std::string& value) { return ColorFromWindows(core::TextToColor(value)); }

// Sizes inside a band: what a book gives is kept within what a screen can show.
int BandSize(const std::string& value) { return std::clamp(core::StrToInt(value), 0, 10000); }

using core::TValueKind;

// The keys of the type besides the common ones, with the kinds of their values.
constexpr core::TScriptKey kDiagramKeys[] = {{"anchor", TValueKind::Anchor},
                                             {"hint", TValueKind::Text},
                                             {"max", TValueKind::Integer},
                                             {"height_line", TValueKind::Integer},
                                             {"color_separat", TValueKind::Colour},
                                             {"color_polosa", TValueKind::Colour},
                                             {"font_caption", TValueKind::Font},
                                             {"font_number", TValueKind::Font},
                                             {"margin", TValueKind::Integer},
                                             {"separate", TValueKind::Integer},
                                             {"load", TValueKind::File}};

// Keys missing from the list are ignored. Colour, margin and separate keys change the diagram's
// fields only, so they reach bands made by a later "load" but not bands that already exist.
void ApplyDiagramKey(TSkStract&, QWidget* control, const std::string& key,
                     const std::string& value) {
  auto* diagram = qobject_cast<TskDiagram*>(control);
  if (ApplySharedKey(diagram, kKeyAnchor | kKeyHint, key, value)) return;
  if (key == "max") {
    diagram->RaiseMaximum(core::StrToInt(value));
  } else if (key == "height_line") {
    diagram->SetLineHeight(BandSize(value));
  } else if (key == "color_separat") {
    diagram->StripColor = Colour(value);
  } else if (key == "color_polosa") {
    diagram->BarColor = Colour(value);
  } else if (key == "font_caption") {
    diagram->SetCaptionFont(value);
  } else if (key == "font_number") {
    diagram->SetNumberFont(value);
  } else if (key == "margin") {
    diagram->Margin = BandSize(value);
  } else if (key == "separate") {
    diagram->StripHeight = BandSize(value);
  } else if (key == "load") {
    diagram->LoadDiagram(value);
  }
}

}  // namespace

// Registers the keyword with its factory, its key handler and its key table.
const TObjectType kDiagramType{.keyword = "diagram",
                               .meta = &TskDiagram::staticMetaObject,
                               .list = "diagram",
                               .make = MakeDiagram,
                               .applyKey = ApplyDiagramKey,
                               .keys = kDiagramKeys};

}  // namespace remont::ui
