#pragma once
// Keeping book names inside the book. Every file name that comes from a book (a page's link,
// picture or style sheet, a script, a contents file, a page list, a page request) is resolved
// against a folder and must land inside the book's folder; a name that climbs above it, names
// another absolute place or carries a URL scheme is not a book file at all. Names are book-form
// (a drive letter and ":", "\" between folders), cp1251.

#include <optional>
#include <string>
#include <string_view>

namespace remont::core {

// path with "/" made "\", and its "." parts, empty parts (doubled "\") and ".." parts taken out:
// a ".." climbs one folder, never above the drive ("Z:\..\a" is "Z:\a"). A trailing "\" stays.
// A name without a drive keeps the ".." parts that climb above its start.
std::string NormalizePath(std::string_view path);

// name resolved against folder as ResolvePath does it, then normalised: the full path a page's
// or a script's name stands for.
std::string ResolveBookPath(std::string_view name, std::string_view folder);

// The name of a book file relative to bookFolder (a full folder path), in its own letter case,
// "\" between folders: a relative name is taken from bookFolder itself, a full one must lie under
// it (letters compared without regard to case). Nothing when the name leaves the folder, names a
// folder rather than a file (empty, or ending with "\"), or has a part that no file name can
// have (a ":" after the drive, a control character).
std::optional<std::string> BookRelativeName(std::string_view name, std::string_view bookFolder);

// Whether text starts with a URL scheme ("http:", "file:", "javascript:"): two or more letters,
// digits, "+", "-" or "." before a ":", the first a letter. A drive letter ("C:") is no scheme.
bool HasUrlScheme(std::string_view text);

// Whether text is an address for the desktop's browser or mail program: "http:", "https:",
// "ftp:" or "mailto:", in any letter case.
bool IsWebAddress(std::string_view text);

// text with its "%" escapes ("%20", "%D0%B0") decoded: a run of escapes that spells UTF-8 (what
// a URL carries) becomes those characters in cp1251; any other run is taken as cp1251 bytes (what
// an author who escaped a cp1251 name wrote). A "%" without two hexadecimal digits stays.
std::string DecodePercents(std::string_view text);

}  // namespace remont::core
