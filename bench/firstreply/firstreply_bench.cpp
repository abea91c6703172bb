// Enter in the character window to the first sample of the spoken reply heard at a private null
// sink: for the first reply after the program started, and for the replies after it. The goal: the
// first within twice the later ones; the medians and their ratio are printed. The sink's monitor is
// recorded from well before Enter; the reply's first loud sample, counted from the moment Enter was
// pressed, is the time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"
#include "bench/AssistantProgram.h"
#include "charwin/logic/SkinLayout.h"
#include "skin/SkinData.h"
#include "skin/SkinLoader.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRate = 16000;

std::string run(const QStringList& arguments) {
  QProcess tool;
  tool.start("xdotool", arguments);
  tool.waitForFinished(10000);
  return tool.readAllStandardOutput().trimmed().toStdString();
}

// The program in a folder of its own with the default brain and its voice on.
class Assistant {
 public:
  explicit Assistant(testing_support::PulseAudioServer& sound) : m_sound(sound) {}

  // The character window's id once it is shown, "" when it never is.
  std::string window() {
    for (int i = 0; i < 300; ++i) {
      const std::string found = run({"search", "--onlyvisible", "--name", " talking to "});
      if (!found.empty()) return found.substr(0, found.find('\n'));
      QThread::msleep(50);
    }
    return {};
  }

  // Types a sentence and presses Enter; seconds from Enter to the reply's first loud sample.
  double reply(const std::string& window, const std::string& sentence) {
    // A click into the input box, at its place in the built-in skin's layout.
    skin::SkinData skin;
    SkinLoader::setBuiltInSkin(skin);
    const QRect input = charwin::layoutSkin(skin, 1, charwin::scaledSkinSize(skin, 1)).skinUser;
    const QString id = QString::fromStdString(window);
    run({"windowactivate", "--sync", id});
    run({"mousemove", "--window", id, QString::number(input.center().x()),
         QString::number(input.center().y()), "click", "1"});
    run({"key", "ctrl+a", "BackSpace"});
    run({"type", "--delay", "10", QString::fromStdString(sentence)});
    // A recorder asking for 5 ms: the sink plays in blocks that short, so the time is good to a
    // few milliseconds (with blocks of 20 ms a single time strays by up to one either way).
    auto recording = m_sound.record(kRate, std::chrono::milliseconds(5));
    QThread::msleep(700);  // the recorder is under way well before Enter
    const auto enter = Clock::now();
    run({"key", "Return"});
    QThread::msleep(3000);
    // The recording ends when it is stopped: its samples are counted back from there, whenever
    // the recorder began.
    const auto stopped = Clock::now();
    const std::vector<int16_t> heard = recording->stop();
    const double sinceEnter = std::chrono::duration<double>(stopped - enter).count();
    for (size_t i = 0; i < heard.size(); ++i) {
      const double at = sinceEnter - double(heard.size() - i) / kRate;
      if (at >= 0 && std::abs(heard[i]) > 1000) return at;
    }
    return -1;
  }

 private:
  testing_support::PulseAudioServer& m_sound;
  bench::AssistantProgram m_program{
      "MSVoice=True\r\nSayGreeting=False\r\nUpdateDB=FALSE\r\nScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\n",
      {"<SHOWVEL>"}};
};

testing_support::PulseAudioServer& sound() {
  static testing_support::PulseAudioServer server;
  static bool started = server.start();
  (void)started;
  return server;
}

// The times measured, in seconds: first replies [0], later ones [1].
std::vector<double> g_measured[2];

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The first reply of a freshly started program (later = false), or the third one (later = true).
void EnterToFirstSample(benchmark::State& state, bool later) {
  if (!sound().running()) {
    state.SkipWithError(("no private sound server: " + sound().error()).c_str());
    return;
  }
  for (auto _ : state) {
    Assistant assistant(sound());
    const std::string window = assistant.window();
    if (window.empty()) {
      state.SkipWithError("the character window never showed");
      return;
    }
    QThread::msleep(1500);  // the start-up has come to rest
    double seconds = assistant.reply(window, "what day is it");
    for (int i = 0; later && i < 2 && seconds >= 0; ++i) {
      QThread::msleep(3000);  // the reply before has been heard to its end
      seconds = assistant.reply(window, "what day is it");
    }
    if (seconds < 0) {
      state.SkipWithError("no reply was heard");
      return;
    }
    state.SetIterationTime(seconds);
    g_measured[later].push_back(seconds);
  }
}

BENCHMARK_CAPTURE(EnterToFirstSample, FirstReplyAfterStart, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(EnterToFirstSample, LaterReply, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double first = median(g_measured[0]) * 1000, later = median(g_measured[1]) * 1000;
  if (first > 0 && later > 0)
    std::printf(
        "Enter to the first sample heard, medians: first reply %.0f ms, later replies %.0f ms; ratio %.2f "
        "(goal <= 2)\n",
        first, later, first / later);
  return 0;
}
