#pragma once
// Book-form paths and native paths. Inside the program every full path has the book form: the
// native file system is drive Z: ("/opt/books/x.htm" is "Z:\opt\books\x.htm"), cp1251 text.
// Only file-system calls use native (UTF-8) paths.

#include <string>

namespace remont::platform {

// "Z:\a\b" -> "/a/b". Other drives have no native form: the result is empty. A name without a
// drive is taken as relative to the current folder ("a\b" -> "a/b").
std::string ToNativePath(const std::string& bookPath);

// "/a/b" -> "Z:\a\b"; relative native paths are made absolute first.
std::string FromNativePath(const std::string& nativePath);

// The native path of an existing file or folder whose name matches path without regard to the
// case of its components (cp1251 case table), as books written for a case-blind system expect.
// Returns path itself when it exists as written, and empty when nothing matches.
std::string FindNoCase(const std::string& nativePath);

}  // namespace remont::platform
