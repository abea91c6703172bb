// The random draws of the reply passes.
#include "core/RandomSource.h"

#include <chrono>
#include <cstring>

namespace core {

RandomSource::RandomSource() {
  seedFromClock();
}

void RandomSource::seedFromClock() {
  using namespace std::chrono;
  auto now = system_clock::now();
  // Subtracting the start of the current day leaves the time of day; for example 06:00:00.5 gives
  // 21600.5 seconds.
  auto sinceMidnight = now - floor<days>(now);
  seed(duration<double>(sinceMidnight).count());
}

void RandomSource::seed(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // The high 32 bits are folded into the low ones, so both the exponent and the fraction of the
  // double change the 32-bit seed.
  m_engine.seed(static_cast<std::mt19937::result_type>(bits ^ (bits >> 32)));
}

float RandomSource::next() {
  if (m_override) return m_override();
  // The top 24 bits divided by 2^24 fit a float exactly, so the largest draw is (2^24 - 1) / 2^24,
  // which is below 1.
  return static_cast<float>(m_engine() >> 8) / 16777216.0f;
}

}  // namespace core
