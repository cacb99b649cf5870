#pragma once
// Helpers shared by the tests of every layer.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/file_access.h"
#include "core/messages.h"

namespace remont::test {

// Records every message shown while it lives, instead of showing it.
class RecordingSink : public core::TMessageSink {
 public:
  RecordingSink();
  ~RecordingSink() override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& title, const std::string& text) override;
  std::vector<std::string> messages;     // cp1251, in the order shown (errors too)
  std::vector<std::string> errorTitles;  // titles of the error boxes, in order

 private:
  core::TMessageSink* previous_;
};

// A fresh empty folder under the temporary folder, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes bytes to a file below the folder (creating sub-folders) and returns its full path.
  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// Installs plain file access for the core while it lives: book paths "Z:\\a\\b" are the native
// paths "/a/b" (exact case; the program's own access also finds names in any case).
class PlainFileAccess : public core::TFileAccess {
 public:
  PlainFileAccess();
  ~PlainFileAccess() override;
  bool FileExists(const std::string& path) override;
  std::unique_ptr<std::istream> OpenRead(const std::string& path) override;
  static std::string BookPath(const std::filesystem::path& native);

 private:
  core::TFileAccess* previous_;
};

// Points XDG_CONFIG_HOME (where the settings store lives) at a fresh empty folder while it
// lives, so that a test neither reads nor leaves the reader's settings or another test's.
class TempConfigHome {
 public:
  TempConfigHome();
  ~TempConfigHome();
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  bool hadOld_ = false;
  std::string old_;
};

std::string ReadFile(const std::filesystem::path& file);

// Runs body in a child process whose heap may grow by at most budget bytes; true when body
// returned there without running out. Under the sanitizers, whose allocator cannot live under
// such a limit, body runs unbounded and only its return counts. For memory bounds of code that
// reads book input: a test, not a timer.
bool RunsWithinMemory(std::size_t budget, const std::function<void()>& body);

}  // namespace remont::test
