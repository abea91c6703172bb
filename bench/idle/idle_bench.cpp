// VelAsst at rest on the X server: after it has started and settled, the processor share of all its
// threads (time on a processor over the span) and its wake-ups a second (the times its threads were
// put on a processor) over a fixed span, from /proc/<pid>/task/*/schedstat. Three cases: the window
// shown with the 2-D face, shown without a face (-noface), and not shown. Goals: the face at rest at
// most 0.3 % and 10 wake-ups a second; hidden at most 0.05 %. The span is 60 s, or
// VEL_IDLE_SECONDS.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/Files.h"
#include "tests/support/TempDir.h"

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

// The program in a folder of its own with the default brain, no voice and no greeting.
class Assistant {
 public:
  explicit Assistant(Look look) {
    const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
    fs::copy_file(assets / "vel5.bvp", m_program.path() / "vel5.bvp");
    fs::copy(assets / "DefBrain", m_program.path() / "DefBrain", fs::copy_options::recursive);
    vel::writeFileAtomic(m_program.path() / "shortcut.dat", "");
    fs::create_directories(m_config.path() / "VelAsst");
    vel::writeFileAtomic(
        m_config.path() / "VelAsst" / "VelAsst.ini",
        "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nVelsName=Vel\r\nFaceClass=VelFaceAsst.UVelFace\r\n"
        "SayGreeting=False\r\nUpdateDB=FALSE\r\nScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\n");
    ::chmod(m_runtime.path().c_str(), 0700);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_runtime.path().string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(m_config.path().string()));
    environment.insert("HOME", QString::fromStdString(m_config.path().string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(QString::fromStdString(m_program.path().string()));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments;
    if (look != Look::Hidden) arguments << "<SHOWVEL>";
    if (look == Look::NoFace) arguments << "-noface";
    m_process.start(VEL_ASST_BINARY, arguments);
    m_process.waitForStarted(10000);
  }
  ~Assistant() {
    m_process.terminate();
    if (!m_process.waitForFinished(20000)) m_process.kill();
  }

  bool running() const { return m_process.state() == QProcess::Running; }
  qint64 pid() const { return m_process.processId(); }

 private:
  testing_support::TempDir m_program, m_config, m_runtime;
  QProcess m_process;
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

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
