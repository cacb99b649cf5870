/*
 * Parses the value syntaxes several kinds share (fonts, anchors, sizes) and checks a script value
 * against its kind. ValueConverts runs these same parsers and counts a TConvertError from them as
 * a value that does not convert; ValueKindName gives the wording for messages about it.
 */
#include "core/script_values.h"

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"

namespace remont::core {

// The first three "*"-fields are face, size and colour, and what remains becomes the style. An
// empty size or colour field leaves the optional unset, which means keep the current one.
TFontFields ParseFontValue(std::string_view value) {
  std::string rest(value);
  TFontFields f;
  f.face = SplitOff(rest, "*");
  const std::string size = SplitOff(rest, "*");
  const std::string colour = SplitOff(rest, "*");
  f.style = AnsiLowerCase(rest);
  if (!size.empty()) f.size = StrToInt(size);
  if (!colour.empty()) f.colour = TextToColor(colour);
  return f;
}

// Each field is cut at the next blank. A field of "*" stays unset and any other text, an empty one
// included, goes to StrToInt, so "0 * 10 *" gives 0, none, 10, none.
std::array<std::optional<long long>, 4> ParseAnchorFields(std::string_view value) {
  std::string rest(value);
  std::array<std::optional<long long>, 4> fields;
  for (auto& field : fields) {
    const std::string text = SplitOff(rest, " ");
    if (text != "*") field = StrToInt(text);
  }
  return fields;
}

// Text after the "%" is ignored: "50%" and "50%x" both give 50 with *percent true. percent may be
// null when only the conversion matters, as in ValueConverts.
int ParseSizeValue(std::string_view text, bool* percent) {
  const std::size_t sign = text.find('%');
  if (percent) *percent = sign != std::string_view::npos;
  return StrToInt(sign != std::string_view::npos ? text.substr(0, sign) : text);
}

namespace {

// Only TConvertError counts as failure; any other exception passes on to the caller.
bool Throws(void (*convert)(std::string_view), std::string_view value) {
  try {
    convert(value);
  } catch (const TConvertError&) {
    return true;
  }
  return false;
}

}  // namespace

bool ValueConverts(TValueKind kind, std::string_view value) {
  switch (kind) {
    case TValueKind::Text:
    case TValueKind::Action:
    case TValueKind::ActionList:
      return true;
    case TValueKind::Integer:
      return !Throws([](std::string_view v) { StrToInt(v); }, value);
    case TValueKind::Colour:
      return !Throws([](std::string_view v) { TextToColor(v); }, value);
    case TValueKind::Font:
      return !Throws([](std::string_view v) { ParseFontValue(v); }, value);
    case TValueKind::Anchor:
      return !Throws([](std::string_view v) { ParseAnchorFields(v); }, value);
    case TValueKind::Size:
      return !Throws([](std::string_view v) { ParseSizeValue(v, nullptr); }, value);
    // Trimmed and lower-cased first, so " TRUE " passes.
    case TValueKind::Bool: {
      const std::string t = AnsiLowerCase(Trim(value));
      return t == "1" || t == "0" || t == "true" || t == "false";
    }
    // A name passes on its "cr" prefix alone if at least one character follows; "cr" by itself
    // must convert as a number.
    case TValueKind::Cursor:
      return (value.size() > 2 && SameText(value.substr(0, 2), "cr")) ||
             !Throws([](std::string_view v) { StrToInt(v); }, value);
    case TValueKind::Align:
      for (std::string_view name : {"top", "bottom", "left", "right", "client", "custom", "none"})
        if (SameText(value, name)) return true;
      return false;
    // Only a blank value fails; whether the file exists is left to the caller.
    case TValueKind::File:
    case TValueKind::ListFile:
    case TValueKind::ComboFile:
    case TValueKind::Contents:
    case TValueKind::CheckList:
    case TValueKind::Script:
      return !Trim(value).empty();
  }
  // Reached only for a value outside the enumerators, which is accepted.
  return true;
}

std::string_view ValueKindName(TValueKind kind) {
  switch (kind) {
    case TValueKind::Text:
      return "text";
    case TValueKind::Integer:
      return "integer";
    case TValueKind::Bool:
      return "boolean (1, 0, true, false)";
    case TValueKind::Colour:
      return "colour";
    case TValueKind::Font:
      return "font (face*size*colour*style)";
    case TValueKind::Anchor:
      return "anchor (left top right bottom)";
    case TValueKind::Size:
      return "size (a number, or a percentage such as 50%)";
    case TValueKind::Cursor:
      return "cursor";
    case TValueKind::Align:
      return "alignment (top, bottom, left, right, client, custom, none)";
    case TValueKind::Action:
      return "action";
    case TValueKind::ActionList:
      return "action list";
    case TValueKind::File:
      return "file name";
    case TValueKind::ListFile:
    case TValueKind::ComboFile:
      return "list file";
    case TValueKind::Contents:
      return "contents file";
    case TValueKind::CheckList:
      return "check-list file";
    case TValueKind::Script:
      return "script";
  }
  return "value";
}

}  // namespace remont::core
