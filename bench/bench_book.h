#pragma once
// What the widget benchmarks share: a book in the temporary folder holding one script, opened
// as the program opens its book, and a wall-clock timer.

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/archive_reader.h"
#include "core/archive_writer.h"
#include "core/file_access.h"
#include "core/messages.h"
#include "core/str_utils.h"
#include "platform/native_file_access.h"
#include "platform/native_path.h"

namespace remont::bench {

// Packs a script as "struct_bench.txt" (or a set of files) into interface.dat in a folder of the
// temporary folder, makes that folder the program folder and opens the book. The folder goes with
// the object.
class TBenchBook {
 public:
  explicit TBenchBook(const std::string& script)
      : TBenchBook(std::vector<std::pair<std::string, std::string>>{{"struct_bench.txt", script}}) {
  }
  // A book of the given name=bytes files (scripts, "struct_*", stored scrambled).
  explicit TBenchBook(const std::vector<std::pair<std::string, std::string>>& files)
      : dir_(std::filesystem::temp_directory_path() / "remont-widget-bench") {
    std::filesystem::create_directories(dir_);
    core::TArchiveWriter writer;
    for (const auto& [name, bytes] : files) writer.Add(name, bytes, name.rfind("struct_", 0) == 0);
    const std::string bytes = writer.Finish();
    std::ofstream(dir_ / "interface.dat", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    core::SetProgramFolder(platform::FromNativePath(dir_.string()));
    core::OpenArchive(core::ProgramPath("interface.dat"));
  }
  ~TBenchBook() {
    core::CloseArchive();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TBenchBook(const TBenchBook&) = delete;
  TBenchBook& operator=(const TBenchBook&) = delete;

 private:
  std::filesystem::path dir_;
};

// Messages of the program go to the terminal instead of boxes.
class TQuietSink : public core::TMessageSink {
 public:
  void ShowMessage(const std::string& text) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
  }
};

// What every widget benchmark sets up, as the program does: the native file access and a message
// sink (to the terminal); both are put back when it goes.
class TBenchProgram {
 public:
  TBenchProgram()
      : previousAccess_(core::SetFileAccess(&access_)),
        previousSink_(core::SetMessageSink(&sink_)) {}
  ~TBenchProgram() {
    core::SetMessageSink(previousSink_);
    core::SetFileAccess(previousAccess_);
  }
  TBenchProgram(const TBenchProgram&) = delete;
  TBenchProgram& operator=(const TBenchProgram&) = delete;

 private:
  platform::TNativeFileAccess access_;
  TQuietSink sink_;
  core::TFileAccess* previousAccess_;
  core::TMessageSink* previousSink_;
};

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them: figures
// are quoted with the load they were measured under.
inline std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return in ? one + " " + five + " " + fifteen : std::string("unknown");
}

inline double Seconds(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

}  // namespace remont::bench
