// From the click on "Options" in the compact menu window to the options dialog mapped by the window
// manager, in the real program with the default brain, the 2-D face, its voice on and a private
// sound server. The first opening after the start and the later ones are timed apart; the goal is
// 300 ms for each. The click is xdotool's; the dialog counts as mapped once xdotool finds it viewable
// (polled every few milliseconds, so a time is late by at most one poll).
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/AssistantProgram.h"
#include "tests/support/PulseAudioServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kDialogTitle = "^Brivo Vel Assistant Options$";
// The Options button in the compact menu window (its fixed layout): second of the button column.
constexpr int kOptionsX = 100 + 121 / 2, kOptionsY = 80 + 32 + 25 / 2;

std::string xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start("xdotool", arguments);
  tool.waitForFinished(10000);
  return tool.readAllStandardOutput().trimmed().toStdString();
}

std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// The first visible window whose title matches, "" when none is within the seconds given.
std::string findWindow(const char* title, double seconds, int pollMs) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    const std::string found = xdotool({"search", "--onlyvisible", "--name", title});
    if (!found.empty()) return firstLine(found);
    QThread::msleep(static_cast<unsigned long>(pollMs));
  } while (Clock::now() < deadline);
  return {};
}

// The private sound server, started once; the reason it cannot run, or "".
std::string soundServer() {
  static testing_support::PulseAudioServer server;
  static const bool started = server.start();
  return started ? std::string() : server.error() + " ";
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration starts the program, opens the dialog (the first time), closes it, and opens it
// again three times.
void ClickToDialogMapped(benchmark::State& state) {
  if (const std::string why = soundServer(); !why.empty()) {
    state.SkipWithError(("no sound server: " + why).c_str());
    return;
  }
  std::vector<double> first, later;
  for (auto _ : state) {
    bench::AssistantProgram assistant(
        "StartupAuto=False\r\nMSVoice=True\r\nFaceClass=VelFaceAsst.UVelFace\r\nScriptFile=vel5.bvp\r\n"
        "ScriptLanguage=VBScript\r\n",
        {});
    const std::string menu = findWindow("^Vel$", 30, 50);
    if (menu.empty()) {
      state.SkipWithError("the compact menu window never showed");
      return;
    }
    QThread::sleep(4);  // started, spoken its greeting and settled
    for (int opening = 0; opening < 4; ++opening) {
      xdotool({"mousemove", "--sync", "--window", QString::fromStdString(menu), QString::number(kOptionsX),
               QString::number(kOptionsY)});
      const auto clicked = Clock::now();
      xdotool({"click", "1"});
      const std::string dialog = findWindow(kDialogTitle, 20, 5);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - clicked).count();
      if (dialog.empty()) {
        state.SkipWithError("the options dialog never showed");
        return;
      }
      (opening == 0 ? first : later).push_back(ms);
      QThread::sleep(3);  // filled in
      xdotool({"windowactivate", QString::fromStdString(dialog)});
      QThread::msleep(300);
      xdotool({"key", "Escape"});
      for (int i = 0; i < 200 && !xdotool({"search", "--onlyvisible", "--name", kDialogTitle}).empty(); ++i)
        QThread::msleep(50);
      QThread::sleep(1);
    }
    state.SetIterationTime(first.back() / 1000);
  }
  state.counters["first_ms"] = median(first);
  state.counters["later_ms"] = median(later);
  std::printf(
      "click on Options to the dialog mapped, medians: first opening %.0f ms (%zu), later %.0f ms (%zu); "
      "goal <= 300 ms\n",
      median(first), first.size(), median(later), later.size());
}
BENCHMARK(ClickToDialogMapped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
