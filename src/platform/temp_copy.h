#pragma once

#include <string>

namespace remont::platform {

// Copies the named book file into a new, uniquely named file in the temporary folder whose
// name begins with "BMA", and returns its full (book-form) name. A name the book lacks gives
// the archive's "not found" message and an empty file. Throws std::runtime_error (naming the
// folder) when the file cannot be made. The caller deletes the file.
std::string ExtractToTempFile(const std::string& name);

}  // namespace remont::platform
