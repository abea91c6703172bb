// VelAsst at rest on the X server: after it has started and settled, the processor share of all its
// threads (time on a processor over the span) and its wake-ups a second (the times its threads were
// put on a processor) over a fixed span, from /proc/<pid>/task/*/schedstat. Three cases: the window
// shown with the 2-D face, shown without a face (-noface), and not shown. Goals: the face at rest at
// most 0.3 % and 10 wake-ups a second; hidden at most 0.05 %. The span is 60 s, or
// VEL_IDLE_SECONDS.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/AssistantProgram.h"

namespace {

namespace fs = std::filesystem;

enum class Look { Face, NoFace, Hidden };

// Nanoseconds on a processor and times put on one, per thread of a process.
struct ThreadTimes {
  double runNs = 0;
  double slices = 0;
};

std::map<std::string, ThreadTimes> threadTimes(qint64 pid) {
  std::map<std::string, ThreadTimes> times;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    ThreadTimes t;
    double waitNs = 0;
    if (in >> t.runNs >> waitNs >> t.slices) times[task.path().filename().string()] = t;
  }
  return times;
}

// The program with the default brain, no voice and no greeting.
class Assistant {
 public:
  explicit Assistant(Look look)
      : m_program(
            "FaceClass=VelFaceAsst.UVelFace\r\nSayGreeting=False\r\nUpdateDB=FALSE\r\nScriptFile=vel5.bvp\r\n"
            "ScriptLanguage=VBScript\r\n",
            look == Look::Hidden   ? QStringList{}
            : look == Look::NoFace ? QStringList{"<SHOWVEL>", "-noface"}
                                   : QStringList{"<SHOWVEL>"}) {
    m_program.process().waitForStarted(10000);
  }

  bool running() { return m_program.process().state() == QProcess::Running; }
  qint64 pid() { return m_program.process().processId(); }

 private:
  bench::AssistantProgram m_program;
};

int spanSeconds() {
  const char* text = std::getenv("VEL_IDLE_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 60;
}

void AtRest(benchmark::State& state, Look look) {
  for (auto _ : state) {
    Assistant assistant(look);
    QThread::sleep(8);  // started, first painted and settled
    if (!assistant.running()) {
      state.SkipWithError("VelAsst did not start or ended");
      return;
    }
    const auto before = threadTimes(assistant.pid());
    const auto start = std::chrono::steady_clock::now();
    QThread::sleep(static_cast<unsigned long>(spanSeconds()));
    const auto after = threadTimes(assistant.pid());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A thread started during the span counts from nothing; one that ended is left out.
    double runNs = 0, slices = 0;
    for (const auto& [tid, now] : after) {
      const auto was = before.find(tid);
      runNs += now.runNs - (was == before.end() ? 0 : was->second.runNs);
      slices += now.slices - (was == before.end() ? 0 : was->second.slices);
    }
    state.SetIterationTime(seconds);
    state.counters["cpu_percent"] = runNs / 1e9 / seconds * 100;
    state.counters["wakeups_per_s"] = slices / seconds;
    state.counters["threads"] = static_cast<double>(after.size());
  }
}

BENCHMARK_CAPTURE(AtRest, FaceShown, Look::Face)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(AtRest, NoFace, Look::NoFace)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(AtRest, Hidden, Look::Hidden)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
