// Side-by-side benchmark of the built-in library against CPython: each workload's Main runs
// through the script host under Google Benchmark, the same algorithm runs in python3, and the
// program prints both times, their ratio and whether the checksums agree. Both sides measure
// processor time (best of three), so a busy machine skews the ratio less than wall time would.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "base/Files.h"
#include "platform/script/ScriptControl.h"

namespace {

struct Workload {
  const char* name;  // file name without extension
};

const Workload kWorkloads[] = {{"dictionary_heavy"}, {"regexp_heavy"}};

struct Outcome {
  double seconds = 0;  // best time of one Main
  std::string checksum;
};

std::map<std::string, Outcome>& results() {
  static std::map<std::string, Outcome> r;
  return r;
}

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
  Outcome& out = results()[name];
  out.seconds = 1e30;
  for (auto _ : state) {
    const double start = cpuSeconds();
    script::Value v = host.Run("Main");
    const double took = cpuSeconds() - start;
    if (host.Error().Number != 0) {
      state.SkipWithError(host.Error().Description.c_str());
      return;
    }
    out.seconds = std::min(out.seconds, took);
    out.checksum = v.toString();
  }
}

// The reference: Debian's own interpreter, what a user has (not whichever python3 is first on
// PATH).
constexpr const char* kPython = "/usr/bin/python3";

// Runs the Python twin; it prints "<best seconds> <checksum>".
Outcome runPython(const std::string& name) {
  Outcome out;
  const std::string command = std::string(kPython) + " '" + benchFile(name + ".py") + "' 3";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char line[256] = {};
  if (fgets(line, sizeof line, pipe.get())) {
    char checksum[128] = {};
    if (std::sscanf(line, "%lf %127s", &out.seconds, checksum) == 2) out.checksum = checksum;
  }
  return out;
}

void printComparison() {
  std::cout << "\nworkload         script cpu ms  python cpu ms  script/python   same result\n";
  for (const Workload& w : kWorkloads) {
    const Outcome ours = results()[w.name];
    const Outcome py = runPython(w.name);
    const double ratio = py.seconds > 0 ? ours.seconds / py.seconds : 0;
    std::printf(
        "%-18s %11.2f %14.2f %14.2f   %s\n", w.name, ours.seconds * 1e3, py.seconds * 1e3, ratio,
        ours.checksum == py.checksum ? "yes" : ("NO: " + ours.checksum + " vs " + py.checksum).c_str());
  }
  std::printf(
      "(ratio = script host time / %s time, processor time, best of three; below 1 means the script "
      "host is faster)\n",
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
