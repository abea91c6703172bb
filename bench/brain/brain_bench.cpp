// Speed of the dictionary object: one look-up of a word and a switch after the first (which opens
// the database) must stay under a millisecond; rewording and the brain's text operations for
// comparison.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/brain/Brain.h"
#include "platform/brain/WordNet.h"

namespace {

const std::vector<std::string> kQueries = {"dog -over",   "run -synsv",  "happy -synsa",
                                           "car -meron",  "run -hypev",  "good -antsa",
                                           "tree -hypon", "dog -coorn"};

// Each query on its own, so the slowest one is visible.
void BM_GetWN(benchmark::State& state) {
  brain::WordNet wn;
  const std::string& query = kQueries[static_cast<size_t>(state.range(0))];
  benchmark::DoNotOptimize(wn.GetWN(query));  // the first look-up opens the database
  for (auto _ : state) benchmark::DoNotOptimize(wn.GetWN(query));
  state.SetLabel(query);
}
BENCHMARK(BM_GetWN)->DenseRange(0, static_cast<int>(kQueries.size()) - 1)->Unit(benchmark::kMicrosecond);

void BM_RewordSentence(benchmark::State& state) {
  brain::WordNet wn;
  const std::string sentence = "I want to buy a big car for my family before the summer holidays.";
  benchmark::DoNotOptimize(wn.RewordSentence(sentence));
  for (auto _ : state) benchmark::DoNotOptimize(wn.RewordSentence(sentence));
}
BENCHMARK(BM_RewordSentence)->Unit(benchmark::kMicrosecond);

void BM_SwitchPerson(benchmark::State& state) {
  brain::Brain b;
  for (auto _ : state) benchmark::DoNotOptimize(b.SwitchPerson("I think you owe me five dollars, my friend."));
}
BENCHMARK(BM_SwitchPerson)->Unit(benchmark::kMicrosecond);

}  // namespace
