#pragma once

#include <string>

namespace remont::platform {

// Copies the named book file into a new, uniquely named file in the temporary folder whose
// name begins with "BMA", and returns its full (book-form) name. A name the book lacks gives
// the archive's "not found" message and an empty file. Throws std::runtime_error (naming the
// folder) when the file cannot be made. The caller deletes the file.
std::string ExtractToTempFile(const std::string& name);

// Deletes the script copies ("BMA" + six characters + ".tmp") that copies of the program which
// ended without their closing steps (killed, crashed) left in the temporary folder: those last
// modified more than olderThanSeconds ago. Only for a copy that holds the single-copy guard, so
// that no running copy owns them; the age keeps a copy being written by some other process safe.
// Returns how many were deleted; failures are silent.
int RemoveStaleTempCopies(int olderThanSeconds);

}  // namespace remont::platform
