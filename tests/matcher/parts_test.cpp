// Running a task for each part: every index once, from several callers at once, and a task's
// failure given back to its caller.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "matcher/Parts.h"

namespace matcher {
namespace {

TEST(Parts, EveryIndexOnceFromSeveralCallers) {
  std::vector<std::thread> callers;
  std::atomic<int> wrong{0};
  for (int caller = 0; caller < 4; ++caller) {
    callers.emplace_back([&wrong] {
      for (std::size_t count : {std::size_t{1}, std::size_t{3}, std::size_t{20}}) {
        std::vector<std::atomic<int>> runs(count);
        RunParts(count, [&](std::size_t index) { ++runs[index]; });
        for (const auto& ran : runs) wrong += ran.load() != 1;
      }
    });
  }
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(Parts, AFailureComesBackAfterTheOtherTasks) {
  std::atomic<int> finished{0};
  EXPECT_THROW(RunParts(6,
                        [&](std::size_t index) {
                          if (index == 2) throw std::runtime_error("part 2");
                          ++finished;
                        }),
               std::runtime_error);
  EXPECT_EQ(finished.load(), 5);
}

TEST(Parts, CountFollowsTheSize) {
  EXPECT_EQ(PartCount(0), 1u);
  EXPECT_EQ(PartCount(1024 * 1024), 1u);
  EXPECT_GE(PartCount(std::uint64_t{1} << 40), 1u);
  EXPECT_LE(PartCount(std::uint64_t{1} << 40), 8u);
  setPartsForTesting(5);
  EXPECT_EQ(PartCount(10), 5u);
  setPartsForTesting(0);
  // The parts cover the file without gaps.
  for (std::uint64_t size : {0u, 1u, 7u, 1000u}) {
    EXPECT_EQ(PartBegin(size, 0, 3), 0u);
    EXPECT_EQ(PartBegin(size, 3, 3), size);
    EXPECT_LE(PartBegin(size, 1, 3), PartBegin(size, 2, 3));
  }
}

TEST(Parts, FreeProcessors) {
  const struct {
    std::size_t allowed, online, runnable, free;
  } cases[] = {
      {8, 8, 1, 8},                 // an idle machine: the caller alone
      {8, 8, 0, 8},                 // the count could not be read
      {8, 8, 4, 5},                 // three other threads run
      {8, 8, 20, 1},                // a busy machine: at least the caller's own processor
      {2, 8, 1, 2},                 // two of eight processors allowed, idle
      {2, 8, 7, 2},                 // six others fit on the processors not allowed
      {2, 8, 8, 1},                 // a seventh takes one of ours
      {1, 8, 1, 1},  {0, 0, 1, 1},  // nonsense in: one
      {4, 2, 1, 4},                 // fewer online than allowed: the allowed ones count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FreeProcessors(c.allowed, c.online, c.runnable), c.free)
        << c.allowed << " allowed, " << c.online << " online, " << c.runnable << " runnable";
  }
}

}  // namespace
}  // namespace matcher
