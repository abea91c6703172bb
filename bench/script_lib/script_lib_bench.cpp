// Side-by-side benchmark of the built-in library against CPython: each workload's Main runs
// through the script host under Google Benchmark; then it and the same algorithm in python3 run
// by turns, and the program prints both times, their ratio and whether the checksums agree. Both
// sides measure processor time (best of five), so a busy machine skews the ratio less than wall
// time would, and taking turns puts a busy spell on both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include "base/Files.h"
#include "bench/PythonRunner.h"
#include "script/ScriptControl.h"

namespace {

struct Workload {
  const char* name;  // file name without extension
};

const Workload kWorkloads[] = {{"dictionary_heavy"}, {"regexp_heavy"}};

struct Outcome {
  double seconds = 0;  // best time of one Main
  std::string checksum;
};

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string benchFile(const std::string& name) {
  return std::string(VEL_BENCH_DIR) + "/" + name;
}

void runScript(benchmark::State& state, const std::string& name) {
  script::ScriptControl host;
  if (!host.AddCode(vel::readWholeFile(benchFile(name + ".vbs")))) {
    state.SkipWithError(host.Error().Description.c_str());
    return;
  }
  for (auto _ : state) {
    script::Value v = host.Run("Main");
    if (host.Error().Number != 0) {
      state.SkipWithError(host.Error().Description.c_str());
      return;
    }
    benchmark::DoNotOptimize(v);
  }
}

// The reference: Debian's own interpreter, what a user has (not whichever python3 is first on
// PATH).
constexpr const char* kPython = "/usr/bin/python3";

constexpr int kTurns = 5;

// The script's Main and its python twin, best of kTurns runs each, taking turns run by run.
void sideBySide(const std::string& name, Outcome& ours, Outcome& py) {
  ours = py = Outcome();
  script::ScriptControl host;
  if (!host.AddCode(vel::readWholeFile(benchFile(name + ".vbs")))) return;
  bench::PythonRunner python(
      {kPython, "-B", benchFile(name + ".py"), "serve"});  // -B: no __pycache__ in the tree
  ours.seconds = py.seconds = 1e30;
  for (int i = 0; i < kTurns; ++i) {
    const double start = cpuSeconds();
    script::Value v = host.Run("Main");
    ours.seconds = std::min(ours.seconds, cpuSeconds() - start);
    if (host.Error().Number != 0)
      ours.checksum = "error " + host.Error().Description;
    else
      ours.checksum = v.toString();
    // python answers "<seconds> <checksum>".
    const std::string answer = python.runOnce();
    double seconds = 0;
    char checksum[128] = {};
    if (std::sscanf(answer.c_str(), "%lf %127s", &seconds, checksum) == 2) {
      py.seconds = std::min(py.seconds, seconds);
      py.checksum = checksum;
    }
  }
  if (ours.seconds >= 1e30) ours.seconds = 0;
  if (py.seconds >= 1e30) py.seconds = 0;
}

void printComparison() {
  std::cout << "\nworkload         script cpu ms  python cpu ms  script/python   same result\n";
  bench::stayOnThisProcessor();
  for (const Workload& w : kWorkloads) {
    Outcome ours, py;
    sideBySide(w.name, ours, py);
    const double ratio = py.seconds > 0 ? ours.seconds / py.seconds : 0;
    std::printf(
        "%-18s %11.2f %14.2f %14.2f   %s\n", w.name, ours.seconds * 1e3, py.seconds * 1e3, ratio,
        ours.checksum == py.checksum ? "yes" : ("NO: " + ours.checksum + " vs " + py.checksum).c_str());
  }
  std::printf(
      "(ratio = script host time / %s time, processor time, best of five each, the two taking turns "
      "run by run on one processor; below 1 means the script host is faster)\n",
      kPython);
}

}  // namespace

int main(int argc, char** argv) {
  for (const Workload& w : kWorkloads) {
    const std::string name = w.name;
    benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State& s) { runScript(s, name); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printComparison();
  return 0;
}
