#pragma once
// The kinds of values script keys take, and the value syntaxes several kinds share: fonts
// ("face*size*colour*style") and anchors ("left top right bottom"). The object types declare
// their keys with these kinds, so that a book can be checked against the same vocabulary the
// windows are built from. Texts are cp1251.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace remont::core {

enum class TValueKind : unsigned char {
  Text,        // any text
  Integer,     // StrToInt
  Bool,        // "1", "0", "true", "false"; anything else gives the key's default
  Colour,      // TextToColor
  Font,        // ParseFontValue
  Anchor,      // ParseAnchorFields
  Size,        // ParseSizeValue: a length, or a percentage of the parent's
  Cursor,      // a cursor name ("crHandPoint") or number
  Align,       // "top", "bottom", "left", "right", "client", "custom", "none"
  Action,      // an action string
  ActionList,  // action strings separated by ";", one a menu item
  File,        // a book file
  ListFile,    // a list box's items: caption, kListItemSeparator, the value its action is given
  ComboFile,   // a combo box's items: caption, kComboItemSeparator, the value put into its action
  Contents,    // a contents file (caption;link;picture lines)
  CheckList,   // a checkable tree's file (caption;link lines)
  Script,      // an interface script
};

// Where an item line of a list box's file, and of a combo box's, parts its caption from its value.
inline constexpr std::string_view kListItemSeparator = "#;#";
inline constexpr std::string_view kComboItemSeparator = ";";

// One key an object type takes. For the kinds that name a file, field says which "*"-separated
// field of the value names it (1 the first; 0 the whole value).
struct TScriptKey {
  std::string_view name;  // lower case
  TValueKind kind = TValueKind::Text;
  int field = 0;
};

// What an argument of an action command names: nothing to check, a control of the script (of the
// list named by a type keyword; "" any control), a book file (from the book's folder), a page (a
// page's link finds it beside that page first) or an interface script.
struct TArgumentUse {
  enum TKind : unsigned char { None, Control, File, Page, Script } kind = None;
  std::string_view list = {};
};

struct TFontFields {
  std::string face;                     // empty: keep the face
  std::optional<int> size;              // points; none: keep the size
  std::optional<std::uint32_t> colour;  // Windows colour; none: keep it
  std::string style;                    // lower case; empty: keep the style
};
// The fields of a font value; a size or colour that does not convert throws TConvertError.
TFontFields ParseFontValue(std::string_view value);

// The four distances of an anchor value, split at single blanks; "*" leaves one open (none).
// Text after the fourth field is ignored. An empty field or one that is no integer throws
// TConvertError.
std::array<std::optional<long long>, 4> ParseAnchorFields(std::string_view value);

// A length ("120") or, with a "%" after it, a percentage ("80%", *percent set); the text before
// the "%" must convert with StrToInt, which throws TConvertError otherwise.
int ParseSizeValue(std::string_view text, bool* percent);

// Whether value is a value of kind. Kinds that name files only ask for a name; what a file or an
// action names is for the caller to check.
bool ValueConverts(TValueKind kind, std::string_view value);

// A short English name of the kind, for messages ("integer", "colour").
std::string_view ValueKindName(TValueKind kind);

}  // namespace remont::core
