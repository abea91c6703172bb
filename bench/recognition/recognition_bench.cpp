// Dictation speed. The real-time factor: this thread's processor time (one processor) over sound
// time for recorded sentences fed at once to the decoder, and the same with wall time. The
// end-of-speech latency: from the last loud sample of a sentence to its phrase, (a) in the decoder
// fed 50 ms pieces as a sound source delivers them, counting the sound it needs after the speech
// and the processor time to decode, and (b) live in wall time, playing the recording into a
// private sound server that the control listens to.
#include <benchmark/benchmark.h>

#include <QTest>

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/speech/SphinxDecoder.h"
#include "platform/speech/XChantSR.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/SpeechRecording.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;
using speech::SphinxDecoder;

constexpr int kLoud = 300;  // a sample louder than this is speech

struct Sentence {
  std::filesystem::path file;
  std::vector<int16_t> samples;
  size_t speechEnd = 0;  // one past the last loud sample
};

struct Recordings {
  testing_support::TempDir dir;
  std::vector<Sentence> sentences;
  std::string error;
  Recordings() {
    error = testing_support::speechRecordingUnavailable();
    if (!error.empty()) return;
    for (const char* voice : {"slt", "rms"}) {
      for (const char* text : {"hello", "what time is it", "tell me a joke", "how are you today",
                               "remind me to call my mother tomorrow at ten"}) {
        Sentence s;
        s.file = testing_support::speechRecording(dir.path(), voice, text);
        if (s.file.empty()) {
          error = "flite or sox failed";
          return;
        }
        s.samples = speech::readWaveFile(s.file);
        for (size_t i = 0; i < s.samples.size(); ++i)
          if (std::abs(int(s.samples[i])) > kLoud) s.speechEnd = i + 1;
        sentences.push_back(std::move(s));
      }
    }
  }
};

Recordings& recordings() {
  static Recordings r;
  return r;
}

// Processor time of this thread, in seconds: what "on one processor" counts, whatever else runs.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Latencies in seconds, reported in milliseconds.
struct Latencies {
  double worst = 0, sum = 0;
  int n = 0;
  void add(double latency) {
    worst = std::max(worst, latency);
    sum += latency;
    ++n;
  }
  void report(benchmark::State& state) const {
    state.counters["mean_ms"] = 1000 * sum / n;
    state.counters["worst_ms"] = 1000 * worst;
  }
};

const speech::RecognitionEngine& engine() {
  static const auto e = speech::findRecognitionEngine("PocketSphinx en-us");
  return *e;
}

void BM_RealTimeFactor(benchmark::State& state) {
  auto& r = recordings();
  if (!r.error.empty()) return state.SkipWithError(r.error.c_str());
  SphinxDecoder decoder(engine());
  double sound = 0, busy = 0, wall = 0;
  for (auto _ : state) {
    for (const auto& s : r.sentences) {
      const auto start = Clock::now();
      const double startBusy = threadSeconds();
      decoder.process(s.samples.data(), s.samples.size(), [](const SphinxDecoder::Event&) {});
      decoder.flush([](const SphinxDecoder::Event&) {});
      busy += threadSeconds() - startBusy;
      wall += std::chrono::duration<double>(Clock::now() - start).count();
      sound += double(s.samples.size()) / SphinxDecoder::kSampleRate;
    }
  }
  state.counters["real_time_factor"] = busy / sound;
  state.counters["wall_real_time_factor"] = wall / sound;
  state.counters["sound_s"] = sound;
}
BENCHMARK(BM_RealTimeFactor)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_EndOfSpeechToPhraseInDecoder(benchmark::State& state) {
  auto& r = recordings();
  if (!r.error.empty()) return state.SkipWithError(r.error.c_str());
  SphinxDecoder decoder(engine());
  Latencies latencies;
  for (auto _ : state) {
    for (const auto& s : r.sentences) {
      bool phrase = false;
      double latency = 0;
      for (size_t at = 0; at < s.samples.size() && !phrase; at += SphinxDecoder::kPieceSamples) {
        const size_t count = std::min(SphinxDecoder::kPieceSamples, s.samples.size() - at);
        const double start = threadSeconds();
        decoder.process(s.samples.data() + at, count, [&](const SphinxDecoder::Event& e) {
          if (e.kind != SphinxDecoder::Event::Phrase) return;
          phrase = true;
          // The sound heard after the speech ended, then the processor time this piece took.
          const double after =
              double(at + count - std::min(at + count, s.speechEnd)) / SphinxDecoder::kSampleRate;
          latency = after + (threadSeconds() - start);
        });
      }
      decoder.reset();
      if (!phrase) return state.SkipWithError(("no phrase for " + s.file.filename().string()).c_str());
      latencies.add(latency);
    }
  }
  latencies.report(state);
}
BENCHMARK(BM_EndOfSpeechToPhraseInDecoder)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EndOfSpeechToPhraseLive(benchmark::State& state) {
  auto& r = recordings();
  if (!r.error.empty()) return state.SkipWithError(r.error.c_str());
  testing_support::PulseAudioServer server;
  if (!server.start()) return state.SkipWithError(server.error().c_str());
  testing_support::coreApplication();
  speech::XChantSR sr;
  Clock::time_point phraseAt{};
  bool levels = false;
  sr.HasEvent = [&] {
    const auto e = sr.GetResource(speech::CSREvent, 0);
    sr.RemoveResource(speech::CSREvent, 0);
    if (e.ChantCallback == speech::CCSRHasPhrase) phraseAt = Clock::now();
    if (e.ChantCallback == speech::CCSRAudioLevel) levels = true;
  };
  for (int kind : {speech::CCSRHasPhrase, speech::CCSRAudioLevel}) sr.RegisterCallback(kind);
  const long id = sr.DefineResource(speech::CSRDictationVocab, "text");
  sr.EnableResource(speech::CSRDictationVocab, id);
  if (!QTest::qWaitFor([&] { return levels; }, 15000))
    return state.SkipWithError("the microphone did not open");
  Latencies latencies;
  for (auto _ : state) {
    for (const auto& s : r.sentences) {
      phraseAt = {};
      // The recording plays from another thread while this one takes the phrase event the moment
      // it comes (it may come before the player is done with the silence after the speech).
      std::atomic<bool> played{false};
      bool playedOk = false;
      Clock::time_point playedAt{};
      std::thread player([&] {
        playedOk = server.play(s.file);
        playedAt = Clock::now();
        played = true;
      });
      const bool heard = QTest::qWaitFor([&] { return played && phraseAt != Clock::time_point{}; }, 15000);
      player.join();
      if (!playedOk) return state.SkipWithError("paplay failed");
      if (!heard) return state.SkipWithError("no phrase");
      // paplay returns once the sound has been played out: the speech ended the silence after it ago.
      const auto speechEnded =
          playedAt - std::chrono::microseconds(
                         int64_t(1e6 * double(s.samples.size() - s.speechEnd) / SphinxDecoder::kSampleRate));
      const double latency = std::chrono::duration<double>(phraseAt - speechEnded).count();
      latencies.add(latency);
    }
  }
  latencies.report(state);
}
BENCHMARK(BM_EndOfSpeechToPhraseLive)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
