// The chat bot's speed goals: decoding 10,000 frames in at most 5 ms; at most 1 ms of the engine's
// own time per message (arrival, queue, tick, tags, sending; the brain script left out); resident
// memory growing at most 1 MB over 10,000 replies; 20,000 warners handled in under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "aimbot/logic/AimBot.h"
#include "aimbot/logic/Flap.h"

namespace {

using namespace aimbot;

struct NullWindows : BotHost {
  bool botWindowVisible() override { return true; }
  void loadBotWindow() override {}
  void showBotWindow() override {}
  void unloadBotWindow() override {}
  void countdownStarted() override {}
  void activity(Entry, const std::string&, const std::string&) override {}
};
struct CountingSocket : BotSocket {
  size_t bytes = 0;
  void write(std::string_view data) override { bytes += data.size(); }
  void connectTo(const std::string&, int) override {}
  void close() override {}
};
// A brain that answers at once, so that only the engine's own work is measured.
struct InstantBrain : BotBrain {
  std::string GetBotResponse(const BotBrainCall& call, ScriptState& values) override {
    values.Hate = "1";
    values.PrevSent = "Nice to talk with you, " + call.userName + ".";
    return "Nice to talk with you, <NAME>. <TOPIC>What else is new?</TOPIC> It is <TIME>.";
  }
};

std::string message(int i) {
  return "IM_IN:chatter" + std::to_string(i % 50) + ":F:<HTML><BODY>Hello there, how are you today? (" +
         std::to_string(i) + ")</BODY></HTML>";
}

double residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_Decode10000Frames(benchmark::State& state) {
  std::string stream;
  for (int i = 0; i < 10000; ++i) stream += buildFlap(kFrameData, static_cast<uint16_t>(i), message(i));
  // Handed over in reads of 1,400 bytes, as a network delivers them.
  for (auto _ : state) {
    FlapReader reader;
    size_t frames = 0, bytes = 0;
    for (size_t at = 0; at < stream.size(); at += 1400) {
      reader.append(std::string_view(stream).substr(at, 1400));
      while (auto frame = reader.next()) {
        ++frames;
        bytes += frame->data.size();
      }
    }
    benchmark::DoNotOptimize(bytes);
    if (frames != 10000) state.SkipWithError("frames lost");
  }
  state.counters["goal_ms"] = 5;
}
BENCHMARK(BM_Decode10000Frames)->Unit(benchmark::kMillisecond);

struct Bot {
  NullWindows windows;
  CountingSocket socket;
  InstantBrain brain;
  AimBot bot{windows, socket, brain, [] { return vel::calendar::DateTime{2026, 12, 13, 9, 41, 0}; }};
  Bot() {
    bot.signOn("My Bot", "secret", "127.0.0.1", 5190, 1, 1);
    bot.connected();
    // Signed on: only then does the engine answer.
    bot.received(buildFlap(kFrameSignOn, 1, std::string("\0\0\0\1", 4)));
    bot.received(buildFlap(kFrameData, 2, "SIGN_ON:TOC1.0"));
  }
  void answer(int i) {
    bot.received(buildFlap(kFrameData, 1, message(i)));
    bot.tick();
  }
};

void BM_EngineTimePerMessage(benchmark::State& state) {
  Bot bot;
  int i = 0;
  for (auto _ : state) bot.answer(i++);
  if (bot.socket.bytes == 0) state.SkipWithError("nothing sent");
  state.counters["goal_ms"] = 1;
}
BENCHMARK(BM_EngineTimePerMessage)->Unit(benchmark::kMicrosecond);

void BM_MemoryOver10000Replies(benchmark::State& state) {
  for (auto _ : state) {
    Bot bot;
    for (int i = 0; i < 1000; ++i) bot.answer(i);  // the records and buffers reach their size
    const double before = residentKb();
    for (int i = 0; i < 10000; ++i) bot.answer(i);
    state.counters["rss_growth_kb"] = residentKb() - before;
  }
  state.counters["goal_kb"] = 1024;
}
BENCHMARK(BM_MemoryOver10000Replies)->Unit(benchmark::kMillisecond)->Iterations(1);

// A flood of warnings: 20,000 different warners with `Warn` "1" (each warned back, within the
// limits, and ignored), then a message from each. Goal: under 1 second in all.
void BM_TwentyThousandWarners(benchmark::State& state) {
  struct NoActions : WarningActions {
    void warnUser(const std::string&) override {}
    void status(const std::string&) override {}
    void sendInstantMessage(const std::string&, const std::string&) override {}
  } actions;
  for (auto _ : state) {
    Warnings warnings(actions, [] { return vel::calendar::DateTime{2026, 3, 4, 9, 15, 0}; });
    warnings.setWarnOption("1");
    size_t queued = 0;
    for (int i = 0; i < 20000; ++i) warnings.onWarned("10", "warner" + std::to_string(i));
    for (int i = 0; i < 20000; ++i) queued += warnings.onMessage("warner" + std::to_string(i)) ? 1 : 0;
    benchmark::DoNotOptimize(queued);
  }
  state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_TwentyThousandWarners)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
