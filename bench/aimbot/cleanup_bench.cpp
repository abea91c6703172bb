// The typo corrector on a chat message of 800 characters (the longest the bot answers). Goal: at
// most 0.5 ms a message.
#include <benchmark/benchmark.h>

#include <string>

#include "aimbot/utilities/SentenceCleanup.h"

namespace {

// A chatty message with typos, abbreviations, contractions and punctuation, cut to 800 characters.
std::string longMessage() {
  const std::string piece =
      "hey u r teh best, i dont know waht to say!! i recieve alot of mesages abotu your freind and "
      "ur comapny; did u get my email @ work?? becuse i shoudl of been there. Its a NICE day, isn't not it? ";
  std::string message;
  while (message.size() < 800) message += piece;
  return message.substr(0, 800);
}

void FixTyposLongMessage(benchmark::State& state) {
  const std::string message = longMessage();
  for (auto _ : state) benchmark::DoNotOptimize(modBrain::FixTypos(message));
  state.SetLabel("goal: 0.5 ms");
}
BENCHMARK(FixTyposLongMessage)->Unit(benchmark::kMicrosecond);

// The whole chain on the same message.
void FixProperNounsLongMessage(benchmark::State& state) {
  const std::string message = longMessage();
  for (auto _ : state) benchmark::DoNotOptimize(modBrain::FixProperNouns(message, false));
}
BENCHMARK(FixProperNounsLongMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
