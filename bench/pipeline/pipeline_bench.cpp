// GetResponse for a one-sentence input, with a 50 KB brain script that answers from a
// question-and-answer data file, and with the shipped default brain (vel5.bvp and DefBrain/) over a
// round of ordinary sentences: time per call (median and 99th percentile) and the share of it
// spent in the script host (adding the script again and running its GetResponse); and pastes of
// 8 KB to 10 MB and 20,000 sentences answered by the default brain.
//
// Each has a reference measured in the same run, named "..._Reference": a plain pass over the same
// data, the least a look-up must do. For one sentence, the brain's data files read whole and
// searched for the sentence without regard to case; for a paste, the paste split into its sentences
// and each one upper-cased.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "core/App.h"
#include "core/ResponsePipeline.h"
#include "core/ScriptHost.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "script/ScriptControl.h"
#include "skills/SkillChain.h"
#include "tests/support/SilentUi.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class NoLauncher : public win::Launcher {
 public:
  bool startProgram(const std::string&, const std::vector<std::string>&, const std::string&) override {
    return true;
  }
  bool openWithDefault(const std::string&) override { return true; }
};

class Host : public Assistant::LaunchHost {
 public:
  win::Launcher& launcher() override { return m_launcher; }
  void enableUnloader() override {}

 private:
  NoLauncher m_launcher;
};

class NoCommands : public core::CommandSink {
 public:
  void VelCommand(const std::string&) override {}
};

void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

double microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

std::string readWholeFileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// About 50 KB: the entry point answering from "qa.brn", and many helper functions beside it.
std::string brainScript() {
  std::string code =
      "'Type=Brain\r\n'Name=Bench Brain\r\n'Language=VBScript\r\n'DataFolder=BenchData\r\n"
      "Dim brain\r\nSet brain = CreateObject(\"BrivoVelAsst.Brain\")\r\n"
      "Function GetResponse(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
      "  Dim answer, score\r\n  answer = \"\"\r\n"
      "  score = brain.qbrain(s, p & \"qa.brn\", answer)\r\n"
      "  If Left(answer, 1) = \"@\" Then answer = Mid(answer, 2)\r\n"
      "  GetResponse = answer & \"<storevars>ScriptMem2=\" & score\r\nEnd Function\r\n";
  for (int i = 0; code.size() < 50000; ++i) {
    std::string n = std::to_string(i);
    code += "Function Helper" + n +
            "(text)\r\n  Select Case LCase(text)\r\n"
            "    Case \"a" +
            n + "\": Helper" + n +
            " = \"first \" & text\r\n"
            "    Case \"b" +
            n + "\": Helper" + n +
            " = Replace(text, \"b\", \"c\")\r\n"
            "    Case Else: Helper" +
            n + " = UCase(Left(text, 3)) & Len(text)\r\n  End Select\r\nEnd Function\r\n";
  }
  return code;
}

std::string qaFile() {
  static const char* const kTopics[] = {"WEATHER", "MUSIC", "MOVIES", "BOOKS", "COOKING", "TRAVEL",
                                        "SPORTS",  "CATS",  "DOGS",   "GAMES", "SCIENCE", "HISTORY"};
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    const char* topic = kTopics[i % 12];
    text += "@I like talking about " + std::string(topic) + " number " + std::to_string(i) + ".\r\n";
    text += " DO YOU LIKE " + std::string(topic) + " " + std::to_string(i) + "\r\n";
  }
  return text;
}

// The program in a folder, as the assistant sets it up, with the given brain script; the current
// folder is the program folder while it lives.
struct Program {
  Program(const fs::path& folder, const std::string& scriptFile) : old(fs::current_path()), app(ui) {
    fs::current_path(folder);
    app.shared.VelDir = folder.string() + "/";
    app.options.ScriptFile = scriptFile;
    app.options.ScriptLanguage = "VBScript";
    app.options.UsersName = "Ann";
    app.options.VelsName = "Vel";
    brain::registerBrainObjects(registry);
    host = core::makeVelScript(*ui, registry);
    app.setBrain(std::make_shared<brain::Brain>());
    app.setVelScript(host);
    app.setSkills(std::make_shared<Assistant::SkillChain>(launchHost));
    app.setCommands(std::make_shared<NoCommands>());
  }
  ~Program() { fs::current_path(old); }

  fs::path old;
  std::shared_ptr<testing_support::SilentUi> ui = std::make_shared<testing_support::SilentUi>();
  core::App app;
  com::Registry registry;
  Host launchHost;
  std::shared_ptr<script::ScriptControl> host;
};

// Median and 99th percentile per call, and the script host's median and share of it.
void report(benchmark::State& state, const std::vector<double>& whole, const std::vector<double>& inHost) {
  double median = percentile(whole, 0.5), hostMedian = percentile(inHost, 0.5);
  state.counters["median_us"] = median;
  state.counters["p99_us"] = percentile(whole, 0.99);
  state.counters["host_median_us"] = hostMedian;
  state.counters["host_share"] = median > 0 ? hostMedian / median : 0;
  state.counters["own_median_us"] = median - hostMedian;
}

void BM_GetResponse(benchmark::State& state) {
  fs::path folder = fs::temp_directory_path() / "vel-pipeline-bench";
  fs::create_directories(folder / "BenchData");
  write(folder / "bench.bvp", brainScript());
  write(folder / "BenchData" / "qa.brn", qaFile());
  Program program(folder, "bench.bvp");
  auto& host = program.host;

  std::vector<double> whole, inHost;
  const std::string code = brainScript();
  for (auto _ : state) {
    std::string input = "Do you like cats?";
    auto start = Clock::now();
    std::string reply = BrivoVel::GetResponse(input);
    whole.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    benchmark::DoNotOptimize(reply);
    // The host's part of the same work, measured on its own.
    state.PauseTiming();
    auto hostStart = Clock::now();
    host->AddCode(code);
    std::vector<script::Value> args(15, script::Value::string(" Do you like cats "));
    args[4] = script::Value::string(folder.string() + "/BenchData/");
    host->Run("GetResponse", args);
    inHost.push_back(std::chrono::duration<double, std::micro>(Clock::now() - hostStart).count());
    state.ResumeTiming();
  }
  report(state, whole, inHost);
}
BENCHMARK(BM_GetResponse)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Every ".brn" file under the folder read whole and searched for the sentence, any case.
size_t plainSearch(const fs::path& folder, const std::string& sentence) {
  const std::string upper = vel::toUpper(vel::trim(sentence));
  size_t found = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || !vel::equalsNoCase(entry.path().extension().string(), ".brn")) continue;
    found += vel::containsNoCase(readWholeFileText(entry.path()), upper) ? 1 : 0;
  }
  return found;
}

// Median and 99th percentile of a plain pass over the data files for each sentence in turn.
void plainSearchReference(benchmark::State& state, const fs::path& folder,
                          const std::vector<std::string>& sentences) {
  std::vector<double> whole;
  size_t turn = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(plainSearch(folder, sentences[turn++ % sentences.size()]));
    whole.push_back(microsSince(start));
  }
  state.counters["median_us"] = percentile(whole, 0.5);
  state.counters["p99_us"] = percentile(whole, 0.99);
}

void BM_GetResponse_Reference(benchmark::State& state) {
  fs::path folder = fs::temp_directory_path() / "vel-pipeline-bench-reference";
  fs::create_directories(folder / "BenchData");
  write(folder / "BenchData" / "qa.brn", qaFile());
  plainSearchReference(state, folder, {"Do you like cats?"});
  fs::remove_all(folder);
}
BENCHMARK(BM_GetResponse_Reference)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// A fresh program folder in the temporary folder holding the shipped default brain.
fs::path defaultBrainFolder(const std::string& name) {
  fs::path folder = fs::temp_directory_path() / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
  fs::copy_file(assets / "vel5.bvp", folder / "vel5.bvp");
  fs::copy(assets / "DefBrain", folder / "DefBrain", fs::copy_options::recursive);
  return folder;
}

// The default brain: each sentence of a round in turn, the conversation state carried along.
const char* const kSentences[] = {"Hello",
                                  "Good",
                                  "What is your name?",
                                  "How old are you?",
                                  "What can you do?",
                                  "Do you like music?",
                                  "I like jazz",
                                  "You are smart",
                                  "Thank you",
                                  "What is your favorite season?",
                                  "Blorp fizzle wamble",
                                  "Goodbye"};

void BM_DefaultBrain(benchmark::State& state) {
  fs::path folder = defaultBrainFolder("vel-default-brain-bench");
  Program program(folder, "vel5.bvp");
  auto& host = program.host;
  auto& app = program.app;

  std::vector<double> whole, inHost;
  const std::string code = readWholeFileText(folder / "vel5.bvp");
  const std::string dataPath = folder.string() + "\\DefBrain\\";
  size_t turn = 0;
  for (auto _ : state) {
    const char* sentence = kSentences[turn++ % std::size(kSentences)];
    std::string input = sentence;
    auto start = Clock::now();
    std::string reply = BrivoVel::GetResponse(input);
    whole.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    benchmark::DoNotOptimize(reply);
    app.conversation.PrevSent = reply;
    // The host's part of the same work (its matching calls included), measured on its own.
    state.PauseTiming();
    auto hostStart = Clock::now();
    host->AddCode(code);
    std::vector<script::Value> args(15, script::Value::string(""));
    args[0] = script::Value::string(sentence);
    args[1] = script::Value::string("Ann");
    args[2] = script::Value::string("Vel");
    args[4] = script::Value::string(dataPath);
    args[9] = script::Value::string(reply);
    host->Run("GetResponse", args);
    inHost.push_back(std::chrono::duration<double, std::micro>(Clock::now() - hostStart).count());
    state.ResumeTiming();
  }
  report(state, whole, inHost);
  fs::remove_all(folder);
}
BENCHMARK(BM_DefaultBrain)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_DefaultBrain_Reference(benchmark::State& state) {
  fs::path folder = defaultBrainFolder("vel-default-brain-bench-reference");
  plainSearchReference(state, folder / "DefBrain",
                       std::vector<std::string>(std::begin(kSentences), std::end(kSentences)));
  fs::remove_all(folder);
}
BENCHMARK(BM_DefaultBrain_Reference)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// Pastes into the input box, answered by the default brain: "Why? " repeated to the given size,
// one line of words without a copula, and numbered statements of a few words. Reports the time per
// call and per KB of input, so that sizes side by side show how it grows. An input is answered for
// its first 200 sentences and its first 64 KB at most, so beyond those the time stays level.
enum class Paste { Why, OneLine, Statements };

std::string pasteOf(Paste kind, size_t bytes) {
  std::string text;
  text.reserve(bytes + 64);
  for (size_t i = 0; text.size() < bytes; ++i) {
    switch (kind) {
      case Paste::Why:
        text += "Why? ";
        break;
      case Paste::OneLine:
        text += "lorem ipsum dolor sit amet ";
        break;
      case Paste::Statements:
        text += "Item " + std::to_string(i) + " looks fine. ";
        break;
    }
  }
  text.resize(bytes);
  return text;
}

void BM_Paste(benchmark::State& state) {
  const auto kind = static_cast<Paste>(state.range(0));
  const auto bytes = static_cast<size_t>(state.range(1));
  static const fs::path folder = defaultBrainFolder("vel-paste-bench");
  Program program(folder, "vel5.bvp");
  program.app.options.LearnLevel = 0;  // the paste teaches nothing, so every run sees the same files
  const std::string paste = pasteOf(kind, bytes);
  std::vector<double> ms;
  for (auto _ : state) {
    std::string input = paste;
    auto start = Clock::now();
    std::string reply = BrivoVel::GetResponse(input);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    benchmark::DoNotOptimize(reply);
  }
  const double kb = static_cast<double>(bytes) / 1024.0;
  state.counters["KB"] = kb;
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["ms_per_KB"] = percentile(ms, 0.5) / kb;
}
// The reference: the same paste split into its sentences (at a mark followed by a blank) and each
// sentence upper-cased.
void BM_Paste_Reference(benchmark::State& state) {
  const auto bytes = static_cast<size_t>(state.range(1));
  const std::string paste = pasteOf(static_cast<Paste>(state.range(0)), bytes);
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    size_t sentences = 0, from = 0;
    while (from < paste.size()) {
      size_t end = paste.find_first_of(".?!", from);
      while (end != std::string::npos && end + 1 < paste.size() && paste[end + 1] != ' ')
        end = paste.find_first_of(".?!", end + 1);
      if (end == std::string::npos) end = paste.size();
      benchmark::DoNotOptimize(vel::toUpper(std::string_view(paste).substr(from, end - from)));
      ++sentences;
      from = end + 1;
    }
    benchmark::DoNotOptimize(sentences);
    ms.push_back(microsSince(start) / 1000.0);
  }
  const double kb = static_cast<double>(bytes) / 1024.0;
  state.counters["KB"] = kb;
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["ms_per_KB"] = percentile(ms, 0.5) / kb;
}

// "Why? " from 10 to 200 sentences (50 to 1,000 bytes) for the growth up to the most sentences one
// input is answered for, then 8 KB, 64 KB, 100 KB and 10 MB; one line of 100 KB and 10 MB;
// 20,000 statements (about 450 KB).
void pasteSizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"kind", "bytes"});
  for (int64_t bytes : {50, 250, 500, 1000}) b->Args({0, bytes});
  for (int64_t kb : {8, 64, 100, 10 << 10}) b->Args({0, kb << 10});
  b->Args({1, 100 << 10})->Args({1, 10 << 20})->Args({2, 20000 * 22});
  b->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_Paste)->Apply(pasteSizes);
BENCHMARK(BM_Paste_Reference)->Apply(pasteSizes);

}  // namespace

BENCHMARK_MAIN();
