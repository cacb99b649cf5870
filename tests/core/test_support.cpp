/*
 * Supplies test doubles and scratch resources for core tests: a message sink that records text,
 * file access that maps "Z:\" book paths onto native paths, temporary folders, and a temporary
 * settings home. RecordingSink and PlainFileAccess each install themselves in the core when
 * constructed and restore the previous object when destroyed, so nested instances must end in
 * reverse order. TempConfigHome owns a TempDir and points XDG_CONFIG_HOME at it. RunsWithinMemory
 * forks, caps the child's data segment and reports whether the body finished.
 */
#include "core/test_support.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "core/cp1251.h"

namespace remont::test {

// The previous sink is kept so the destructor can put it back; this lets a sink be nested inside
// another.
RecordingSink::RecordingSink() : previous_(core::SetMessageSink(this)) {}
RecordingSink::~RecordingSink() { core::SetMessageSink(previous_); }
void RecordingSink::ShowMessage(const std::string& text) { messages.push_back(text); }
// Error texts are also appended to messages, so messages and errorTitles line up only when no
// plain message was shown.
void RecordingSink::ShowError(const std::string& title, const std::string& text) {
  errorTitles.push_back(title);
  messages.push_back(text);
}

TempDir::TempDir() {
  std::random_device rd;
  // create_directory returns false when the name already exists, so a taken name just draws
  // another random number.
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("remont-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

TempConfigHome::TempConfigHome() {
  // Whether the variable existed is recorded separately, so the destructor can unset it instead of
  // setting it to an empty string.
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    hadOld_ = true;
    old_ = old;
  }
  setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
}

TempConfigHome::~TempConfigHome() {
  if (hadOld_)
    setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

std::filesystem::path TempDir::Write(const std::string& relative, const std::string& bytes) const {
  auto file = path_ / relative;
  // For relative "a/b.htm", the folder path_/a is created first.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

namespace {
std::filesystem::path NativePath(const std::string& bookPath) {
  // "Z:\a\b" keeps "\a\b" after substr(2), which becomes "/a/b"; a path on any other drive gives
  // an empty path.
  if (bookPath.size() < 3 || bookPath.compare(0, 3, "Z:\\") != 0) return {};
  std::string utf8 = core::ToUtf8(bookPath.substr(2));
  for (char& c : utf8)
    if (c == '\\') c = '/';
  return utf8;
}
}  // namespace

PlainFileAccess::PlainFileAccess() : previous_(core::SetFileAccess(this)) {}
PlainFileAccess::~PlainFileAccess() { core::SetFileAccess(previous_); }

bool PlainFileAccess::FileExists(const std::string& path) {
  auto native = NativePath(path);
  return !native.empty() && std::filesystem::is_regular_file(native);
}

std::unique_ptr<std::istream> PlainFileAccess::OpenRead(const std::string& path) {
  auto in = std::make_unique<std::ifstream>(NativePath(path), std::ios::binary);
  // A failed open, including one for the empty path of a non-Z: name, returns nullptr.
  if (!*in) return nullptr;
  return in;
}

// The inverse of NativePath: "/a/b" becomes "\a\b" and then "Z:\a\b".
std::string PlainFileAccess::BookPath(const std::filesystem::path& native) {
  std::string s = core::FromUtf8(native.string());
  for (char& c : s)
    if (c == '/') c = '\\';
  return "Z:" + s;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// The data segment's size now (VmData of /proc/self/status), in bytes; 0 when unknown.
std::size_t DataSize() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmData:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
  return 0;
}

}  // namespace

bool RunsWithinMemory(std::size_t budget, const std::function<void()>& body) {
#if defined(__SANITIZE_ADDRESS__)
  body();
  return true;
#else
  const pid_t child = fork();
  // A failed fork counts as not running within the budget.
  if (child < 0) return false;
  if (child == 0) {
    // The limit is computed in the child after the fork, so it is relative to the child's own
    // current data size.
    const rlimit limit{DataSize() + budget, DataSize() + budget};
    setrlimit(RLIMIT_DATA, &limit);
    try {
      body();
    } catch (const std::bad_alloc&) {
      // _exit leaves the child without running exit handlers or flushing stdio buffers copied from
      // the parent; any other exception ends the child abnormally, which the parent counts as
      // failure.
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

}  // namespace remont::test
