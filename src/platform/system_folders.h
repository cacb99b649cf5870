#pragma once
// The system's folders and temporary files, as book-form paths ending with "\".

#include <string>

namespace remont::platform {

// The temporary folder.
std::string TempFolder();
// Where the program keeps files of its own that the desktop may read (the wallpaper):
// $XDG_DATA_HOME/remont/, created on demand.
std::string WindowsFolder();
// Creates a new empty, uniquely named file in folder whose name begins with prefix, and returns
// its full name; empty when the file cannot be made. The caller removes it.
std::string TempFileName(const std::string& folder, const std::string& prefix);
// The path with each component in the case the file system has it (components that do not
// exist stay as written). Relative paths become full ones.
std::string LongPathName(const std::string& path);

}  // namespace remont::platform
