/*
 * Implements the text and path helpers declared in the header. The path routines treat only "\"
 * and ":" as delimiters. ResolvePath cuts the name with SplitOff into "..\" steps, climbs the base
 * folder with ExcludeBackslash and ExtractFileDir, and then joins the rest. ProgramPath and
 * ProgramRelativeName read the folder that SetProgramFolder stored in a function-local static. The
 * remaining routines (trimming, Boolean and colour parsing, line splitting, list search) keep no
 * state of their own.
 */
#include "core/str_utils.h"

#include <algorithm>

#include "core/convert.h"
#include "core/cp1251.h"

namespace remont::core {
namespace {
// A function-local static is initialised on its first call. SetProgramFolder writes it, and
// ProgramFolder, ProgramPath, ResolvePath and ProgramRelativeName read it.
std::string& ProgramFolderStore() {
  static std::string folder;
  return folder;
}

// A drive is recognised only by ":" as the second byte, so "C:\x" and "C:" count as drive names.
// "\\server" and a one-letter name do not.
bool HasDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }
}  // namespace

std::string SplitOff(std::string& text, std::string_view separator) {
  // find("") would match at 0 and cut nothing, so an empty separator is treated as not found and
  // the whole text is taken.
  std::size_t p = separator.empty() ? std::string::npos : text.find(separator);
  if (p == std::string::npos) {
    std::string head = std::move(text);
    text.clear();
    return head;
  }
  std::string head = text.substr(0, p);
  // The separator is erased along with the head, so "a..\b" split at "..\" returns "a" and leaves
  // "b".
  text.erase(0, p + separator.size());
  return head;
}

std::string TakeChars(std::size_t count, std::string& text) {
  if (text.size() < count) {
    std::string head = std::move(text);
    text.clear();
    return head;
  }
  std::string head = text.substr(0, count);
  text.erase(0, count);
  return head;
}

const std::string& ProgramFolder() { return ProgramFolderStore(); }
// The folder is stored with a trailing "\" so ProgramPath can append a name directly; an empty
// folder stays empty.
void SetProgramFolder(std::string folder) { ProgramFolderStore() = IncludeBackslash(folder); }

std::string IncludeBackslash(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out.back() != '\\') out += '\\';
  return out;
}

std::string ExcludeBackslash(std::string_view text) {
  if (!text.empty() && text.back() == '\\') text.remove_suffix(1);
  return std::string(text);
}

std::string ExtractFilePath(std::string_view path) {
  // The last "\" or ":" ends the folder part: "C:a.txt" gives "C:", and "a.txt" gives "".
  std::size_t p = path.find_last_of("\\:");
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
  std::size_t p = path.find_last_of("\\:");
  if (p == std::string_view::npos) return {};
  // Keep the delimiter when it ends a root ("C:\") or follows another one.
  if (p > 0 && path[p] == '\\' && path[p - 1] != '\\' && path[p - 1] != ':')
    return std::string(path.substr(0, p));
  // Roots and doubled delimiters keep their last delimiter: "C:\" gives "C:\", "C:" gives "C:",
  // and "\\x" gives "\\"; "C:\a\b" gives "C:\a".
  return std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
  std::size_t p = path.find_last_of("\\:");
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
  // The dot is searched for together with the delimiters, so a dot inside a folder name does not
  // count: "C:\a.b\c" finds the "\" last and gives "".
  std::size_t p = path.find_last_of(".\\:");
  if (p == std::string_view::npos || path[p] != '.') return {};
  return std::string(path.substr(p));
}

std::string ResolvePath(std::string_view name, std::string_view folder) {
  // When the program folder is empty as well, the name comes back with "/" turned into "\" and no
  // base in front.
  if (folder.empty()) folder = ProgramFolder();
  if (name.empty() || HasDrive(name)) return std::string(name);
  std::string base = IncludeBackslash(folder);
  std::string rest(name);
  for (char& c : rest)
    if (c == '/') c = '\\';
  int levels = 0;
  std::string remaining;
  // Each "..\" found counts one level, and text before a "..\" is dropped. For "a\..\b.txt" the
  // loop climbs one level and keeps "b.txt". The loop ends when SplitOff finds no separator and
  // hands back the whole remainder.
  for (;;) {
    std::string head = SplitOff(rest, "..\\");
    if (rest.empty()) {
      remaining = std::move(head);
      break;
    }
    ++levels;
  }
  // Worked: folder "C:\book\pages\" with "..\pic.jpg" becomes "C:\book\pages", then ExtractFileDir
  // gives "C:\book", and the result is "C:\book\pic.jpg". Climbing past the drive keeps "C:",
  // because ExtractFileDir("C:") is "C:".
  if (levels > 0) {
    base = ExcludeBackslash(base);
    for (int i = 0; i < levels; ++i) base = ExtractFileDir(base);
    base = IncludeBackslash(base);
  }
  return base + remaining;
}

std::string ProgramPath(std::string_view name) {
  if (name.empty()) return {};
  if (HasDrive(name)) return std::string(name);
  if (name.front() == '\\') name.remove_prefix(1);
  return ProgramFolder() + std::string(name);
}

std::string Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return std::string(text.substr(b, e - b));
}

bool TextToBool(std::string_view text, bool fallback) {
  std::string t = AnsiLowerCase(Trim(text));
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  return fallback;
}

std::string BoolToText(bool value) { return value ? "1" : "0"; }

std::string RgbToBgr(std::string_view text) {
  if (text.size() < 6) return std::string(text);
  return std::string(text.substr(4, 2)) + std::string(text.substr(2, 2)) +
         std::string(text.substr(0, 2));
}

std::uint32_t TextToColor(std::string_view text) {
  std::string t;
  // The text is rewritten into the "$" hexadecimal form that StrToInt receives. "#FF8000" becomes
  // "$0080FF" by reversing the byte pairs, and digits beyond the sixth after "#" are dropped by
  // RgbToBgr. A "$" text goes as written, and bare digits get a "$" in front.
  if (!text.empty() && text.front() == '#')
    t = "$" + RgbToBgr(text.substr(1));
  else if (!text.empty() && text.front() == '$')
    t = std::string(text);
  else
    t = "$" + std::string(text);
  return static_cast<std::uint32_t>(StrToInt(t));
}

std::string CollapseSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // lastWasSpace survives the dropped CR and LF, so "a \r\n b" becomes "a b". Tabs are not
  // collapsed.
  bool lastWasSpace = false;
  for (char c : text) {
    if (c == '\r' || c == '\n') continue;
    if (c == ' ') {
      if (lastWasSpace) continue;
      lastWasSpace = true;
    } else {
      lastWasSpace = false;
    }
    out += c;
  }
  return out;
}

std::string ShortenText(std::string_view text, std::size_t limit) {
  // A limit of 0 means no limit, and a text of exactly limit bytes is kept whole. Otherwise limit
  // - 1 bytes are kept and cut at their last space, with "...": "hello big world" with limit 10
  // keeps "hello big" and returns "hello...". Without a space, the limit - 1 bytes come back with
  // no "...".
  if (limit == 0 || limit > text.size()) return std::string(text);
  std::string_view kept = text.substr(0, limit - 1);
  std::size_t space = kept.rfind(' ');
  if (space == std::string_view::npos) return std::string(kept);
  return std::string(kept.substr(0, space)) + "...";
}

int FindInList(const std::vector<std::string>& list, std::string_view text, int start,
               TProgressSink* progress, bool prefixOnly) {
  std::string needle = AnsiLowerCase(text);
  // A negative start is read as 0. progress receives the count of lines looked at (index + 1)
  // before a match returns, so the last position reported is the matched line's own.
  for (int i = start < 0 ? 0 : start; i < static_cast<int>(list.size());) {
    std::string line = AnsiLowerCase(list[static_cast<std::size_t>(i)]);
    bool match = prefixOnly ? line.compare(0, needle.size(), needle) == 0
                            : line.find(needle) != std::string::npos;
    int matched = i;
    ++i;
    if (progress) progress->SetPosition(i);
    if (match) return matched;
  }
  return -1;
}

bool IsEven(long long number) { return number % 2 == 0; }

std::string ProgramRelativeName(std::string_view name) {
  if (name.find(':') == std::string_view::npos) return std::string(name);
  const std::size_t cut = std::min(ProgramFolder().size(), name.size());
  return std::string(name.substr(cut));
}

std::vector<std::string> SplitLines(std::string_view text) {
  return SplitLines(text, std::string_view::npos);
}

std::vector<std::string> SplitLines(std::string_view text, std::size_t maxLines, bool* cut) {
  std::vector<std::string> lines;
  bool shortened = false;
  auto add = [&](std::string_view line) { lines.emplace_back(line); };
  std::size_t start = 0;
  // The loop stops once maxLines lines are taken, and CR followed by LF is stepped over as one
  // ending. Worked: for "a\r\nb\n" it adds "a" and "b" and leaves start at the text's size, so no
  // empty last line is added.
  for (std::size_t i = 0; i < text.size() && lines.size() < maxLines; ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    add(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Text after the last ending becomes a line when room is left. Otherwise it marks the result as
  // cut. This is also how lines skipped by an early loop stop are noticed, since start then lies
  // before the end.
  if (start < text.size()) {
    if (lines.size() < maxLines)
      add(text.substr(start));
    else
      shortened = true;
  }
  if (cut) *cut = shortened;
  return lines;
}

}  // namespace remont::core
