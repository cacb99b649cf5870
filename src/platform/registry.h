#pragma once
// The settings store that stands in for the current user's registry: one INI file,
// $XDG_CONFIG_HOME/remont/registry.ini. A key path such as "Software\Firm\Book" is a group
// path ("\" between groups; leading and trailing "\" ignored); value names and texts are cp1251
// in the program and UTF-8 in the file. A "/" in a value name is stored as "\", so it cannot open
// a group. Nothing here throws.
//
// The file is read once and kept; it is read again only when another copy of the program has
// changed it since. Every change is written through before the call returns, in one atomic step
// (a new file beside the old one, then renamed over it): a program killed at any moment leaves
// either the file before the change or the file after it. A TBatch makes several changes one
// step. A damaged file (unreadable lines, values longer than any the program writes, a file
// far larger than the program's ever are) is reported once, with a message naming it; the values
// that could be read are kept and the file is replaced at the next write.
// Window thread only.

#include <string>

namespace remont::platform {

class TRegistry {
 public:
  // The store's file (native path); tests point it elsewhere with XDG_CONFIG_HOME.
  static std::string FilePath();
  // Sets name under key to value, creating the folder, the file and the groups as needed. False
  // when the file cannot be written (the value is then kept only until the program ends). In a
  // batch the value is written when the batch ends, and true is returned.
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

  // Changes made while a batch lives are written together, in one step, when the outermost
  // batch ends (Commit, or the destructor).
  class TBatch {
   public:
    TBatch();
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;
    // Ends the batch; false when its changes could not be written. Nested batches leave the
    // writing to the outermost one and return true.
    bool Commit();

   private:
    bool open_ = true;
  };
};

}  // namespace remont::platform
