// The string sort on ordered, reversed and shuffled input against std::sort with the same order,
// at two sizes; prints the time ratios, which stay flat as the size grows (no quadratic cost).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/Text.h"
#include "core/mdlArray.h"

namespace {

using Texts = std::vector<std::string>;

// The values double as the second benchmark argument and as indexes into kShapeNames, so the two
// lists must stay in the same order.
enum Shape { kAscending, kDescending, kShuffled };
const char* const kShapeNames[] = {"sorted", "reversed", "shuffled"};

Texts makeTexts(long count, Shape shape) {
  Texts texts(static_cast<size_t>(count));
  for (long i = 0; i < count; ++i) {
    char line[48];
    // Eight zero-padded digits make byte order match numeric order: "Appointment 00000009 at noon"
    // sorts before "Appointment 00000010 at noon", so ascending i already gives sorted input.
    std::snprintf(line, sizeof line, "Appointment %08ld at noon", i);
    texts[static_cast<size_t>(i)] = line;
  }
  if (shape == kDescending) std::reverse(texts.begin(), texts.end());
  // The fixed seed gives both sorts the same shuffled data on every run.
  if (shape == kShuffled) std::shuffle(texts.begin(), texts.end(), std::mt19937(42));
  return texts;
}

void runSort(benchmark::State& state, bool ours) {
  const Texts input = makeTexts(state.range(0), static_cast<Shape>(state.range(1)));
  for (auto _ : state) {
    // The copy is untimed and made afresh each iteration; otherwise every iteration after the
    // first would sort data that is already sorted.
    state.PauseTiming();
    Texts texts = input;
    state.ResumeTiming();
    if (ours) {
      mdlArray::SortStrings(texts, 0);
    } else {
      std::sort(texts.begin(), texts.end(),
                [](const std::string& a, const std::string& b) { return vel::compareBinary(a, b) < 0; });
    }
    // Keeps the sorted result observable so the sort is not optimized away.
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetLabel(kShapeNames[state.range(1)]);
}

void BM_SortStrings(benchmark::State& state) {
  runSort(state, true);
}
void BM_StdSort(benchmark::State& state) {
  runSort(state, false);
}

void sizesAndShapes(benchmark::internal::Benchmark* b) {
  // The two sizes differ tenfold, which the growth line in printRatios relies on.
  for (long count : {10000L, 100000L}) {
    for (long shape : {kAscending, kDescending, kShuffled}) b->Args({count, shape});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SortStrings)->Apply(sizesAndShapes);
BENCHMARK(BM_StdSort)->Apply(sizesAndShapes);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // Keyed by the full run name, such as "BM_SortStrings/10000/1"; a later run with the same name
    // overwrites the earlier one.
    for (const auto& run : runs) m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void printRatios() const {
    std::printf("\nSortStrings / std::sort (same data, same order):\n");
    for (long count : {10000L, 100000L}) {
      for (int shape : {kAscending, kDescending, kShuffled}) {
        // Rebuilds the name suffix from Args, with the shape written as its enum number.
        std::string args = "/" + std::to_string(count) + "/" + std::to_string(shape);
        auto ours = m_times.find("BM_SortStrings" + args);
        auto std = m_times.find("BM_StdSort" + args);
        // A pair is skipped when a filter left out either side.
        if (ours == m_times.end() || std == m_times.end()) continue;
        std::printf("  %7ld %-9s ratio %.2f\n", count, kShapeNames[shape], ours->second / std->second);
      }
    }
    // The "/0" suffix is sorted input at each size; a result near 10x means linear growth.
    auto small = m_times.find("BM_SortStrings/10000/0");
    auto large = m_times.find("BM_SortStrings/100000/0");
    if (small != m_times.end() && large != m_times.end()) {
      std::printf("SortStrings, sorted input, 10x the texts costs %.1fx the time (quadratic: 100x)\n",
                  large->second / small->second);
    }
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Stops with status 1 on unknown flags before any benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
