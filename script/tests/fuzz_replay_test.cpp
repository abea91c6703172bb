// Replays the script fuzzers' seed corpus and every input that once crashed them.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "script/fuzz/ScriptFuzzInput.h"

namespace {

namespace fs = std::filesystem;

// Lists the regular files of one folder under script/fuzz in the source tree. They are sorted so
// the replay order and trace names are the same on every run.
std::vector<fs::path> inputs(const char* folder) {
  std::vector<fs::path> out;
  fs::path dir = fs::path(VEL_SOURCE_DIR) / "script/fuzz" / folder;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(FuzzReplay, SavedCrashersNoLongerCrash) {
  std::vector<fs::path> crashers = inputs("regressions");
  // An empty folder fails here instead of passing with nothing replayed.
  EXPECT_FALSE(crashers.empty());
  for (const fs::path& p : crashers) {
    SCOPED_TRACE(p.filename().string());
    std::string code = vel::readWholeFile(p);
    // Results are not checked: the case passes as long as parsing and running each input return.
    script_fuzz::parseInput(code);
    script_fuzz::runInput(code);
  }
}

TEST(FuzzReplay, SeedCorpusRuns) {
  std::vector<fs::path> seeds = inputs("corpus");
  EXPECT_FALSE(seeds.empty());
  for (const fs::path& p : seeds) {
    SCOPED_TRACE(p.filename().string());
    std::string code = vel::readWholeFile(p);
    script_fuzz::parseInput(code);
    script_fuzz::runInput(code);
  }
}

}  // namespace
