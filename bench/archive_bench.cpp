// Book archive: opening a large directory, name lookups, reading a scrambled entry, refusing a
// 2 GB file whose header makes all of it a directory.
//   build/bin/archive_bench --benchmark_min_time=0.5
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>

#include "core/archive_reader.h"
#include "core/archive_writer.h"
#include "core/cp1251.h"
#include "core/messages.h"
#include "platform/native_file_access.h"
#include "platform/native_path.h"

using namespace remont;

namespace {

constexpr int kEntries = 100000;
const std::filesystem::path kDir = std::filesystem::temp_directory_path() / "remont-archive-bench";

std::string Name(int i) {
  return "pages\\glava" + std::to_string(i % 97) + "\\page" + std::to_string(i) + ".htm";
}

struct Fixture {
  std::string bigArchive, smallArchive, loose;
  std::vector<std::string> names;
  Fixture() {
    std::filesystem::create_directories(kDir);
    core::TArchiveWriter big;
    for (int i = 0; i < kEntries; ++i) {
      names.push_back(Name(i));
      big.Add(names.back(), "<html>" + std::to_string(i) + "</html>", i % 2 == 0);
    }
    Write(kDir / "big.dat", big.Finish());
    std::string mb(1 << 20, '\0');
    for (std::size_t i = 0; i < mb.size(); ++i) mb[i] = static_cast<char>(i * 31 + 7);
    core::TArchiveWriter small;
    small.Add("big.jpg", mb, true);
    Write(kDir / "small.dat", small.Finish());
    Write(kDir / "loose.jpg", mb);
    bigArchive = platform::FromNativePath((kDir / "big.dat").string());
    smallArchive = platform::FromNativePath((kDir / "small.dat").string());
    loose = platform::FromNativePath((kDir / "loose.jpg").string());
  }
  static void Write(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_OpenArchive100k(benchmark::State& state) {
  for (auto _ : state) {
    bool ok = core::OpenArchive(F().bigArchive);
    benchmark::DoNotOptimize(ok);
    state.PauseTiming();
    core::CloseArchive();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenArchive100k)->Unit(benchmark::kMillisecond);

void BM_LookupEveryName_Index(benchmark::State& state) {
  core::OpenArchive(F().bigArchive);
  for (auto _ : state) {
    long sum = 0;
    for (const auto& n : F().names) sum += core::FindEntry(n);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  core::CloseArchive();
}
BENCHMARK(BM_LookupEveryName_Index)->Unit(benchmark::kMillisecond);

// The same lookups as a linear scan from the last entry, lower-casing each name first.
void BM_LookupEveryName_LinearScan(benchmark::State& state) {
  std::vector<std::string> stored = F().names;
  const int sample = 2000;  // a full pass would take minutes; scale per lookup instead
  for (auto _ : state) {
    long sum = 0;
    for (int k = 0; k < sample; ++k) {
      std::string lower = core::AnsiLowerCase(F().names[static_cast<std::size_t>(k * 50)]);
      int found = -1;
      for (int i = kEntries - 1; i >= 0; --i)
        if (stored[static_cast<std::size_t>(i)] == lower) {
          found = i;
          break;
        }
      sum += found;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * sample);
}
BENCHMARK(BM_LookupEveryName_LinearScan)->Unit(benchmark::kMillisecond);

void BM_Read1MbScrambledEntry(benchmark::State& state) {
  core::OpenArchive(F().smallArchive);
  for (auto _ : state) {
    core::TPack pack("big.jpg");
    benchmark::DoNotOptimize(pack.Bytes().data());
  }
  state.SetBytesProcessed(state.iterations() * (1 << 20));
  core::CloseArchive();
}
BENCHMARK(BM_Read1MbScrambledEntry)->Unit(benchmark::kMicrosecond);

void BM_Read1MbLooseFile(benchmark::State& state) {
  core::CloseArchive();
  for (auto _ : state) {
    core::TPack pack(F().loose);
    benchmark::DoNotOptimize(pack.Bytes().data());
  }
  state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_Read1MbLooseFile)->Unit(benchmark::kMicrosecond);

// A sparse file of 2 GB whose header puts the directory at offset 15: every byte after the
// header is a zero, which starts a nameless 10-byte entry, and the last entry is cut short, so
// the whole file must be walked before it is refused. Made once; main removes it.
const std::filesystem::path& SparseFile() {
  static const std::filesystem::path file = [] {
    std::filesystem::create_directories(kDir);
    auto p = kDir / "sparse2g.dat";
    std::string header = std::string("BMA") + std::string(4, '\0') + std::string("\x0F\0\0\0", 4) +
                         std::string(4, '\0');
    std::ofstream(p, std::ios::binary)
        .write(header.data(), static_cast<std::streamsize>(header.size()));
    std::filesystem::resize_file(p, std::uintmax_t{1} << 31);
    return p;
  }();
  return file;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Each repetition is one open. The first one of the run also brings the file's holes into the
// page cache. peak_MB is the process's peak resident memory.
void BM_RefuseSparse2GbDirectoryAt15(benchmark::State& state) {
  const std::string path = platform::FromNativePath(SparseFile().string());
  // Counts the messages instead of printing them: each open must end with one.
  struct CountingSink : core::TMessageSink {
    int shown = 0;
    void ShowMessage(const std::string&) override { ++shown; }
  } sink;
  core::TMessageSink* previous = core::SetMessageSink(&sink);
  for (auto _ : state) {
    bool ok = core::OpenArchive(path);
    if (ok) state.SkipWithError("the sparse archive opened");
  }
  core::SetMessageSink(previous);
  if (sink.shown != static_cast<int>(state.iterations())) state.SkipWithError("no message");
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RefuseSparse2GbDirectoryAt15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The floor for the above: the same 2 GB read through the same kind of stream in 1 MB pieces.
void BM_ReadSparse2GbFloor(benchmark::State& state) {
  std::vector<char> chunk(std::size_t{1} << 20);
  for (auto _ : state) {
    std::ifstream in(SparseFile(), std::ios::binary);
    std::size_t total = 0;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
      total += static_cast<std::size_t>(in.gcount());
    benchmark::DoNotOptimize(total);
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ReadSparse2GbFloor)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  platform::InitPlatform();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(kDir);
  return 0;
}
