// The random draws of the reply passes, from one replaceable source.
#pragma once

#include <functional>
#include <random>

namespace core {

class RandomSource {
 public:
  RandomSource();
  // Seeds from the clock (seconds since midnight, with their fraction).
  void seedFromClock();
  void seed(double value);
  // A number in [0, 1).
  float next();
  // Replaces the generator; tests hand in a fixed sequence. An empty function restores it.
  void replace(std::function<float()> source) { m_override = std::move(source); }

 private:
  std::mt19937 m_engine;
  std::function<float()> m_override;
};

}  // namespace core
