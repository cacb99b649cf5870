#pragma once
// The program's file access for the core: book-form paths, names found in any case.

#include "core/file_access.h"

namespace remont::platform {

class TNativeFileAccess : public core::TFileAccess {
 public:
  bool FileExists(const std::string& path) override;
  std::unique_ptr<std::istream> OpenRead(const std::string& path) override;
};

// Sets the core's program folder from the running program's file and installs the native file
// access. Call once at start, after the application object exists, from the window thread: both
// are process-wide state that the window thread alone uses.
void InitPlatform();

}  // namespace remont::platform

namespace remont::platform {

// Writes bytes to a book-form path, replacing the file. False when it cannot be written.
bool WriteBookFile(const std::string& path, const std::string& bytes);
// Removes a file given by its book-form path. False when there was nothing to remove.
bool DeleteBookFile(const std::string& path);

}  // namespace remont::platform
