// Speed of the dictionary object: a look-up of a word and a switch once the database is open must
// stay under a millisecond. Measured cold (300 different queries in turn, more than the object
// keeps answers for, so each one is worked out in the database) and warm (the same query again);
// rewording and the brain's person exchange for comparison.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/brain/Brain.h"
#include "platform/brain/WordNet.h"

namespace {

const char* const kWords[] = {
    "dog",    "cat",    "house",  "car",    "tree",   "water",  "book",   "friend", "school",
    "money",  "time",   "day",    "night",  "city",   "country", "music", "food",   "bread",
    "apple",  "river",  "mountain", "door", "window", "phone",  "letter", "paper",  "table",
    "chair",  "garden", "flower", "bird",   "horse",  "ship",   "train",  "road",   "street",
    "doctor", "teacher", "child", "mother", "father", "brother", "sister", "king",  "queen",
    "happy",  "sad",    "good",   "bad",    "big",    "small",  "fast",   "slow",   "run",
    "walk",   "eat",    "drink",  "sleep",  "write",  "read"};
const char* const kSwitches[] = {" -over", " -synsn", " -synsv", " -antsa", " -coorn"};

std::vector<std::string> coldQueries() {
  std::vector<std::string> queries;
  for (const char* s : kSwitches) {
    for (const char* w : kWords) queries.push_back(std::string(w) + s);
  }
  return queries;
}

void BM_GetWN_Cold(benchmark::State& state) {
  brain::WordNet wn;
  const auto queries = coldQueries();
  benchmark::DoNotOptimize(wn.GetWN("word -over"));  // opens the database
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(wn.GetWN(queries[i]));
    i = (i + 1) % queries.size();
  }
}
BENCHMARK(BM_GetWN_Cold)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GetWN_Warm(benchmark::State& state) {
  brain::WordNet wn;
  benchmark::DoNotOptimize(wn.GetWN("dog -over"));
  for (auto _ : state) benchmark::DoNotOptimize(wn.GetWN("dog -over"));
}
BENCHMARK(BM_GetWN_Warm)->Unit(benchmark::kMicrosecond);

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
