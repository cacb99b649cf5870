#pragma once
// The core reads files only through this seam, with book-form paths (Z:\opt\book\a.htm). The
// platform layer installs the real one (native paths, names found without regard to case);
// tests may install their own. The installed access is process-wide state: window thread only
// (it is set and read without locking).

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

namespace remont::core {

class TFileAccess {
 public:
  virtual ~TFileAccess() = default;
  // True when a regular file exists at path.
  virtual bool FileExists(const std::string& path) = 0;
  // Opens the file for binary reading; nullptr when it cannot be opened.
  virtual std::unique_ptr<std::istream> OpenRead(const std::string& path) = 0;
};

// Installs access (not owned). Returns the previous one. Without one, no file exists.
TFileAccess* SetFileAccess(TFileAccess* access);
TFileAccess* FileAccess();

// Whole content of a regular file; false when there is none at path or it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace remont::core
