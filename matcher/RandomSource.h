// The random choice of the matching functions: a generator seeded with the current time in seconds
// when it is made, so that calls within the same second draw alike. Tests may fix the seed.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace matcher {

class RandomSource {
 public:
  // Seeds from the clock, or from the seed set for this thread by setTestSeed.
  RandomSource();
  explicit RandomSource(std::uint32_t seed) : m_engine(seed) {}

  // One uniformly distributed number in 0 to 2^31 - 1.
  std::uint32_t draw();
  // Index in 0 to count - 1 (count > 0) from one draw.
  std::size_t pick(std::size_t count) { return draw() % count; }

  // Fixes the seed of the sources made on this thread from now on; nullopt goes back to the clock.
  static void setTestSeed(std::optional<std::uint32_t> seed);

 private:
  std::mt19937 m_engine;
};

}  // namespace matcher
