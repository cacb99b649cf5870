#pragma once
// The 8-bit text layer. Book texts are std::string holding Windows-1251 bytes; lengths count
// bytes and case-insensitive comparisons use the cp1251 case table (Latin and Cyrillic letters,
// Ё/ё and the other Cyrillic extras included). Texts meet the rest of the world as UTF-8 only
// through ToUtf8/FromUtf8.

#include <cstddef>
#include <string>
#include <string_view>

namespace remont::core {

// Unicode code point of a cp1251 byte; 0 for the one unassigned byte (0x98).
char32_t Cp1251ToCodePoint(unsigned char byte);

// cp1251 byte for a code point, or -1 when the code page has no such character.
int CodePointToCp1251(char32_t codePoint);

char LowerChar(char c);
char UpperChar(char c);
std::string AnsiLowerCase(std::string_view text);
std::string AnsiUpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// cp1251 -> UTF-8. Never fails (0x98 becomes U+FFFD).
std::string ToUtf8(std::string_view cp1251);
// UTF-8 -> cp1251. Characters the code page lacks and malformed sequences become "?".
std::string FromUtf8(std::string_view utf8);
// A text file an editor saved as UTF-8, in cp1251: as FromUtf8, a leading byte-order mark dropped.
std::string FromUtf8Text(std::string_view utf8);

// Compile-time conversion of a UTF-8 source literal to cp1251: "Ремонт"_cp is a string_view
// over static cp1251 bytes. A character outside cp1251 is a compile error.
namespace detail {
constexpr char32_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

constexpr int EncodeCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
  for (int i = 0; i < 64; ++i)
    if (kHighHalf[i] == cp && cp != 0) return 0x80 + i;
  return -1;
}

// One character of UTF-8 text: its code point and how many bytes it takes; len 0 when the
// bytes at the place are no well-formed sequence (a stray continuation byte, one cut off, a
// lead byte of five bytes or more).
struct TUtf8Char {
  char32_t cp = 0;
  std::size_t len = 0;
};

constexpr TUtf8Char DecodeUtf8At(std::string_view text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  TUtf8Char c;
  if (b < 0x80) return {b, 1};
  if ((b & 0xE0) == 0xC0) {
    c = {static_cast<char32_t>(b & 0x1F), 2};
  } else if ((b & 0xF0) == 0xE0) {
    c = {static_cast<char32_t>(b & 0x0F), 3};
  } else if ((b & 0xF8) == 0xF0) {
    c = {static_cast<char32_t>(b & 0x07), 4};
  } else {
    return {};
  }
  if (i + c.len > text.size()) return {};
  for (std::size_t k = 1; k < c.len; ++k) {
    const auto cb = static_cast<unsigned char>(text[i + k]);
    if ((cb & 0xC0) != 0x80) return {};
    c.cp = (c.cp << 6) | (cb & 0x3F);
  }
  return c;
}

template <std::size_t N>
struct Cp1251Literal {
  char bytes[N]{};
  std::size_t size = 0;
  consteval Cp1251Literal(const char (&utf8)[N]) {
    const std::string_view text(utf8, N - 1);
    std::size_t i = 0;
    while (i < text.size()) {
      const TUtf8Char c = DecodeUtf8At(text, i);
      if (c.len == 0) throw "literal is not valid UTF-8";
      const int out = EncodeCodePoint(c.cp);
      if (out < 0) throw "character has no cp1251 form";
      bytes[size++] = static_cast<char>(out);
      i += c.len;
    }
  }
};
}  // namespace detail

template <detail::Cp1251Literal L>
constexpr std::string_view operator""_cp() {
  return std::string_view(L.bytes, L.size);
}

}  // namespace remont::core
