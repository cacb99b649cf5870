// remont-book: packs a folder into a book archive, lists an archive, unpacks one.
#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/book_checker.h"
#include "core/archive_format.h"
#include "core/archive_writer.h"
#include "core/cp1251.h"

namespace fs = std::filesystem;
using namespace remont::core;

namespace {

const char* kHelp = R"(remont-book - make and inspect remont book archives (interface.dat)

Usage:
  remont-book pack DIR -o ARCHIVE [--scramble PATTERN]... [--exclude PATTERN]...
                   [--encode cp1251] [--text EXT]...
  remont-book list ARCHIVE
  remont-book unpack ARCHIVE -o DIR
  remont-book check BOOK [--json] [--encode cp1251]
  remont-book --help

pack     Stores every file below DIR. Entry names are the paths relative to DIR with "\"
         between folders, lower-cased (cp1251, Cyrillic included).
         --scramble PATTERN  stores the entries matching PATTERN scrambled; a pattern with
                             "/" is matched against the whole name ("pages/*.htm"), one
                             without against the file name ("*.txt"); may be repeated.
         --exclude PATTERN   leaves matching files out (same matching); may be repeated.
         --encode cp1251     converts UTF-8 text files to cp1251 while packing (a UTF-8
                             byte-order mark is dropped). Text files are those ending in
                             .txt .htm .html .css .ind .cap .con .lst and any --text EXT.
list     Prints name, size, offset and whether the entry is scrambled, one entry a line.
unpack   Writes every entry, unscrambled, below DIR with names back in native form (UTF-8,
         "/" between folders).

check    Checks a whole book (an archive, or a folder holding the book's files and perhaps
         its interface.dat): the interface scripts its windows are built from and every
         script they show, the files keys, actions, contents files and file.ind name, and
         every page those reach (links, pictures, style sheets, anchors), and reports pages
         nothing reaches. One finding a line, "file:line: error|warning: message", in
         Russian when the locale is Russian; --json writes a JSON list instead. Exit code
         0 when clean, 1 for warnings only, 2 for errors. --encode cp1251 reads the
         book's loose text files as UTF-8, as pack --encode would store them: a folder an
         author writes in UTF-8 is checked before it is packed.

Bad input (not an archive, a truncated directory, an entry past the end of the file, a name
that would leave DIR) is reported and the exit code is 1.
)";

// Returns 1 so a caller can end with `return Fail(...)` and give the tool's usual error exit code.
int Fail(const std::string& message) {
  std::cerr << "remont-book: " << message << "\n";
  return 1;
}

// Reads the whole file in binary. It returns false when the file cannot be opened or the stream
// went bad while reading.
bool ReadAll(const fs::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  bytes = s.str();
  return !in.bad();
}

// Keeps the raw file bytes beside the parsed directory, because each entry's Offset and Size point
// into those bytes.
struct Archive {
  std::string bytes;
  TDirectory directory;
  const std::vector<TData>& entries() const { return directory.Entries; }
};

// Reads and checks an archive; prints the fault and returns false on bad input.
bool LoadArchive(const std::string& file, Archive& archive) {
  if (!ReadAll(file, archive.bytes)) {
    Fail("cannot read " + file);
    return false;
  }
  std::istringstream in(archive.bytes);
  try {
    // ReadArchiveDirectory reports bad input by throwing TArchiveError. The error is caught here,
    // so List and Unpack only see a true or false result.
    archive.directory = ReadArchiveDirectory(in, archive.bytes.size());
  } catch (const TArchiveError& e) {
    Fail(file + ": not a usable book archive: " + e.what());
    return false;
  }
  return true;
}

// The sum is taken in 64 bits, so a large Offset plus Size cannot wrap around to a small number
// that passes the check. An entry ending exactly at the file's end is inside.
bool EntryInside(const TData& e, std::size_t fileSize) {
  return static_cast<std::uint64_t>(e.Offset) + e.Size <= fileSize;
}

// Entry names are stored in cp1251 and are converted to UTF-8 before they reach the terminal or an
// error message.
std::string PrintableName(std::string_view cp1251) { return ToUtf8(cp1251); }

// Lists every entry, including those that run past the end of the file. Each such entry is
// reported and counted, and any one of them makes the exit code 1.
int List(const std::string& file) {
  Archive a;
  if (!LoadArchive(file, a)) return 1;
  int bad = 0;
  std::printf("%-48s %10s %10s %s\n", "name", "size", "offset", "scrambled");
  for (const TData& e : a.entries()) {
    // Only a Scrambled value of exactly 1 prints "yes"; every other value prints "no".
    std::printf("%-48s %10u %10u %s\n", PrintableName(e.Name).c_str(), e.Size, e.Offset,
                e.Scrambled == 1 ? "yes" : "no");
    if (!EntryInside(e, a.bytes.size())) {
      Fail(file + ": entry " + PrintableName(e.Name) + " runs past the end of the file");
      ++bad;
    }
  }
  std::printf("%zu entries\n", a.entries().size());
  return bad ? 1 : 0;
}

// The native relative path for an entry name, or empty when it would leave the target folder.
fs::path SafeRelativePath(std::string_view name) {
  // Example: "pages\elektro\a.htm" becomes "pages/elektro/a.htm". "pages\..\x", "\x", "c:x" and
  // "." all give an empty path. A colon anywhere is refused, so drive-letter names cannot be
  // written outside the target folder.
  std::string utf8 = ToUtf8(name);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  fs::path p(utf8);
  if (utf8.empty() || p.is_absolute() || utf8.find(':') != std::string::npos) return {};
  for (const auto& part : p)
    if (part == ".." || part == ".") return {};
  return p;
}

// Keeps going past bad entries so the good ones still get written, and returns 1 if any entry was
// skipped or failed.
int Unpack(const std::string& file, const std::string& outDir) {
  Archive a;
  if (!LoadArchive(file, a)) return 1;
  int bad = 0;
  for (const TData& e : a.entries()) {
    fs::path rel = SafeRelativePath(e.Name);
    if (rel.empty()) {
      Fail("entry name \"" + PrintableName(e.Name) + "\" would leave " + outDir + "; skipped");
      ++bad;
      continue;
    }
    if (!EntryInside(e, a.bytes.size())) {
      Fail("entry " + PrintableName(e.Name) + " runs past the end of the file; skipped");
      ++bad;
      continue;
    }
    // The substr cannot throw here, because EntryInside has already shown that Offset + Size lies
    // within the bytes.
    std::string data = a.bytes.substr(e.Offset, e.Size);
    if (e.Scrambled == 1) Unscramble(data);
    fs::path target = fs::path(outDir) / rel;
    std::error_code ec;
    // A failure is ignored at this point. If the folder is missing, the ofstream below fails to
    // open and the entry is reported as "cannot write".
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) {
      Fail("cannot write " + target.string());
      ++bad;
    }
  }
  return bad ? 1 : 0;
}

bool Matches(const std::vector<std::string>& patterns, const std::string& relUtf8) {
  std::string lower = ToUtf8(AnsiLowerCase(FromUtf8(relUtf8)));
  std::string base = fs::path(lower).filename().string();
  for (const auto& pattern : patterns) {
    std::string p = ToUtf8(AnsiLowerCase(FromUtf8(pattern)));
    const std::string& subject = p.find('/') != std::string::npos ? lower : base;
    if (fnmatch(p.c_str(), subject.c_str(), 0) == 0) return true;
  }
  return false;
}

// Stops at the first bad file and writes nothing. The output file is only opened once the whole
// archive has been built.
int Pack(const std::string& dir, const std::string& out, const std::vector<std::string>& scramble,
         const std::vector<std::string>& exclude, bool encode, std::vector<std::string> textExts) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return Fail(dir + " is not a folder");
  // The built-in text extensions are added to any given with --text.
  for (std::string_view ext : kBookTextExtensions) textExts.emplace_back(ext);
  std::vector<fs::path> files;
  // Advancing with an error_code stops the loop on a walk error instead of throwing; the error is
  // reported just below.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  if (ec) return Fail("cannot walk " + dir + ": " + ec.message());
  // Sorting makes the entry order independent of the order the file system lists files in, so the
  // same folder always packs the same way.
  std::sort(files.begin(), files.end());

  TArchiveWriter writer;
  for (const fs::path& file : files) {
    std::string rel = fs::relative(file, dir).generic_string();
    if (Matches(exclude, rel)) continue;
    std::string name = FromUtf8(rel);
    // A "?" that appears only after conversion stands for a character cp1251 lacks. A "?" that was
    // already in the UTF-8 name is kept.
    if (name.find('?') != std::string::npos && rel.find('?') == std::string::npos)
      return Fail(rel + ": the name has characters that cp1251 lacks");
    std::replace(name.begin(), name.end(), '/', '\\');
    name = AnsiLowerCase(name);
    // The length is checked on the cp1251 bytes after lower-casing. A Cyrillic letter counts as
    // one byte here, though it takes two bytes in UTF-8.
    if (name.size() > 255) return Fail(rel + ": the name is longer than 255 bytes");
    std::string bytes;
    if (!ReadAll(file, bytes)) return Fail("cannot read " + file.string());
    // The extension is lower-cased, so "A.TXT" is treated as text like "a.txt".
    std::string ext = AnsiLowerCase(file.extension().string());
    if (encode && std::find(textExts.begin(), textExts.end(), ext) != textExts.end()) {
      bytes = FromUtf8Text(bytes);
    }
    // Scrambling is decided by the same pattern matching as --exclude, applied to the relative
    // UTF-8 path.
    writer.Add(name, std::move(bytes), Matches(scramble, rel));
  }
  std::string archive;
  try {
    archive = writer.Finish();
  } catch (const std::exception& e) {
    return Fail(std::string("cannot pack: ") + e.what());
  }
  std::ofstream o(out, std::ios::binary | std::ios::trunc);
  o.write(archive.data(), static_cast<std::streamsize>(archive.size()));
  if (!o) return Fail("cannot write " + out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kHelp;
    // With no arguments the help is printed and the exit code is 1. An explicit --help or -h exits
    // 0.
    return args.empty() ? 1 : 0;
  }
  std::string command = args[0], output;
  std::vector<std::string> positional, scramble, exclude, textExts;
  bool encode = false, json = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Consumes the next argument as the option's value by advancing i. If the option is the last
    // argument, it reports the error and returns null.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        Fail(std::string(what) + " needs a value");
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "-o") {
      auto v = value("-o");
      if (!v) return 1;
      output = *v;
    } else if (a == "--scramble") {
      auto v = value("--scramble");
      if (!v) return 1;
      scramble.push_back(*v);
    } else if (a == "--exclude") {
      auto v = value("--exclude");
      if (!v) return 1;
      exclude.push_back(*v);
    } else if (a == "--text") {
      auto v = value("--text");
      if (!v) return 1;
      // A value without a leading dot gets one: "ini" becomes ".ini".
      textExts.push_back(v->front() == '.' ? *v : "." + *v);
    } else if (a == "--encode") {
      auto v = value("--encode");
      if (!v) return 1;
      if (*v != "cp1251") return Fail("only --encode cp1251 is known");
      encode = true;
    } else if (a == "--json") {
      json = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return Fail("unknown option " + a + " (see --help)");
    } else {
      positional.push_back(a);
    }
  }
  // Options may appear anywhere and with any command. Options a command does not use, such as
  // --scramble with list, are ignored.
  if (command == "pack" && positional.size() == 1 && !output.empty())
    return Pack(positional[0], output, scramble, exclude, encode, textExts);
  if (command == "list" && positional.size() == 1) return List(positional[0]);
  // The check options are passed in this order: JSON output, Russian messages from the locale, and
  // reading loose text as UTF-8.
  if (command == "check" && positional.size() == 1)
    return remont::app::CheckBookCommand(
        positional[0], {json, remont::app::RussianLocale(), encode}, std::cout, std::cerr);
  if (command == "unpack" && positional.size() == 1 && !output.empty())
    return Unpack(positional[0], output);
  return Fail("bad command line (see --help)");
}
