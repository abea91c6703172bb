// The 24-bit linear congruential generator behind Rnd and Randomize.
#include "script/builtins/RndGenerator.h"

#include <cstring>

namespace script {

namespace {
constexpr uint32_t kMultiplier = 0x43FD43FD;
constexpr uint32_t kIncrement = 0xC39EC3;
constexpr uint32_t kMask = 0xFFFFFF;
}  // namespace

void RndGenerator::step() {
  // Only the low 24 bits are kept, so the seed stays in 0..16777215 and current() stays in [0, 1).
  m_seed = (m_seed * kMultiplier + kIncrement) & kMask;
}

float RndGenerator::current() const {
  return static_cast<float>(m_seed) / 16777216.0f;
}

float RndGenerator::rnd(std::optional<double> x) {
  const float f = x ? static_cast<float>(*x) : 1.0f;
  // Zero repeats the last number without stepping the sequence.
  if (f == 0.0f) return current();
  if (f < 0.0f) {
    uint32_t bits = 0;
    // A negative x reseeds from its float bit pattern folded with its top byte, then steps once,
    // so the same negative x always gives the same number.
    std::memcpy(&bits, &f, sizeof bits);
    m_seed = (bits + (bits >> 24)) & kMask;
  }
  step();
  return current();
}

void RndGenerator::randomize(double seed) {
  uint64_t bits = 0;
  std::memcpy(&bits, &seed, sizeof bits);
  uint32_t high = static_cast<uint32_t>(bits >> 32);
  // The high 32 bits of the double are folded to 16 and shifted into bits 8..23; only those seed
  // bits are replaced.
  high = ((high & 0xFFFF) ^ (high >> 16)) << 8;
  m_seed = (m_seed & 0xFF0000FF) | high;
}

}  // namespace script
