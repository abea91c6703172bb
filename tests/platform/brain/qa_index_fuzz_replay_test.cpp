// Replays the compiled question-and-answer fuzzer's seed corpus.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "tests/fuzz/QaIndexFuzzInput.h"

namespace {

// Every regular file in the qaindex seed corpus is passed to qaIndexFuzzInputHolds, which must
// return true for each one.
TEST(QaIndexFuzzReplay, SeedCorpusKeepsThePromises) {
  std::vector<std::filesystem::path> seeds;
  for (const auto& e : std::filesystem::directory_iterator(VEL_SOURCE_DIR "/tests/fuzz/corpus/qaindex"))
    if (e.is_regular_file()) seeds.push_back(e.path());
  // Without this check, an empty or misplaced corpus directory would let the test pass having
  // checked nothing.
  EXPECT_FALSE(seeds.empty());
  for (const auto& p : seeds) {
    // A failing seed is reported by its file name.
    SCOPED_TRACE(p.filename().string());
    const std::string bytes = vel::readWholeFile(p);
    EXPECT_TRUE(qaIndexFuzzInputHolds(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
}

}  // namespace
