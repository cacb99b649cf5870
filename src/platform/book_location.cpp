/*
 * Turns the command-line argument into a book: an empty argument means the interface.dat beside
 * the program, an existing folder means the interface.dat inside it, and a missing path gives an
 * error. The guard name is derived from the canonical archive path.
 */
#include "platform/book_location.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace remont::platform {

namespace fs = std::filesystem;

namespace {

// 64-bit FNV-1a: a short, stable name for a path (not a secret).
std::string Hash(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

fs::path Canonical(const fs::path& path) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(path, ec);
  // When canonicalising fails, the lexical form is used instead, so "a/./b" still names the same
  // book as "a/b".
  return ec ? path.lexically_normal() : canonical;
}

}  // namespace

std::optional<TBookLocation> LocateBook(const std::string& argument,
                                        const std::string& programFolder, std::string* error) {
  const fs::path beside = Canonical(fs::path(programFolder) / "interface.dat");
  fs::path archive;
  if (argument.empty()) {
    archive = beside;
  } else {
    std::error_code ec;
    const fs::path given = Canonical(fs::absolute(fs::path(argument), ec));
    if (!fs::exists(given, ec)) {
      if (error) *error = "no such book: " + argument;
      return std::nullopt;
    }
    archive = fs::is_directory(given, ec) ? given / "interface.dat" : given;
  }
  TBookLocation book;
  book.archive = archive.string();
  book.folder = archive.parent_path().string();
  // Both sides are canonical, so reaching the beside book through its folder or a relative path
  // still gives the plain name.
  book.guard = archive == beside ? std::string("ТЕК") : "ТЕК-" + Hash(book.archive);
  return book;
}

}  // namespace remont::platform
