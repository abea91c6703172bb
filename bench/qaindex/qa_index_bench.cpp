// Compiling a question-and-answer file in place (5 MB of about 40,000 records, and 10 MB) beside
// reading the same file and splitting it into words; the compilation's peak resident memory beside
// the file's size; qbrain on the compiled file beside the same file in text form, after the first call;
// the save that ends compiling in place, alone; and the compilation of a text whose lines end with
// a lone CR.
// Prints the ratios: compile / read-and-split (goal: at most 5), 10 MB / 5 MB (goal: at most 2.2),
// peak memory / file (goal: at most 4), qbrain compiled / text (goal: at most 1.2), per sentence on
// 13 MB (goal: at most 0.05) and first sentence after a change (goal: at most 2).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/Files.h"
#include "platform/brain/Brain.h"
#include "platform/brain/QaIndex.h"

namespace {

namespace fs = std::filesystem;

// A folder of the run's files, removed at the end.
struct Files {
  fs::path dir;
  Files() {
    std::string pattern = (fs::temp_directory_path() / "qa-index-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
  }
  ~Files() { fs::remove_all(dir); }
};
Files& files() {
  static Files f;
  return f;
}

// Words of a made-up vocabulary, drawn more often the lower their rank, as words of a language are.
std::string word(std::size_t rank) {
  static const char* const syllables[] = {"KA",  "LO",  "MER", "TI", "SAN", "DU",  "BRE", "VO",
                                          "NIL", "QUA", "ZE",  "RO", "PHI", "GUN", "TES", "WA"};
  std::string w;
  for (std::size_t r = rank + 1; r > 0; r /= 16) w += syllables[r % 16];
  return w;
}

// A word of a vocabulary of letters: four to nine of them, fixed for its rank, so that one word is
// seldom found inside another, as in a language (the syllable words above hold one another often).
std::string letterWord(std::size_t rank) {
  std::uint64_t h = (rank + 1) * 0x9E3779B97F4A7C15ull;
  std::string w;
  for (std::uint64_t n = 4 + (h >> 40) % 6; n > 0; --n) {
    h = h * 6364136223846793005ull + 1442695040888963407ull;
    w += static_cast<char>('A' + (h >> 33) % 26);
  }
  return w;
}

// The per-sentence benchmarks' file, of letter words: the most frequent of them listed by fewer
// records than a compiled file's count field holds.
constexpr long kLetterWordMegabytes = 13;

// A word drawn from the vocabulary of a file of `megabytes`.
class WordSource {
 public:
  WordSource(long megabytes, unsigned seed) : m_letters(megabytes == kLetterWordMegabytes), m_random(seed) {}
  std::string next() {
    const double u = m_uniform(m_random);
    if (m_letters) return letterWord(static_cast<std::size_t>(30000.0 * u * u));
    return word(static_cast<std::size_t>(std::pow(30000.0, u)) - 1);
  }
  std::mt19937& random() { return m_random; }

 private:
  bool m_letters;
  std::mt19937 m_random;
  std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};

// A text form of about `megabytes`: answers of a sentence or two, four to eight keywords a record.
std::string textForm(long megabytes) {
  const std::size_t bytes = static_cast<std::size_t>(megabytes) << 20;
  WordSource words(megabytes, 7);
  std::string text;
  text.reserve(bytes + 256);
  for (int record = 0; text.size() < bytes; ++record) {
    text += "@This is answer number " + std::to_string(record) + ", about " + words.next() + " and " +
            words.next() + "; it says a little more about them.\r\n";
    for (int k = 4 + static_cast<int>(words.random()() % 5); k > 0; --k) text += " " + words.next();
    text += "\r\n";
  }
  return text;
}

const std::string& textOf(long megabytes) {
  static std::map<long, std::string> texts;
  auto& t = texts[megabytes];
  if (t.empty()) t = textForm(megabytes);
  return t;
}

fs::path textFile(long megabytes) {
  const auto path = files().dir / ("text" + std::to_string(megabytes) + ".brn");
  if (!fs::exists(path)) vel::writeFileAtomic(path, textOf(megabytes));
  return path;
}

fs::path compiledFile(long megabytes) {
  const auto path = files().dir / ("compiled" + std::to_string(megabytes) + ".brn");
  if (!fs::exists(path)) {
    vel::writeFileAtomic(path, textOf(megabytes));
    brain::compileQaFile(path);
  }
  return path;
}

// The reference: the file read whole and split into its words.
void BM_ReadAndSplit(benchmark::State& state) {
  const auto path = textFile(state.range(0));
  std::vector<std::string_view> words;
  for (auto _ : state) {
    const std::string text = vel::readWholeFile(path);
    words.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == ' ' || c == '\r' || c == '\n') {
        if (i > start) words.emplace_back(text.data() + start, i - start);
        start = i + 1;
      }
    }
    benchmark::DoNotOptimize(words.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(textOf(state.range(0)).size()));
}

void BM_CompileInPlace(benchmark::State& state) {
  const auto path = files().dir / "compiling.brn";
  for (auto _ : state) {
    state.PauseTiming();
    vel::writeFileAtomic(path, textOf(state.range(0)));
    state.ResumeTiming();
    brain::compileQaFile(path);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(textOf(state.range(0)).size()));
}

// The compilation alone, from the text in memory to the compiled bytes in memory.
void BM_CompileInMemory(benchmark::State& state) {
  const std::string& text = textOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(brain::compileQaText(text, "bench.brn")->size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The compilation of the same text with every line ended by a lone CR, its text part written out
// anew with CR LF: the lines are found in one pass whatever ends them.
void BM_CompileInMemoryLoneCr(benchmark::State& state) {
  std::string text = textOf(state.range(0));
  std::erase(text, '\n');
  for (auto _ : state) benchmark::DoNotOptimize(brain::compileQaText(text, "bench.brn")->size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The save alone: the compiled bytes written atomically over the file they replace, its data and
// its folder flushed to disk, as compiling in place ends.
void BM_SaveCompiled(benchmark::State& state) {
  const auto path = files().dir / "saving.brn";
  const std::string compiled = *brain::compileQaText(textOf(state.range(0)), "bench.brn");
  for (auto _ : state) {
    state.PauseTiming();
    vel::writeFileAtomic(path, textOf(state.range(0)));
    state.ResumeTiming();
    vel::writeFileAtomic(path, compiled);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(compiled.size()));
}

double g_peakPerFile = 0;

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
std::size_t statusBytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(key + ":")) return std::stoul(line.substr(key.size() + 1)) * 1024;
  return 0;
}

// The peak resident size the compilation adds: the process's high-water mark is set back to its
// resident size first, with the heap's free memory handed back so that it is not reused unseen.
void BM_CompilePeakMemory(benchmark::State& state) {
  const auto path = files().dir / "measured.brn";
  for (auto _ : state) {
    state.PauseTiming();
    vel::writeFileAtomic(path, textOf(state.range(0)));
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t before = statusBytes("VmRSS");
    state.ResumeTiming();
    brain::compileQaFile(path);
    state.PauseTiming();
    g_peakPerFile = static_cast<double>(statusBytes("VmHWM") - before) /
                    static_cast<double>(textOf(state.range(0)).size());
    state.ResumeTiming();
  }
  state.counters["peak_per_file"] = g_peakPerFile;
}

brain::Brain& sharedBrain() {
  static brain::Brain b;
  return b;
}

double g_qbrainRatio = 0;

// qbrain on the text form and on the compiled form in turns, after a first call on each (which
// takes the text part out of the compiled file), so that both meet the same state of the machine.
void BM_QbrainTextAndCompiled(benchmark::State& state) {
  const std::string sentence = "tell me about " + word(3) + " and " + word(40) + " or " + word(700);
  const std::string text = textFile(state.range(0)).string();
  const std::string compiled = compiledFile(state.range(0)).string();
  auto& b = sharedBrain();
  b.qbrain(sentence, text);
  b.qbrain(sentence, compiled);
  using Clock = std::chrono::steady_clock;
  Clock::duration onText{}, onCompiled{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(b.qbrain(sentence, text).value);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(b.qbrain(sentence, compiled).value);
    const auto t2 = Clock::now();
    onText += t1 - t0;
    onCompiled += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["text_ms"] = std::chrono::duration<double, std::milli>(onText).count() / n;
  state.counters["compiled_ms"] = std::chrono::duration<double, std::milli>(onCompiled).count() / n;
  g_qbrainRatio = static_cast<double>(onCompiled.count()) / static_cast<double>(onText.count());
  state.counters["compiled_per_text"] = g_qbrainRatio;
}

// Sentences as users type them: two or three words of the file's vocabulary among stop words.
std::vector<std::string> userSentences(long megabytes) {
  WordSource words(megabytes, 11);
  std::vector<std::string> out;
  for (int i = 0; i < 200; ++i) {
    std::string s = i % 2 ? "what do you know about " : "tell me why the ";
    s += words.next() + " is " + words.next();
    if (i % 3 == 0) s += " and " + words.next();
    out.push_back(s);
  }
  return out;
}

double g_perSentenceRatio = 0;
double g_firstAfterChangeRatio = 0;

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// qbrain per sentence on a 13 MB file in text and in compiled form, the same sentence on each in
// turn, each call through a new brain object as brain scripts make them; after a first call on
// each file.
void BM_QbrainPerSentence(benchmark::State& state) {
  const std::string text = textFile(state.range(0)).string();
  const std::string compiled = compiledFile(state.range(0)).string();
  brain::Brain().qbrain("hello", text);
  brain::Brain().qbrain("hello", compiled);
  const std::vector<std::string> sentences = userSentences(state.range(0));
  Clock::duration onText{}, onCompiled{};
  std::size_t calls = 0;
  for (auto _ : state) {
    for (const std::string& sentence : sentences) {
      const auto t0 = Clock::now();
      benchmark::DoNotOptimize(brain::Brain().qbrain(sentence, text).value);
      const auto t1 = Clock::now();
      benchmark::DoNotOptimize(brain::Brain().qbrain(sentence, compiled).value);
      const auto t2 = Clock::now();
      onText += t1 - t0;
      onCompiled += t2 - t1;
      ++calls;
    }
  }
  state.counters["text_ms"] = milliseconds(onText) / static_cast<double>(calls);
  state.counters["compiled_ms"] = milliseconds(onCompiled) / static_cast<double>(calls);
  g_perSentenceRatio = static_cast<double>(onCompiled.count()) / static_cast<double>(onText.count());
  state.counters["compiled_per_text"] = g_perSentenceRatio;
}

// The first sentence after the file changed (written anew with the same records), on the text form
// and on the compiled form in turn.
void BM_QbrainFirstAfterChange(benchmark::State& state) {
  const std::string sentence = userSentences(state.range(0))[0];
  const auto text = textFile(state.range(0));
  const auto compiled = compiledFile(state.range(0));
  const std::string compiledBytes = vel::readWholeFile(compiled);
  Clock::duration onText{}, onCompiled{};
  for (auto _ : state) {
    state.PauseTiming();
    vel::writeFileAtomic(text, textOf(state.range(0)));
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(brain::Brain().qbrain(sentence, text.string()).value);
    onText += Clock::now() - t0;
    vel::writeFileAtomic(compiled, compiledBytes);
    t0 = Clock::now();
    benchmark::DoNotOptimize(brain::Brain().qbrain(sentence, compiled.string()).value);
    onCompiled += Clock::now() - t0;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["text_ms"] = milliseconds(onText) / n;
  state.counters["compiled_ms"] = milliseconds(onCompiled) / n;
  g_firstAfterChangeRatio = static_cast<double>(onCompiled.count()) / static_cast<double>(onText.count());
  state.counters["compiled_per_text"] = g_firstAfterChangeRatio;
}

BENCHMARK(BM_ReadAndSplit)->Arg(5)->Arg(10)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileInPlace)->Arg(5)->Arg(10)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileInMemory)->Arg(5)->Arg(10)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompileInMemoryLoneCr)->Arg(5)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCompiled)->Arg(5)->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompilePeakMemory)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QbrainTextAndCompiled)->Arg(5)->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QbrainPerSentence)->Arg(13)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QbrainFirstAfterChange)->Arg(13)->Iterations(20)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With repetitions, each case's fastest run: the one least disturbed by the rest of the machine.
    for (const auto& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      auto [it, fresh] = m_times.try_emplace(name, run.GetAdjustedRealTime());
      if (!fresh) it->second = std::min(it->second, run.GetAdjustedRealTime());
    }
  }
  double ratio(const std::string& a, const std::string& b) const {
    auto x = m_times.find(a), y = m_times.find(b);
    return x == m_times.end() || y == m_times.end() ? 0.0 : x->second / y->second;
  }
  void printRatios() const {
    std::printf("\nRecords in 5 MB: %zu\n",
                static_cast<std::size_t>(std::count(textOf(5).begin(), textOf(5).end(), '@')));
    std::printf("compile in place / read and split, 5 MB:  %.2f (goal <= 5)\n",
                ratio("BM_CompileInPlace/5", "BM_ReadAndSplit/5"));
    std::printf("compile in place / read and split, 10 MB: %.2f\n",
                ratio("BM_CompileInPlace/10", "BM_ReadAndSplit/10"));
    std::printf("compile in memory / read and split, 5 MB: %.2f\n",
                ratio("BM_CompileInMemory/5", "BM_ReadAndSplit/5"));
    std::printf("compile in memory, lone CR / CR LF, 5 MB: %.2f\n",
                ratio("BM_CompileInMemoryLoneCr/5", "BM_CompileInMemory/5"));
    std::printf("saving the compiled 5 MB / read and split: %.2f\n",
                ratio("BM_SaveCompiled/5", "BM_ReadAndSplit/5"));
    std::printf("compile in memory, 10 MB / 5 MB:          %.2f\n",
                ratio("BM_CompileInMemory/10", "BM_CompileInMemory/5"));
    std::printf("compile 10 MB / compile 5 MB:             %.2f (goal <= 2.2)\n",
                ratio("BM_CompileInPlace/10", "BM_CompileInPlace/5"));
    std::printf("peak memory of the compilation / file:    %.2f (goal <= 4)\n", g_peakPerFile);
    std::printf("qbrain compiled / text, 5 MB:             %.2f (goal <= 1.2)\n", g_qbrainRatio);
    std::printf("qbrain per sentence, compiled / text, 13 MB: %.3f (goal <= 0.05)\n", g_perSentenceRatio);
    std::printf("first sentence after a change, compiled / text, 13 MB: %.2f (goal <= 2)\n",
                g_firstAfterChangeRatio);
  }

 private:
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  // Blocks of these sizes stay in the heap between runs instead of being mapped afresh each time:
  // on a busy virtual machine the first touch of fresh pages costs more than the work measured,
  // and by a different share at each size.
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
