/*
 * Normalises book-form names, keeps them inside the book folder and recognises URL-like text, all
 * on cp1251 bytes. NormalizePath is the base the other path calls build on: it splits on either
 * slash and rebuilds with "\". BookRelativeName compares the normalised full name against the
 * normalised book folder without regard to case. DecodePercents gathers runs of %XX escapes into
 * bytes, then picks a UTF-8 or cp1251 reading by a round trip through FromUtf8 and ToUtf8.
 */
#include "core/book_path.h"

#include <vector>

#include "core/convert.h"
#include "core/cp1251.h"
#include "core/str_utils.h"

namespace remont::core {

namespace {

bool HasDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '-' || c == '.';
}

// The byte of an escape at text[i] ("%4F"), or -1 when there is none.
int EscapeAt(std::string_view text, std::size_t i) {
  // Both hex digits must exist: a "%4" at the end of text, or "%G1", yields -1, and the caller
  // then copies the "%" as it stands.
  if (i + 2 >= text.size() || text[i] != '%') return -1;
  const int high = DigitValue(text[i + 1], 16), low = DigitValue(text[i + 2], 16);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string NormalizePath(std::string_view path) {
  std::string head;
  // Any text whose second character is ":" counts as a drive; the drive and "\" become a fixed
  // head that no ".." part can remove.
  if (HasDrive(path)) {
    head = std::string(path.substr(0, 2)) + "\\";
    path.remove_prefix(2);
  }
  const bool trailing = !path.empty() && (path.back() == '\\' || path.back() == '/');
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The loop runs one past the end so that the last part, which has no separator after it, is
  // still taken.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
    const std::string_view part = path.substr(start, i - start);
    start = i + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Checking back() != ".." stops a kept ".." from being cancelled: "a\..\..\b" pops "a", then
      // keeps the second "..", giving "..\b". With a drive, that extra ".." is dropped instead.
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (head.empty())
        parts.push_back(part);  // a relative name keeps what climbs above its start
      continue;
    }
    parts.push_back(part);
  }
  std::string out = head;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += parts[i];
  }
  // The !parts.empty() guard is needed because a bare drive head already ends with "\": "Z:\"
  // stays "Z:\" rather than gaining a second one.
  if (trailing && !parts.empty()) out += '\\';
  return out;
}

std::string ResolveBookPath(std::string_view name, std::string_view folder) {
  return NormalizePath(ResolvePath(name, folder));
}

std::optional<std::string> BookRelativeName(std::string_view name, std::string_view bookFolder) {
  if (name.empty()) return std::nullopt;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
  const std::string folder = IncludeBackslash(NormalizePath(bookFolder));
  const std::string full =
      NormalizePath(HasDrive(name) ? std::string(name) : folder + "\\" + std::string(name));
  if (full.empty() || full.back() == '\\') return std::nullopt;
  // Equal length rejects the folder itself, and the prefix test rejects a name that climbed out:
  // for folder C:\Book, "..\x" becomes C:\x and is refused.
  if (full.size() <= folder.size() || !StartsWithNoCase(full, folder)) return std::nullopt;
  std::string relative = full.substr(folder.size());
  // Without a book folder a relative name stays relative: it must not climb or name a drive.
  if (relative.find(':') != std::string::npos || relative == ".." ||
      relative.compare(0, 3, "..\\") == 0)
    return std::nullopt;
  return relative;
}

bool HasUrlScheme(std::string_view text) {
  const std::size_t colon = text.find(':');
  // colon < 2 rejects a drive such as "C:" (colon at index 1) and an empty scheme such as ":x".
  if (colon == std::string_view::npos || colon < 2) return false;
  const char first = text[0];
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
  for (std::size_t i = 1; i < colon; ++i)
    if (!IsSchemeChar(text[i])) return false;
  return true;
}

bool IsWebAddress(std::string_view text) {
  for (std::string_view scheme : {"http:", "https:", "ftp:", "mailto:"})
    if (StartsWithNoCase(text, scheme)) return true;
  return false;
}

std::string DecodePercents(std::string_view text) {
  if (text.find('%') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::string run;
    int byte;
    // Consecutive escapes are collected into one run, so a character spread over several escapes,
    // such as "%D0%B0", is decoded as a whole.
    while (i < text.size() && (byte = EscapeAt(text, i)) >= 0) {
      run += static_cast<char>(byte);
      i += 3;
    }
    if (!run.empty()) {
      // UTF-8 when it converts there and back unchanged; plain cp1251 bytes otherwise.
      const std::string converted = FromUtf8(run);
      // A run whose UTF-8 reading alters its bytes fails the round trip and is kept as raw cp1251
      // bytes; an ASCII run such as "%20" reads the same either way.
      out += ToUtf8(converted) == run ? converted : run;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace remont::core
