#pragma once
// The settings store that stands in for the current user's registry: one INI file,
// $XDG_CONFIG_HOME/remont/registry.ini. A key path such as "Software\Firm\Book" is a group
// path; value names and texts are cp1251 in the program and UTF-8 in the file. A damaged file
// reads as empty; nothing here throws.

#include <string>

namespace remont::platform {

class TRegistry {
 public:
  // The store's file (native path); tests point it elsewhere with XDG_CONFIG_HOME.
  static std::string FilePath();
  static void WriteString(const std::string& key, const std::string& name, const std::string& value);
  // The value, or fallback when the key or value does not exist.
  static std::string ReadString(const std::string& key, const std::string& name,
                                const std::string& fallback = {});
  static bool ValueExists(const std::string& key, const std::string& name);
  static void DeleteValue(const std::string& key, const std::string& name);
};

}  // namespace remont::platform
