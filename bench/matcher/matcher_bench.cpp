// Speed of the four matching functions on generated data files of 1 MB and 50 MB, each call
// reading its file, next to `grep -c -F` for one of the sentence's words over the same file.
// Prints MB/s (by wall time) for each and the ratios of our time to grep's: processor time of all
// threads (steady when the machine is busy) and wall time (grep's includes starting the process).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "VelsMind.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kWords[] = {
    "the",     "be",      "to",      "of",      "and",     "a",       "in",      "that",    "have",
    "it",      "for",     "not",     "on",      "with",    "he",      "as",      "you",     "do",
    "at",      "this",    "but",     "his",     "by",      "from",    "they",    "we",      "say",
    "her",     "she",     "or",      "an",      "will",    "my",      "one",     "all",     "would",
    "there",   "their",   "what",    "so",      "up",      "out",     "if",      "about",   "who",
    "get",     "which",   "go",      "me",      "when",    "make",    "can",     "like",    "time",
    "no",      "just",    "him",     "know",    "take",    "people",  "into",    "year",    "your",
    "good",    "some",    "could",   "them",    "see",     "other",   "than",    "then",    "now",
    "look",    "only",    "come",    "its",     "over",    "think",   "also",    "back",    "after",
    "use",     "two",     "how",     "our",     "work",    "first",   "well",    "way",     "even",
    "new",     "want",    "because", "any",     "these",   "give",    "day",     "most",    "us",
    "weather", "music",   "computer", "garden", "family",  "friend",  "school",  "house",   "water",
    "light",   "story",   "money",   "world",   "night",   "city",    "river",   "mountain", "window",
    "paper",   "dream",   "answer",  "question", "morning", "evening", "coffee", "travel",  "summer",
    "winter",  "holiday", "doctor",  "kitchen", "movie",   "book",    "phone",   "birthday", "office",
    "meeting", "lunch",   "dinner",  "weekend", "train",   "street",  "country", "animal",  "garden"};

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

class Words {
 public:
  explicit Words(unsigned seed) : m_random(seed) {}
  std::string sentence(int low = 3, int high = 15) {
    std::uniform_int_distribution<int> count(low, high);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
    std::string text;
    for (int k = count(m_random); k > 0; --k) {
      if (!text.empty()) text += ' ';
      text += kWords[pick(m_random)];
    }
    return text;
  }
  int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

 private:
  std::mt19937 m_random;
};

// Writes records until the file reaches `size` bytes, then `last` (a record placed at the end).
template <typename Record>
void writeFile(const fs::path& path, std::size_t size, Record record, const std::string& last = {}) {
  std::ofstream out(path, std::ios::binary);
  std::string buffer;
  std::size_t written = 0;
  while (written + buffer.size() < size) {
    record(buffer);
    if (buffer.size() > (1 << 20)) {
      out << buffer;
      written += buffer.size();
      buffer.clear();
    }
  }
  out << buffer << last;
}

struct Case {
  std::string function;
  std::string sizeName;
  fs::path file;
  std::string sentence;
  std::string second;  // convbrain's second sentence
  std::string grepWord;
};

std::vector<Case> g_cases;
fs::path g_folder;

void makeFiles(const std::string& sizeName, std::size_t size) {
  Words words(static_cast<unsigned>(size));
  const fs::path qa = g_folder / ("qa-" + sizeName + ".brn");
  writeFile(qa, size, [&](std::string& b) {
    b += "@" + words.sentence() + "\r\n " + upper(words.sentence()) + "\r\n";
  });
  g_cases.push_back({"qbrain", sizeName, qa, "what is the weather like in the garden today", "", "GARDEN"});

  const fs::path key = g_folder / ("key-" + sizeName + ".brn");
  writeFile(key, size, [&](std::string& b) {
    const std::string search = upper(words.sentence(1, 2));
    const std::string also = words.number(0, 3) == 0 ? upper(words.sentence(1, 1)) : "";
    const std::string exclude = words.number(0, 3) == 0 ? upper(words.sentence(1, 1)) : "";
    b += "\"" + search + "\",\"" + also + "\",\"" + exclude + "\",\"" + words.sentence() + "\",\"" +
         words.sentence() + "\",\"" + (words.number(0, 1) ? words.sentence() : "") + "\"," +
         std::to_string(words.number(1, 4)) + (words.number(0, 5) == 0 ? ",#TRUE#" : ",#FALSE#") +
         ",#FALSE#,\"" + (words.number(0, 5) == 0 ? words.sentence(1, 3) : "") + "\"\r\n";
  });
  g_cases.push_back({"keybrain", sizeName, key, "tell me about the weather in the garden", "", "GARDEN"});

  const fs::path conv = g_folder / ("conv-" + sizeName + ".brn");
  int record = 0;
  writeFile(conv, size, [&](std::string& b) {
    b += "#" + std::to_string(++record) + "\r\n" + words.sentence() + "\r\n" + words.sentence() + "\r\n";
  });
  g_cases.push_back({"convbrain", sizeName, conv, "the weather in the garden is lovely", "do you like music",
                     "garden"});

  // No generated line holds "quarterly"; the one line that matches stands last.
  const fs::path frag = g_folder / ("frag-" + sizeName + ".brn");
  writeFile(
      frag, size, [&](std::string& b) { b += words.sentence() + "\r\n"; },
      "Quarterly budget meeting is on Monday morning\r\n");
  g_cases.push_back({"fragmatch", sizeName, frag, "please remind me about the quarterly budget meeting", "",
                     "meeting"});
}

int call(const Case& c, char* output) {
  if (c.function == "qbrain") return qbrain(c.sentence.c_str(), c.file.c_str(), output);
  if (c.function == "keybrain") return keybrain(c.sentence.c_str(), c.file.c_str(), output, 1);
  if (c.function == "convbrain") return convbrain(c.sentence.c_str(), c.second.c_str(), c.file.c_str(), output);
  return fragmatch(c.sentence.c_str(), c.file.c_str(), output);
}

void runMatcher(benchmark::State& state, const Case* c) {
  std::vector<char> output(4096);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    output[0] = '\0';
    benchmark::DoNotOptimize(call(*c, output.data()));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(c->file)));
  state.counters["wall_ms"] = benchmark::Counter(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3 /
      static_cast<double>(state.iterations()));
  if (c->function == "fragmatch" && output[0] == '\0') state.SkipWithError("the last line did not match");
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// Runs grep -c -F <word> <file> with its output thrown away. The iteration time is grep's processor
// time (user and system), as our own runs count theirs; the wall time is kept as a counter.
void runGrep(benchmark::State& state, const Case* c) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string file = c->file.string();
  std::string word = c->grepWord;
  char grep[] = "grep";
  char flags[] = "-c";
  char fixed[] = "-F";
  char* argv[] = {grep, flags, fixed, word.data(), file.data(), nullptr};
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "grep", &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("grep could not be started");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
  }
  posix_spawn_file_actions_destroy(&actions);
  state.counters["wall_ms"] = benchmark::Counter(wall * 1e3 / static_cast<double>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(c->file)));
}

// Keeps each run's processor and wall time per name, besides the usual console output.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      const double iterations = static_cast<double>(run.iterations);
      std::string name = run.benchmark_name();
      const bool grep = name.rfind("grep:", 0) == 0;
      for (const char* suffix : {"/manual_time", "/process_time"}) {
        if (const auto at = name.find(suffix); at != std::string::npos) name.erase(at);
      }
      // Ours: processor time of the process; grep's: its own processor time, set by hand.
      m_cpu[name] = (grep ? run.real_accumulated_time : run.cpu_accumulated_time) / iterations;
      const auto wall = run.counters.find("wall_ms");
      if (wall != run.counters.end()) m_wall[name] = wall->second.value / 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatios() const {
    std::printf("\n%-10s %-5s %10s %10s %12s %12s\n", "function", "size", "MB/s", "grep MB/s", "cpu / grep",
                "wall / grep");
    for (const Case& c : g_cases) {
      const std::string ours = c.function + "/" + c.sizeName;
      const std::string grep = "grep:" + ours;
      if (!m_cpu.count(ours) || !m_cpu.count(grep) || !m_wall.count(ours) || !m_wall.count(grep)) continue;
      const double megabytes = static_cast<double>(fs::file_size(c.file)) / 1e6;
      std::printf("%-10s %-5s %10.0f %10.0f %12.2f %12.2f\n", c.function.c_str(), c.sizeName.c_str(),
                  megabytes / m_wall.at(ours), megabytes / m_wall.at(grep), m_cpu.at(ours) / m_cpu.at(grep),
                  m_wall.at(ours) / m_wall.at(grep));
    }
  }

 private:
  std::map<std::string, double> m_cpu;
  std::map<std::string, double> m_wall;
};

}  // namespace

int main(int argc, char** argv) {
  char folderTemplate[] = "/tmp/velsmind-bench-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (folder == nullptr) return 1;
  g_folder = folder;
  makeFiles("1MB", 1'000'000);
  makeFiles("50MB", 50'000'000);
  for (const Case& c : g_cases) {
    const std::string name = c.function + "/" + c.sizeName;
    // Large files are read on several threads: the processor time counts them all.
    benchmark::RegisterBenchmark(name.c_str(), runMatcher, &c)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("grep:" + name).c_str(), runGrep, &c)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  fs::remove_all(g_folder);
  return 0;
}
