// Opens and reads every entry of thousands of randomly damaged archives: the reader must
// neither crash nor read out of bounds (this test also runs under AddressSanitizer).
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/archive_reader.h"
#include "core/archive_writer.h"
#include "core/file_access.h"
#include "core/str_utils.h"
#include "core/test_support.h"

using namespace remont::core;

namespace {

class MemoryAccess : public TFileAccess {
 public:
  std::string bytes;
  bool FileExists(const std::string& path) override { return path == "Z:\\book\\interface.dat"; }
  std::unique_ptr<std::istream> OpenRead(const std::string& path) override {
    if (!FileExists(path)) return nullptr;
    return std::make_unique<std::istringstream>(bytes);
  }
};

TEST(ArchiveFuzz, DamagedArchivesNeverCrash) {
  MemoryAccess access;
  TFileAccess* previous = SetFileAccess(&access);
  remont::test::RecordingSink sink;
  SetProgramFolder("Z:\\prog\\");

  TArchiveWriter w;
  std::mt19937 rng(20261212);
  for (int i = 0; i < 12; ++i) {
    std::string body(rng() % 300, 'x');
    for (char& c : body) c = static_cast<char>(rng());
    w.Add("dir\\entry" + std::to_string(i) + ".htm", body, i % 3 == 0);
  }
  const std::string good = w.Finish();

  int opened = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string bytes = good;
    switch (round % 4) {
      case 0:  // flip a few bytes anywhere
        for (int k = 0, n = 1 + static_cast<int>(rng() % 8); k < n; ++k)
          bytes[rng() % bytes.size()] = static_cast<char>(rng());
        break;
      case 1:  // truncate
        bytes.resize(rng() % bytes.size());
        break;
      case 2:  // damage the directory region only
        for (int k = 0; k < 4; ++k)
          bytes[bytes.size() - 1 - rng() % 120] = static_cast<char>(rng());
        break;
      default:  // random junk after a valid signature
        bytes = "BMA" + std::string(rng() % 64, '\0');
        for (std::size_t k = 3; k < bytes.size(); ++k) bytes[k] = static_cast<char>(rng());
    }
    access.bytes = bytes;
    if (OpenArchive("Z:\\book\\interface.dat")) {
      ++opened;
      for (int i = 0; i < 12; ++i) {
        std::string name = "dir\\entry" + std::to_string(i) + ".htm";
        TPack pack(name);
        EXPECT_LE(pack.Size(), bytes.size() + 300);
        EntryExists(name);
      }
    }
    CloseArchive();
  }
  EXPECT_GT(opened, 0);
  SetFileAccess(previous);
}

}  // namespace
