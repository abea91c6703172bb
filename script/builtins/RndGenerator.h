// The script language's random-number generator: a 24-bit linear congruential generator with
// the language's seeding rules for Rnd and Randomize, so seeded sequences repeat exactly.
#pragma once

#include <cstdint>
#include <optional>

namespace script {

class RndGenerator {
 public:
  explicit RndGenerator(uint32_t seed = 0x50000) : m_seed(seed) {}
  // Rnd(): the next number in [0, 1). Rnd(x): x > 0 the next number, x = 0 the last one again,
  // x < 0 a number fixed by x (it also reseeds the sequence).
  float rnd(std::optional<double> x = std::nullopt);
  // Randomize n: mixes the number into the seed.
  void randomize(double seed);

  uint32_t seed() const { return m_seed; }

 private:
  void step();
  float current() const;

  uint32_t m_seed = 0x50000;
};

}  // namespace script
