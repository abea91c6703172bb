// The clock-seeded generator of the matching functions.
#include "matcher/RandomSource.h"

#include <ctime>

namespace matcher {
namespace {

// Seeds each RandomSource from the current time in seconds, unless this thread has set a test
// seed; each draw keeps the engine's top 31 bits.
thread_local std::optional<std::uint32_t> t_testSeed;

std::uint32_t clockSeed() {
  if (t_testSeed) return *t_testSeed;
  return static_cast<std::uint32_t>(std::time(nullptr));
}

}  // namespace

RandomSource::RandomSource() : m_engine(clockSeed()) {}

std::uint32_t RandomSource::draw() {
  // Shifting the 32-bit output right by one keeps results in 0 to 2^31 - 1.
  return m_engine() >> 1;
}

void RandomSource::setTestSeed(std::optional<std::uint32_t> seed) {
  t_testSeed = seed;
}

}  // namespace matcher
