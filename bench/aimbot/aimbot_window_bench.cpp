// The chat bot over a day of server traffic with its real bot window (offscreen): resident memory
// after 100,000 status lines and 10,000 replies against after the first 1,000 status lines (goal:
// at most 1.5x), and frames handled a second of processor time over the last 11,000 frames
// against the first 11,000 (goal: at least 0.9x).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "aimbot/forms/BotApp.h"
#include "aimbot/logic/Flap.h"
#include "bench/QuietUi.h"
#include "bench/ResidentMemory.h"
#include "platform/win/Launcher.h"

namespace {

using namespace aimbot;

struct NoLauncher : win::Launcher {
  bool startProgram(const std::string&, const std::vector<std::string>&, const std::string&) override {
    return false;
  }
  bool openWithDefault(const std::string&) override { return false; }
};

// The settings of a fresh user, in a folder of their own.
std::filesystem::path freshConfigHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vel-botbench.XXXXXX").string();
  const std::filesystem::path home = ::mkdtemp(pattern.data());
  ::setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  return home;
}

constexpr int kStatusLines = 100000;
constexpr int kReplies = 10000;
constexpr int kFrames = kStatusLines + kReplies;
// Every eleventh frame is a message that is answered at once; the others each log a status line.
bool isMessage(int frame) {
  return frame % 11 == 10;
}

void BM_DayOfTraffic(benchmark::State& state) {
  const std::filesystem::path home = freshConfigHome();
  for (auto _ : state) {
    bench::QuietUi ui;
    NoLauncher launcher;
    BotApp app(ui, launcher, CommandLine(""), home, nullptr);
    AimBot& bot = app.bot();
    bot.session().start("My Bot", "secret", 1, 1);
    bot.connected();
    int sequence = 1;
    const auto serverSends = [&](int type, const std::string& data) {
      bot.received(buildFlap(type, static_cast<uint16_t>(++sequence), data));
    };
    serverSends(kFrameSignOn, std::string("\0\0\0\1", 4));
    serverSends(kFrameData, "SIGN_ON:TOC1.0");
    serverSends(kFrameData, "NICK:My Bot");
    serverSends(kFrameData, "CONFIG:m 1\ng Buddies\nb chatfan\n");

    const auto handle = [&](int frame) {
      if (isMessage(frame)) {
        serverSends(kFrameData, "IM_IN:chatter" + std::to_string(frame % 50) +
                                    ":F:<HTML>Hello there, how are you today? (" + std::to_string(frame) +
                                    ")</HTML>");
        bot.tick();
      } else {
        serverSends(kFrameData, "UPDATE_BUDDY:chatter" + std::to_string(frame % 50) + ":T:0:0:0: O " +
                                    std::to_string(frame));
      }
      // The window lays out and paints as the event loop lets it.
      if (frame % 100 == 99) QCoreApplication::processEvents();
    };
    // The rate of a stretch is the median over its chunks, counted in the processor time the
    // program used, so that other work on a shared machine does not decide it.
    const auto processorSeconds = [] {
      timespec now{};
      ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
      return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    };
    constexpr int kChunk = 1000, kStretch = 11 * kChunk;
    std::vector<double> startRates, endRates;
    int statusLines = 0;
    double rssAfter1000 = 0;
    double chunkStart = processorSeconds();
    for (int frame = 0; frame < kFrames; ++frame) {
      handle(frame);
      if (!isMessage(frame) && ++statusLines == 1000) {
        QCoreApplication::processEvents();
        rssAfter1000 = static_cast<double>(bench::residentKb());
      }
      if ((frame + 1) % kChunk != 0) continue;
      const double rate = kChunk / (processorSeconds() - chunkStart);
      if (frame < kStretch) startRates.push_back(rate);
      if (frame >= kFrames - kStretch) endRates.push_back(rate);
      chunkStart = processorSeconds();
    }
    const auto median = [](std::vector<double> rates) {
      std::nth_element(rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(rates.size() / 2),
                       rates.end());
      return rates[rates.size() / 2];
    };
    const double startRate = median(startRates), endRate = median(endRates);
    QCoreApplication::processEvents();
    const double rssEnd = static_cast<double>(bench::residentKb());
    state.counters["rss_after_1000_kb"] = rssAfter1000;
    state.counters["rss_end_kb"] = rssEnd;
    state.counters["rss_ratio"] = rssEnd / rssAfter1000;
    state.counters["frames_per_s_start"] = startRate;
    state.counters["frames_per_s_end"] = endRate;
    state.counters["rate_ratio"] = endRate / startRate;
  }
  state.counters["goal_rss_ratio_max"] = 1.5;
  state.counters["goal_rate_ratio_min"] = 0.9;
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_DayOfTraffic)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
