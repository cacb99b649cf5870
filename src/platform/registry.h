#pragma once
// The settings store that stands in for the current user's registry: one INI file,
// $XDG_CONFIG_HOME/remont/registry.ini. A key path such as "Software\Firm\Book" is a group
// path ("\" between groups; leading and trailing "\" ignored); value names and texts are cp1251
// in the program and UTF-8 in the file. A "/" in a value name is stored as "\", so it cannot open
// a group. A damaged file reads as empty; nothing here throws.
// Every call opens the file anew and writes it through before returning, so a value written is
// read back at once, by this program or another copy of it. No state is kept between calls.

#include <string>

namespace remont::platform {

class TRegistry {
 public:
  // The store's file (native path); tests point it elsewhere with XDG_CONFIG_HOME.
  static std::string FilePath();
  // Sets name under key to value, creating the folder, the file and the groups as needed. False
  // when the file cannot be written (the value is then not kept).
  static bool WriteString(const std::string& key, const std::string& name,
                          const std::string& value);
  // The value, or fallback when the key or value does not exist or the file cannot be read.
  static std::string ReadString(const std::string& key, const std::string& name,
                                const std::string& fallback = {});
  // Whether name exists under key (with any value, the empty text included).
  static bool ValueExists(const std::string& key, const std::string& name);
  // Removes name under key; nothing happens when it does not exist. Other values of the key stay.
  // False when the file cannot be written.
  static bool DeleteValue(const std::string& key, const std::string& name);
};

}  // namespace remont::platform
