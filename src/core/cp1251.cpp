/*
 * Converts between cp1251 bytes, Unicode code points and UTF-8, and changes letter case in cp1251
 * through two 256-entry tables built at compile time. The lower table covers Latin A-Z, the
 * 0xC0-0xDF block and a list of extra pairs; the upper table is its inverse. ToUtf8 maps each byte
 * to a code point and encodes it. FromUtf8 decodes with detail::DecodeUtf8At, encodes with
 * detail::EncodeCodePoint and writes "?" for whatever does not fit.
 */
#include "core/cp1251.h"

#include <array>

namespace remont::core {
namespace {

constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
  // Each capital in 0xC0-0xDF has its small form exactly 32 bytes above.
  for (int c = 0xC0; c <= 0xDF; ++c) t[c] = static_cast<unsigned char>(c + 32);
  // Cyrillic letters outside the А..Я block, each with its small form.
  constexpr unsigned char pairs[][2] = {{0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C},
                                        {0x8D, 0x9D}, {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2},
                                        {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
                                        {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE}};
  for (auto& p : pairs) t[p[0]] = p[1];
  return t;
}

constexpr std::array<unsigned char, 256> MakeUpperTable() {
  auto lower = MakeLowerTable();
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  // The upper table is built by inverting the lower one: each byte that lowers to another maps
  // that other back to itself, so 0x61 maps to 0x41. Bytes with no pair map to themselves.
  for (int i = 0; i < 256; ++i)
    if (lower[i] != i) t[lower[i]] = static_cast<unsigned char>(i);
  return t;
}

constexpr auto kLower = MakeLowerTable();
constexpr auto kUpper = MakeUpperTable();

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

char32_t Cp1251ToCodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  // Bytes 0xC0-0xFF map in a straight line from U+0410; bytes 0x80-0xBF come from
  // detail::kHighHalf.
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return detail::kHighHalf[byte - 0x80];
}

int CodePointToCp1251(char32_t codePoint) { return detail::EncodeCodePoint(codePoint); }

char LowerChar(char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); }
char UpperChar(char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); }

std::string AnsiLowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

std::string AnsiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

std::string ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (char c : cp1251) {
    char32_t cp = Cp1251ToCodePoint(static_cast<unsigned char>(c));
    // A high byte whose table entry is 0 has no character and becomes U+FFFD; only a real zero
    // byte stays 0.
    AppendUtf8(out, cp == 0 && c != 0 ? 0xFFFD : cp);
  }
  return out;
}

std::string FromUtf8Text(std::string_view utf8) {
  // A leading UTF-8 byte-order mark is dropped, so it never reaches the converted text.
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  return FromUtf8(utf8);
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const detail::TUtf8Char c = detail::DecodeUtf8At(utf8, i);
    // An undecodable byte becomes one "?" and decoding resumes at the next byte, so a damaged
    // sequence cannot stall the loop.
    if (c.len == 0) {
      out += '?';
      ++i;
      continue;
    }
    const int enc = CodePointToCp1251(c.cp);
    // A code point that cp1251 cannot hold also becomes "?", one for each such character.
    out += enc < 0 ? '?' : static_cast<char>(enc);
    i += c.len;
  }
  return out;
}

}  // namespace remont::core
