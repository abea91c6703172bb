// Speech latency and memory: SpeakVel to the first audio frame handed to the sound server for a
// 10-word and a 60-word reply, beside the time espeak-ng --stdout takes to print its first bytes
// for the same text (timed from its own start); and the resident size over 1,000 texts.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTest>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "bench/ResidentMemory.h"
#include "controller/logic/SpeechOutput.h"
#include "platform/speech/XChantTTS.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/RecordingUi.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* kTenWords = "I will remind you about the dentist at ten tomorrow.";
const char* kSixtyWords =
    "Your day looks busy but manageable, so here is the plan I would suggest for it. You meet the "
    "builders at nine about the kitchen, then you have a call with your sister at half past ten, "
    "and after lunch there is the dentist at two. I have also noted that the library books are due "
    "back on Friday, and that you wanted to buy flowers for your mother before the weekend begins.";

// One assistant voice over a private sound server, shared by every benchmark of the run.
struct Voice {
  testing_support::PulseAudioServer server;
  std::unique_ptr<core::App> app;
  std::unique_ptr<speech::XChantTTS> tts;
  std::unique_ptr<controller::SpeechOutput> out;
  std::string error;

  Voice() {
    if (!server.start()) {
      error = server.error();
      return;
    }
    app = std::make_unique<core::App>(std::make_shared<testing_support::RecordingUi>());
    tts = std::make_unique<speech::XChantTTS>();
    out = std::make_unique<controller::SpeechOutput>(*app, *tts);
    QObject::connect(tts.get(), &speech::XChantTTS::HasEvent, out.get(), &controller::SpeechOutput::HasEvent);
    app->options.MSVoice = true;
    out->LoadSynthesis();
    error = tts->silentReason();
  }

  // Says a text; returns the time to its first audio frame, or a negative time when none came.
  double speakToFirstAudio(const std::string& text) {
    const auto start = Clock::now();
    out->SpeakVel(text);
    if (!QTest::qWaitFor([&] { return tts->firstAudioTime() > start; }, 10000)) return -1;
    return std::chrono::duration<double>(tts->firstAudioTime() - start).count();
  }
};

Voice& voice() {
  static Voice v;
  return v;
}

void SpeakVelToFirstAudio(benchmark::State& state, const char* text) {
  Voice& v = voice();
  if (!v.error.empty()) {
    state.SkipWithError(v.error.c_str());
    return;
  }
  for (auto _ : state) {
    const double seconds = v.speakToFirstAudio(text);
    if (seconds < 0) {
      state.SkipWithError("no audio reached the sound server");
      return;
    }
    state.SetIterationTime(seconds);
    v.out->ChantStopSpeech();
  }
}

// espeak-ng --stdout from the moment its process is about to run the program to its first bytes.
double espeakFirstBytes(const char* text) {
  int out[2], stamp[2];
  if (pipe(out) != 0 || pipe(stamp) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    const auto now = Clock::now().time_since_epoch().count();
    (void)!write(stamp[1], &now, sizeof now);
    execlp("espeak-ng", "espeak-ng", "--stdout", text, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  close(stamp[1]);
  Clock::rep started = 0;
  (void)!read(stamp[0], &started, sizeof started);
  char byte;
  const bool got = read(out[0], &byte, 1) == 1;
  const auto firstByte = Clock::now().time_since_epoch().count();
  close(out[0]);
  close(stamp[0]);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  if (!got) return -1;
  return std::chrono::duration<double>(Clock::duration(firstByte - started)).count();
}

void EspeakStdoutFirstBytes(benchmark::State& state, const char* text) {
  for (auto _ : state) {
    const double seconds = espeakFirstBytes(text);
    if (seconds < 0) {
      state.SkipWithError("espeak-ng --stdout printed nothing");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// A thousand texts, each cut short by the next one after its first audio as a new reply does,
// every fiftieth one heard to its end. The resident size after the first hundred and after all.
void MemoryOverAThousandTexts(benchmark::State& state) {
  Voice& v = voice();
  if (!v.error.empty()) {
    state.SkipWithError(v.error.c_str());
    return;
  }
  for (auto _ : state) {
    long afterHundred = 0;
    for (int i = 0; i < 1000; ++i) {
      const std::string text = "Reply number " + std::to_string(i) + ", all is well.";
      if (v.speakToFirstAudio(text) < 0) {
        state.SkipWithError("no audio reached the sound server");
        return;
      }
      if (i % 50 == 49 && !QTest::qWaitFor([&] { return !v.tts->playing(); }, 20000)) {
        state.SkipWithError("a text did not end");
        return;
      }
      if (i == 99) afterHundred = bench::residentKb();
    }
    v.out->ChantStopSpeech();
    state.counters["rss_after_100_kB"] = double(afterHundred);
    state.counters["rss_after_1000_kB"] = double(bench::residentKb());
    state.counters["growth_kB"] = double(bench::residentKb() - afterHundred);
  }
}

}  // namespace

BENCHMARK_CAPTURE(SpeakVelToFirstAudio, ten_words, kTenWords)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(EspeakStdoutFirstBytes, ten_words, kTenWords)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(SpeakVelToFirstAudio, sixty_words, kSixtyWords)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(EspeakStdoutFirstBytes, sixty_words, kSixtyWords)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(MemoryOverAThousandTexts)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
