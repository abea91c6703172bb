// Replays the seed corpus of every fuzz target around a check of tests/fuzz/inputs: each seed must
// keep the check's promise in the ordinary build too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/inputs/ChannelFrameFuzzInput.h"
#include "tests/fuzz/inputs/CharacterPackageFuzzInput.h"
#include "tests/fuzz/inputs/DesktopEntryFuzzInput.h"
#include "tests/fuzz/inputs/FaceFileFuzzInput.h"
#include "tests/fuzz/inputs/IniFileFuzzInput.h"
#include "tests/fuzz/inputs/PlainTextFuzzInput.h"
#include "tests/fuzz/inputs/RegistryFuzzInput.h"
#include "tests/fuzz/inputs/SignatureFuzzInput.h"
#include "tests/fuzz/inputs/TocFrameFuzzInput.h"

namespace {

// Pairs a corpus folder name under tests/fuzz/corpus with the check every seed in it must pass;
// the name also becomes the instantiated test's suffix.
struct Target {
  const char* corpus;
  bool (*holds)(const uint8_t*, size_t);
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter, so a failure
// names the corpus instead of dumping the struct's bytes.
void PrintTo(const Target& target, std::ostream* out) {
  *out << target.corpus;
}

class FuzzCorpus : public testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EverySeedKeepsTheCheck) {
  // VEL_SOURCE_DIR has to come from the build as the source tree's root, which makes the path
  // independent of the working directory.
  const auto folder = std::filesystem::path(VEL_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam().corpus;
  int seeds = 0;
  // If the folder is missing, the directory_iterator constructor throws, so the test fails with an
  // exception rather than reaching the seed count below.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // Reads the whole file in binary mode, so NULs and carriage returns reach the check unchanged.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(GetParam().holds(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << entry.path();
    ++seeds;
  }
  // Without this, an empty or misnamed corpus folder would pass with no checks run.
  EXPECT_GT(seeds, 0) << "no seeds in " << folder;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FuzzCorpus,
    testing::Values(Target{"channel_frame", channelFrameFuzzInputHolds},
                    Target{"ini_file", iniFileFuzzInputHolds}, Target{"registry", registryFuzzInputHolds},
                    Target{"desktop_entry", desktopEntryFuzzInputHolds},
                    Target{"character_package", characterPackageFuzzInputHolds},
                    Target{"face_file", faceFileFuzzInputHolds}, Target{"signature", signatureFuzzInputHolds},
                    Target{"plain_text", plainTextFuzzInputHolds},
                    Target{"toc_frame", tocFrameFuzzInputHolds}),
    [](const testing::TestParamInfo<Target>& target) { return std::string(target.param.corpus); });

}  // namespace
