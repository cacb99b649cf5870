/*
 * Converts paths in both directions by swapping the drive prefix, the separators and the text
 * encoding. FindNoCase walks a path one part at a time: it tries each part as written and scans
 * that part's folder only when the part is not found.
 */
#include "platform/native_path.h"

#include <filesystem>
#include <system_error>

#include "core/cp1251.h"

namespace remont::platform {

namespace fs = std::filesystem;

std::string ToNativePath(const std::string& bookPath) {
  std::string rest;
  if (bookPath.size() >= 2 && bookPath[1] == ':') {
    if (core::UpperChar(bookPath[0]) != 'Z') return {};
    rest = bookPath.substr(2);
    // A drive with no separator after it starts from the root: "Z:a" becomes "\a" and then "/a",
    // and a bare "Z:" gives "/".
    if (rest.empty() || rest[0] != '\\') rest.insert(rest.begin(), '\\');
  } else {
    rest = bookPath;
  }
  std::string utf8 = core::ToUtf8(rest);
  for (char& c : utf8)
    if (c == '\\') c = '/';
  return utf8;
}

std::string FromNativePath(const std::string& nativePath) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(nativePath), ec);
  std::string s = core::FromUtf8(ec ? nativePath : p.string());
  for (char& c : s)
    if (c == '/') c = '\\';
  return "Z:" + s;
}

std::string FindNoCase(const std::string& nativePath) {
  std::error_code ec;
  if (nativePath.empty()) return {};
  if (fs::exists(nativePath, ec)) return nativePath;
  fs::path wanted(nativePath);
  fs::path found = wanted.is_absolute() ? wanted.root_path() : fs::path(".");
  for (const fs::path& part : wanted.relative_path()) {
    fs::path exact = found / part;
    if (fs::exists(exact, ec)) {
      found = exact;
      continue;
    }
    const std::string want = core::AnsiLowerCase(core::FromUtf8(part.string()));
    bool matched = false;
    for (fs::directory_iterator it(found, ec), end; !ec && it != end; it.increment(ec)) {
      if (core::AnsiLowerCase(core::FromUtf8(it->path().filename().string())) == want) {
        // The first entry that matches case-blind is taken; when several names differ only in
        // case, directory order decides which one wins.
        found = it->path();
        matched = true;
        break;
      }
    }
    if (!matched) return {};
  }
  // Relative searches start at ".", which lexically_normal strips, so "a/B" comes back as "a/b"
  // rather than "./a/b".
  if (!wanted.is_absolute()) found = found.lexically_normal();
  return found.string();
}

}  // namespace remont::platform
