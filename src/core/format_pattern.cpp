/*
 * Expands a Pascal-style Format pattern by scanning it once. FormatPattern reads each specifier's
 * index, left flag, width, precision and type letter, and FormatOne turns the chosen argument into
 * text by that letter. AsInteger and AsDouble convert between the integer and floating forms.
 * Floating text comes from snprintf with a point, which WithComma turns into a comma; "n" is then
 * grouped by Grouped. Width padding comes last, in FormatPattern, on the finished text.
 */
#include "core/format_pattern.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/convert.h"

namespace remont::core {

namespace {

constexpr int kMaxWidth = 255;
constexpr int kMaxPrecision = 30;

// Reads decimal digits at pos into value (cut to limit); false when there are none.
bool ReadNumber(const std::string& text, std::size_t& pos, int limit, int& value) {
  const std::optional<long long> number = ReadDigits(text, pos, limit);
  if (number) value = static_cast<int>(*number);
  return number.has_value();
}

double AsDouble(const TFormatArg& arg) {
  if (const auto* i = std::get_if<long long>(&arg)) return static_cast<double>(*i);
  return std::get<double>(arg);
}

long long AsInteger(const TFormatArg& arg) {
  if (const auto* i = std::get_if<long long>(&arg)) return *i;
  const double d = std::get<double>(arg);
  if (!std::isfinite(d)) return 0;
  // Truncates toward zero and clamps just inside the long long range, so the cast cannot overflow;
  // NaN and the infinities give 0.
  return static_cast<long long>(std::clamp(std::trunc(d), -9.2e18, 9.2e18));
}

std::string Printf(const char* format, int precision, double value) {
  char buffer[400];  // 30 digits after the point of the largest double fit
  std::snprintf(buffer, sizeof buffer, format, precision, value);
  return buffer;
}

std::string WithComma(std::string text) {
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// Groups the integer part of a fixed number in threes, as "n" does.
std::string Grouped(const std::string& fixed) {
  // Digits run from after a leading minus up to the first comma. A space goes before each digit
  // whose distance to that comma is a multiple of three, so "-1234567,50" gives "-1 234 567,50".
  const std::size_t sign = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  std::size_t end = fixed.find(',');
  if (end == std::string::npos) end = fixed.size();
  std::string result = fixed.substr(0, sign);
  for (std::size_t i = sign; i < end; ++i) {
    if (i > sign && (end - i) % 3 == 0) result += ' ';
    result += fixed[i];
  }
  return result + fixed.substr(end);
}

// One argument by its type letter (lower case); precision -1 when none was written.
std::string FormatOne(char type, int precision, const TFormatArg& arg) {
  switch (type) {
    case 'd':
    case 'u': {
      long long value = AsInteger(arg);
      // For "u" a negative value is read as an unsigned int, so -1 prints as that type's largest
      // value.
      if (type == 'u' && value < 0) value = static_cast<long long>(static_cast<unsigned>(value));
      // -(value + 1) + 1ULL takes the magnitude without negating the most negative long long. The
      // sign goes back after the zero padding, so precision counts digits only: "%.5d" of -42
      // gives "-00042".
      std::string digits = std::to_string(value < 0 ? -(value + 1) + 1ULL : value);
      if (precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      return (value < 0 ? "-" : "") + digits;
    }
    case 'x': {
      char buffer[32];
      // The integer's bits are read as unsigned 64-bit, so a negative value prints in its
      // two's-complement form, in upper-case hex.
      std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(AsInteger(arg)));
      std::string digits = buffer;
      if (precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      return digits;
    }
    // "f" and "n" default to two decimals and "g" to 15 significant digits.
    case 'f':
      return WithComma(Printf("%.*f", precision < 0 ? 2 : precision, AsDouble(arg)));
    case 'n':
      return Grouped(WithComma(Printf("%.*f", precision < 0 ? 2 : precision, AsDouble(arg))));
    case 'g':
      return WithComma(Printf("%.*G", precision < 0 ? 15 : std::max(precision, 1), AsDouble(arg)));
    case 'e': {
      // Mantissa of precision digits (15 by default) and an exponent of at least three digits.
      std::string text =
          Printf("%.*E", std::max(precision < 0 ? 15 : precision, 1) - 1, AsDouble(arg));
      const std::size_t e = text.find('E');
      // e + 2 skips the "E" and its sign, so only the exponent digits are padded to three.
      if (e != std::string::npos && e + 2 < text.size()) {
        std::string exponent = text.substr(e + 2);
        if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
        text = text.substr(0, e + 2) + exponent;
      }
      return WithComma(text);
    }
    case 's': {
      std::string text = std::holds_alternative<long long>(arg)
                             ? std::to_string(std::get<long long>(arg))
                             : WithComma(Printf("%.*G", 15, std::get<double>(arg)));
      // For "s" a precision cuts the text to that many characters, as it would a string.
      if (precision >= 0 && precision < static_cast<int>(text.size())) text.resize(precision);
      return text;
    }
    default:
      return {};
  }
}

}  // namespace

std::string FormatPattern(const std::string& pattern, std::span<const TFormatArg> args) {
  std::string result;
  std::size_t next = 0;  // the argument the next specifier without an index takes
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const char c = pattern[pos];
    if (c != '%') {
      result += c;
      ++pos;
      continue;
    }
    if (pos + 1 < pattern.size() && pattern[pos + 1] == '%') {
      result += '%';
      pos += 2;
      continue;
    }
    // Read the specifier; on anything unexpected it is copied as written.
    const std::size_t start = pos++;
    // Without an index a specifier takes the argument after the one last used. So "%1:d %d"
    // formats the second argument, then the third.
    std::size_t index = next;
    int number = 0;
    std::size_t save = pos;
    // A leading number is an index only when a colon follows it. Otherwise pos goes back, so the
    // same digits are read again as the width.
    if (ReadNumber(pattern, pos, 1 << 20, number) && pos < pattern.size() && pattern[pos] == ':') {
      index = static_cast<std::size_t>(number);
      ++pos;
    } else {
      pos = save;
    }
    const bool left = pos < pattern.size() && pattern[pos] == '-';
    if (left) ++pos;
    int width = 0;
    ReadNumber(pattern, pos, kMaxWidth, width);
    int precision = -1;
    if (pos < pattern.size() && pattern[pos] == '.') {
      ++pos;
      // A bare "." means precision 0, which differs from -1 for none written.
      precision = 0;
      ReadNumber(pattern, pos, kMaxPrecision, precision);
    }
    const char type =
        pos < pattern.size()
            ? static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[pos])))
            : '\0';
    const bool known =
        type != '\0' && std::string_view("duxefgns").find(type) != std::string_view::npos;
    // A copied specifier leaves next unchanged, so the following specifier still takes the same
    // argument.
    if (!known || index >= args.size()) {
      result.append(pattern, start, pos - start);
      continue;  // the character after is copied as plain text
    }
    ++pos;
    next = index + 1;
    std::string text = FormatOne(type, precision, args[index]);
    // Width pads with spaces only, on the right for "-" and otherwise on the left. A text already
    // wider is never cut.
    if (static_cast<int>(text.size()) < width) {
      const std::string pad(static_cast<std::size_t>(width) - text.size(), ' ');
      text = left ? text + pad : pad + text;
    }
    result += text;
  }
  return result;
}

}  // namespace remont::core
