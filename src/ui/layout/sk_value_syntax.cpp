#include "ui/layout/sk_value_syntax.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/script_values.h"
#include "core/str_utils.h"
#include "platform/qt_text.h"

namespace remont::ui {
namespace {

// Palette roles standing for the Windows system colours, by their index.
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles = {
    QPalette::Button,           // scroll bar
    QPalette::Window,           // desktop
    QPalette::Highlight,        // active caption
    QPalette::Mid,              // inactive caption
    QPalette::Window,           // menu
    QPalette::Base,             // window
    QPalette::WindowText,       // window frame
    QPalette::WindowText,       // menu text
    QPalette::WindowText,       // window text
    QPalette::HighlightedText,  // caption text
    QPalette::Button,           // active border
    QPalette::Button,           // inactive border
    QPalette::Dark,             // application work space
    QPalette::Highlight,        // highlight
    QPalette::HighlightedText,  // highlighted text
    QPalette::Button,           // button face
    QPalette::Dark,             // button shadow
    QPalette::PlaceholderText,  // grey text
    QPalette::ButtonText,       // button text
    QPalette::WindowText,       // inactive caption text
    QPalette::Light,            // button highlight
    QPalette::Shadow,           // 3-D dark shadow
    QPalette::Midlight,         // 3-D light
    QPalette::ToolTipText,      // info text
    QPalette::ToolTipBase,      // info background
};

}  // namespace

TAlign AlignByName(std::string_view name) {
  static const std::pair<std::string_view, TAlign> kNames[] = {
      {"top", TAlign::Top},     {"bottom", TAlign::Bottom}, {"left", TAlign::Left},
      {"right", TAlign::Right}, {"client", TAlign::Client}, {"custom", TAlign::Custom},
      {"none", TAlign::None}};
  for (const auto& [text, align] : kNames)
    if (core::SameText(name, text)) return align;
  return TAlign::None;
}

Qt::Alignment TextAlignmentByName(std::string_view name) {
  if (core::SameText(name, "left")) return Qt::AlignLeft | Qt::AlignVCenter;
  if (core::SameText(name, "right")) return Qt::AlignRight | Qt::AlignVCenter;
  return Qt::AlignCenter;
}

QColor ColorFromWindows(std::uint32_t bgr) {
  if ((bgr & 0xFF000000u) == 0x80000000u) {
    const std::uint32_t index = bgr & 0xFFu;
    if (index < kSystemRoles.size()) return QApplication::palette().color(kSystemRoles[index]);
  }
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

void ApplyFontTo(QFont& font, QColor* colour, std::string_view value) {
  // Converted first, so that a bad field leaves the font as it was.
  const core::TFontFields f = core::ParseFontValue(value);
  if (!f.face.empty()) font.setFamily(platform::ToQ(f.face));
  // A size of 0 or below has no meaning in points; the font keeps its size.
  if (f.size && *f.size > 0) font.setPointSize(*f.size);
  if (f.colour && colour) *colour = ColorFromWindows(*f.colour);
  if (!f.style.empty()) {
    font.setItalic(f.style.find('i') != std::string::npos);
    font.setBold(f.style.find('b') != std::string::npos);
    font.setUnderline(f.style.find('u') != std::string::npos);
    font.setStrikeOut(false);
  }
}

void ApplyFont(QWidget* w, std::string_view value) {
  QFont font = w->font();
  QPalette palette = w->palette();
  QColor colour = palette.color(QPalette::WindowText);
  const QColor before = colour;
  ApplyFontTo(font, &colour, value);
  w->setFont(font);
  if (colour != before) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, colour);
    w->setPalette(palette);
  }
}

TAnchorResult ApplyAnchor(QWidget* w, std::string_view value) {
  const auto fields = core::ParseAnchorFields(value);

  const QWidget* parent = w->parentWidget();
  const long long parentWidth = parent ? parent->width() : 0;
  const long long parentHeight = parent ? parent->height() : 0;
  TAnchorResult result;
  int anchors = AnchorsOf(w);

  // One axis: near and far distances, the parent's extent, the control's start and length.
  auto axis = [&](const std::optional<long long>& nearField,
                  const std::optional<long long>& farField, long long extent, long long& start,
                  long long& length, int nearBit, int farBit, bool& centre) {
    if (nearField && farField) {
      start = *nearField;
      length = std::max(0LL, extent - *farField - start);
      anchors |= nearBit | farBit;
    } else if (nearField) {
      start = *nearField;
      anchors |= nearBit;
    } else if (farField) {
      start = extent - *farField - length;
      anchors |= farBit;
    } else {
      centre = true;
    }
  };
  const QRect r = w->geometry();
  long long x = r.x(), y = r.y(), width = r.width(), height = r.height();
  axis(fields[0], fields[2], parentWidth, x, width, akLeft, akRight, result.centerHorz);
  axis(fields[1], fields[3], parentHeight, y, height, akTop, akBottom, result.centerVert);
  SetBounds(w, ClampedRect(x, y, width, height));
  SetAnchors(w, anchors);
  return result;
}

}  // namespace remont::ui
