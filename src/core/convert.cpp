/*
 * Parses script integers for StrToInt and StrToIntDef through one shared ParseInt, and reads
 * single digits and digit runs for other readers. ParseInt skips leading spaces, reads a sign and
 * then a "$" or "0x" prefix, and adds up the digits in 64 bits. It then applies the range rule of
 * its kind: hexadecimal wraps to negative, decimal must fit int32.
 */
#include "core/convert.h"

#include <algorithm>
#include <limits>

#include "core/cp1251.h"

namespace remont::core {
namespace {

bool ParseInt(std::string_view text, std::int32_t& out) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign comes before any prefix: "-$1" gives bits 1, and their unsigned negation 0xFFFFFFFF
  // is read as -1.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Nothing after the sign or prefix ("", "-", "$", "0x") fails. So does a trailing blank, since
  // spaces are skipped only at the start.
  if (i >= text.size()) return false;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], hex ? 16 : 10);
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Stopping as soon as the value passes 32 bits keeps the 64-bit total from ever overflowing.
    if (value > 0xFFFFFFFFull) return false;
  }
  if (hex) {
    auto bits = static_cast<std::uint32_t>(value);
    // "$FFFFFFFF" keeps all 32 bits and comes out as -1.
    out = static_cast<std::int32_t>(negative ? (0u - bits) : bits);
    return true;
  }
  const std::uint64_t limit =
      negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + 1
               : static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  // The negative limit is one larger: "-2147483648" is accepted, while "2147483648" is rejected.
  if (value > limit) return false;
  out = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                 : static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

int DigitValue(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9')
    digit = c - '0';
  else if (c >= 'a' && c <= 'f')
    digit = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    digit = c - 'A' + 10;
  // An unmatched c keeps -1, which is below any base; a letter gives 10 to 15, so base 10 turns
  // "a" into -1.
  return digit < base ? digit : -1;
}

std::optional<long long> ReadDigits(std::string_view text, std::size_t& pos, long long cap) {
  const std::size_t start = pos;
  long long value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
    value = std::min(value * 10 + (text[pos] - '0'), cap);
  if (pos == start) return std::nullopt;
  return value;
}

std::int32_t StrToInt(std::string_view text) {
  std::int32_t value = 0;
  if (!ParseInt(text, value)) {
    // A damaged script may hold a value of thousands of characters; the message shows its start.
    constexpr std::size_t kShown = 40;
    const std::string shown =
        text.size() > kShown ? std::string(text.substr(0, kShown)) + "..." : std::string(text);
    throw TConvertError("'" + shown + "' is not a valid integer value");
  }
  return value;
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
  std::int32_t value = 0;
  return ParseInt(text, value) ? value : fallback;
}

}  // namespace remont::core
