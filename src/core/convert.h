#pragma once
// Number and colour conversions of script values. A text that is not a valid value raises
// TConvertError, which ends the current build or action and is shown at the event-loop boundary.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace remont::core {

class TConvertError : public std::runtime_error {
 public:
  // message is cp1251, ready to be shown.
  explicit TConvertError(const std::string& message) : std::runtime_error(message) {}
};

// Integer kind: leading blanks, an optional sign, then decimal digits, or "$" (or "0x") and
// hexadecimal digits. The value must fit 32 bits (hexadecimal values may use all 32 bits and
// wrap to negative). Anything else throws TConvertError ("'x' is not a valid integer value"; a
// text longer than 40 characters is shown by its first 40 and "...").
std::int32_t StrToInt(std::string_view text);

// Like StrToInt, but gives fallback instead of throwing.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

// The value of c as a digit of base 10 or 16 (letters of either case); -1 when it is none.
int DigitValue(char c, int base);
// The decimal digits at text[pos] on as a number, no larger than cap (the digits beyond it are
// still read); pos moves past them. Nothing, and pos unmoved, when no digit stands there.
std::optional<long long> ReadDigits(std::string_view text, std::size_t& pos, long long cap);

}  // namespace remont::core
