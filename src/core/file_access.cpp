/*
 * Keeps the installed file access as a raw pointer it does not own, and reads whole files through
 * it. A file is opened only after the access reports that it exists, so with no access installed
 * every read fails.
 */
#include "core/file_access.h"

#include <iterator>

namespace remont::core {
namespace {
TFileAccess* gAccess = nullptr;
}

TFileAccess* SetFileAccess(TFileAccess* access) {
  TFileAccess* previous = gAccess;
  gAccess = access;
  return previous;
}

TFileAccess* FileAccess() { return gAccess; }

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Only regular files: a folder opened as a stream reports nonsense sizes.
  if (!gAccess || !gAccess->FileExists(path)) return false;
  auto in = gAccess->OpenRead(path);
  if (!in) return false;
  in->seekg(0, std::ios::end);
  auto size = in->tellg();
  in->seekg(0, std::ios::beg);
  if (size < 0) return false;
  // The size comes from seeking to the end. After the read, the buffer is cut to gcount, so a
  // short read leaves no stale bytes behind.
  bytes.resize(static_cast<std::size_t>(size));
  in->read(bytes.data(), size);
  bytes.resize(static_cast<std::size_t>(in->gcount()));
  return !in->bad();
}

}  // namespace remont::core
