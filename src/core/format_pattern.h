#pragma once
// Texts made from a pattern a book supplies (a label's caption such as "Страница %d из %d")
// and numbers, in the manner of the Pascal run-time library's Format: "%" [index ":"] ["-"]
// [width] ["." precision] type, type one of d u x e f g n s (any case), "%%" for a "%".
// Decimal commas, as a Russian system writes them.
//
// A book's pattern is input written by someone else: nothing in it fails or grows without
// bound. A specifier that cannot be read, or that names an argument not given, is copied as
// written; an integer given to a floating-point type is converted, and the other way round the
// number is truncated; widths and precisions are cut to 255 and 30.

#include <span>
#include <string>
#include <variant>

namespace remont::core {

using TFormatArg = std::variant<long long, double>;

std::string FormatPattern(const std::string& pattern, std::span<const TFormatArg> args);

}  // namespace remont::core
