// Speed of the four matching functions on generated data files, each call reading its file, next
// to `grep -c -F` for one of the sentence's words over the same file (its output read through a
// pipe, so that grep counts the whole file). Three groups of cases:
//   - everyday sentences on files of 1 MB and 50 MB;
//   - sentences of 8 to 128 words (distinct key words) on files of 12.5 MB: the cost should grow
//     smoothly with the number of words (the fragment file is read to its last line);
//   - the 50 MB files read in one pass (parts turned off), to compare with the reading in parts.
// Prints MB/s (by wall time) and the ratios of our time to grep's: processor time of all threads
// (steady when the machine is busy) and wall time (grep's includes starting the process); the
// step from each word count to the next; the parts against one pass. Run it under taskset to see
// one, two or all processors; on a busy machine with --benchmark_repetitions=N and
// --benchmark_enable_random_interleaving=true, and the ratios come from each case's fastest
// repetition (the rest of the machine only ever adds time), the medians beside them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "matcher/Parts.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The words of the generated files: common words (many of them stop words) and the topic words
// that the long sentences are made of.
const char* const kCommon[] = {
    "the",   "be",    "to",    "of",   "and",  "a",     "in",   "that",  "have", "it",   "for",   "not",
    "on",    "with",  "he",    "as",   "you",  "do",    "at",   "this",  "but",  "his",  "by",    "from",
    "they",  "we",    "say",   "her",  "she",  "or",    "an",   "will",  "my",   "one",  "all",   "would",
    "there", "their", "what",  "so",   "up",   "out",   "if",   "about", "who",  "get",  "which", "go",
    "me",    "when",  "make",  "can",  "like", "time",  "no",   "just",  "him",  "know", "take",  "into",
    "your",  "some",  "could", "them", "see",  "other", "than", "then",  "now",  "only", "its",   "over",
    "think", "also",  "after", "use",  "how",  "our",   "well", "even",  "new",  "any",  "these", "us"};

// None of them is a stop word of the question-and-answer matching.
const char* const kTopics[] = {
    "weather",  "garden",   "music",    "computer",  "family",    "friend",   "school",   "house",
    "water",    "light",    "story",    "money",     "world",     "night",    "city",     "river",
    "mountain", "window",   "paper",    "dream",     "answer",    "question", "morning",  "evening",
    "coffee",   "travel",   "summer",   "winter",    "holiday",   "doctor",   "kitchen",  "movie",
    "book",     "phone",    "birthday", "office",    "meeting",   "lunch",    "dinner",   "weekend",
    "train",    "street",   "country",  "animal",    "people",    "year",     "good",     "look",
    "come",     "back",     "two",      "work",      "first",     "way",      "want",     "because",
    "give",     "day",      "most",     "island",    "forest",    "picture",  "letter",   "flower",
    "garage",   "bicycle",  "market",   "station",   "airport",   "bridge",   "castle",   "planet",
    "ocean",    "desert",   "valley",   "village",   "teacher",   "student",  "library",  "museum",
    "theatre",  "concert",  "guitar",   "piano",     "violin",    "painting", "sister",   "brother",
    "mother",   "father",   "uncle",    "cousin",    "neighbour", "puppy",    "kitten",   "rabbit",
    "horse",    "tiger",    "dolphin",  "eagle",     "spring",    "autumn",   "sunshine", "rainbow",
    "thunder",  "storm",    "snow",     "breakfast", "sandwich",  "cheese",   "apple",    "orange",
    "banana",   "carrot",   "potato",   "tomato",    "chocolate", "wedding",  "party",    "present",
    "journey",  "camera",   "printer",  "keyboard",  "screen",    "program",  "internet", "message",
    "calendar", "reminder", "alarm",    "clock",     "number",    "pencil",   "ticket"};

std::vector<std::string> fileWords() {
  std::vector<std::string> words(std::begin(kCommon), std::end(kCommon));
  words.insert(words.end(), std::begin(kTopics), std::end(kTopics));
  return words;
}

// A sentence of the first `count` topic words (a pasted paragraph's key words).
std::string topicSentence(std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count && k < std::size(kTopics); ++k)
    text += (k == 0 ? "" : " ") + std::string(kTopics[k]);
  return text;
}

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

class Words {
 public:
  explicit Words(unsigned seed) : m_random(seed), m_words(fileWords()) {}
  std::string sentence(int low = 3, int high = 15) {
    std::uniform_int_distribution<int> count(low, high);
    std::uniform_int_distribution<std::size_t> pick(0, m_words.size() - 1);
    std::string text;
    for (int k = count(m_random); k > 0; --k) {
      if (!text.empty()) text += ' ';
      text += m_words[pick(m_random)];
    }
    return text;
  }
  int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

 private:
  std::mt19937 m_random;
  std::vector<std::string> m_words;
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
  std::string name;  // the size, or the number of words
  fs::path file;
  std::string sentence;
  std::string second;  // convbrain's second sentence
  std::string grepWord;
  bool onePass = false;     // parts turned off
  bool checkMatch = false;  // fragmatch: the file's last line must match
};

std::vector<Case> g_cases;
fs::path g_folder;

struct Files {
  fs::path qa, key, conv, frag;
  fs::path wordFrag;  // the sentences of many words' fragment file
};

Files makeFiles(const std::string& sizeName, std::size_t size) {
  Words words(static_cast<unsigned>(size));
  Files files;
  files.qa = g_folder / ("qa-" + sizeName + ".brn");
  writeFile(files.qa, size, [&](std::string& b) {
    b += "@" + words.sentence() + "\r\n " + upper(words.sentence()) + "\r\n";
  });
  files.key = g_folder / ("key-" + sizeName + ".brn");
  writeFile(files.key, size, [&](std::string& b) {
    const std::string search = upper(words.sentence(1, 2));
    const std::string also = words.number(0, 3) == 0 ? upper(words.sentence(1, 1)) : "";
    const std::string exclude = words.number(0, 3) == 0 ? upper(words.sentence(1, 1)) : "";
    b += "\"" + search + "\",\"" + also + "\",\"" + exclude + "\",\"" + words.sentence() + "\",\"" +
         words.sentence() + "\",\"" + (words.number(0, 1) ? words.sentence() : "") + "\"," +
         std::to_string(words.number(1, 4)) + (words.number(0, 5) == 0 ? ",#TRUE#" : ",#FALSE#") +
         ",#FALSE#,\"" + (words.number(0, 5) == 0 ? words.sentence(1, 3) : "") + "\"\r\n";
  });
  files.conv = g_folder / ("conv-" + sizeName + ".brn");
  int record = 0;
  writeFile(files.conv, size, [&](std::string& b) {
    b += "#" + std::to_string(++record) + "\r\n" + words.sentence() + "\r\n" + words.sentence() + "\r\n";
  });
  // No generated line holds "quarterly"; the one line that matches stands last.
  files.frag = g_folder / ("frag-" + sizeName + ".brn");
  writeFile(
      files.frag, size, [&](std::string& b) { b += words.sentence() + "\r\n"; },
      "Quarterly budget meeting is on Monday morning\r\n");
  // For the sentences of many words: the same words two blanks apart, so that no stretch of fifteen
  // bytes of a line stands in a sentence (single blanks) and the whole file is read, while the
  // sentences' words and pieces still occur in the lines; the one line that matches stands last.
  files.wordFrag = g_folder / ("frag-words-" + sizeName + ".brn");
  writeFile(
      files.wordFrag, size,
      [&](std::string& b) {
        std::string line = words.sentence();
        for (std::size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at + 2))
          line.insert(at, " ");
        b += line + "\r\n";
      },
      "weather garden music quarterly budget review\r\n");
  return files;
}

// Everyday sentences; with `onePass` also read in one pass, parts turned off.
void addEverydayCases(const std::string& sizeName, const Files& files, bool onePassToo) {
  for (const bool onePass : {false, true}) {
    if (onePass && !onePassToo) break;
    const std::string name = sizeName + (onePass ? "/one-pass" : "");
    g_cases.push_back(
        {"qbrain", name, files.qa, "what is the weather like in the garden today", "", "GARDEN", onePass});
    g_cases.push_back(
        {"keybrain", name, files.key, "tell me about the weather in the garden", "", "GARDEN", onePass});
    g_cases.push_back({"convbrain", name, files.conv, "the weather in the garden is lovely",
                       "do you like music", "garden", onePass});
    g_cases.push_back({"fragmatch", name, files.frag, "please remind me about the quarterly budget meeting",
                       "", "meeting", onePass, true});
  }
}

// The numbers of words of the long sentences.
const std::size_t kWordCounts[] = {8, 16, 17, 32, 64, 65, 128};

std::string wordsName(std::size_t count) {
  return std::to_string(count) + "-words";
}

// Sentences of distinct topic words (every one a key word); convbrain's second sentence repeats the
// first's first words, so that the number of distinct words stays the number given.
void addWordCases(const Files& files) {
  for (const std::size_t count : kWordCounts) {
    const std::string sentence = topicSentence(count);
    g_cases.push_back({"qbrain", wordsName(count), files.qa, sentence, "", "GARDEN"});
    g_cases.push_back({"keybrain", wordsName(count), files.key, upper(sentence), "", "GARDEN"});
    g_cases.push_back({"convbrain", wordsName(count), files.conv, sentence, topicSentence(4), "garden"});
    g_cases.push_back({"fragmatch", wordsName(count), files.wordFrag, sentence, "", "garden", false, true});
  }
}

int call(const Case& c, char* output) {
  if (c.function == "qbrain") return qbrain(c.sentence.c_str(), c.file.c_str(), output);
  if (c.function == "keybrain") return keybrain(c.sentence.c_str(), c.file.c_str(), output, 1);
  if (c.function == "convbrain")
    return convbrain(c.sentence.c_str(), c.second.c_str(), c.file.c_str(), output);
  return fragmatch(c.sentence.c_str(), c.file.c_str(), output);
}

void runMatcher(benchmark::State& state, const Case* c) {
  std::vector<char> output(4096);
  if (c->onePass) matcher::setPartsForTesting(1);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    output[0] = '\0';
    benchmark::DoNotOptimize(call(*c, output.data()));
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  matcher::setPartsForTesting(0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(c->file)));
  state.counters["wall_ms"] = benchmark::Counter(wall * 1e3 / static_cast<double>(state.iterations()));
  if (c->checkMatch && output[0] == '\0') state.SkipWithError("the last line did not match");
}

double seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs grep -c -F <word> <file> and reads its output through a pipe: grep then counts the whole
// file (with its output on /dev/null it stops at the first match). The iteration time is grep's
// processor time (user and system), as our own runs count theirs; the wall time is kept as a counter.
void runGrep(benchmark::State& state, const Case* c) {
  std::string file = c->file.string();
  std::string word = c->grepWord;
  char grep[] = "grep";
  char flags[] = "-c";
  char fixed[] = "-F";
  char* argv[] = {grep, flags, fixed, word.data(), file.data(), nullptr};
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    int out[2];
    if (pipe(out) != 0) {
      state.SkipWithError("no pipe for grep");
      break;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "grep", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      state.SkipWithError("grep could not be started");
      break;
    }
    std::string count;
    char bytes[64];
    for (ssize_t got; (got = read(out[0], bytes, sizeof bytes)) > 0;)
      count.append(bytes, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    if (std::atoll(count.c_str()) == 0) {
      state.SkipWithError("grep counted no line");
      break;
    }
  }
  state.counters["wall_ms"] = benchmark::Counter(wall * 1e3 / static_cast<double>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(c->file)));
}

// The fastest of a case's repetitions.
double fastestOf(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

std::string caseName(const Case& c) {
  return c.function + "/" + c.name;
}
std::string grepName(const Case& c) {
  return "grep:" + c.file.filename().string() + "/" + c.grepWord;
}

// Keeps each run's processor and wall time per name, besides the usual console output.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      // With repetitions, the fastest stands (it comes after the repetitions it is taken from), the
      // median beside it.
      const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !fastest && !median) continue;
      const double iterations = static_cast<double>(run.iterations);
      std::string name = run.run_name.str();
      const bool grep = name.rfind("grep:", 0) == 0;
      for (const char* suffix : {"/manual_time", "/process_time"}) {
        if (const auto at = name.find(suffix); at != std::string::npos) name.erase(at);
      }
      // Ours: processor time of the process; grep's: its own processor time, set by hand.
      const double cpu = (grep ? run.real_accumulated_time : run.cpu_accumulated_time) / iterations;
      if (!fastest) m_medianCpu[name] = cpu;  // a single run is its own median
      if (median) continue;
      m_cpu[name] = cpu;
      const auto wall = run.counters.find("wall_ms");
      if (wall != run.counters.end()) m_wall[name] = wall->second.value / 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\nAgainst grep -c -F (processor time of all threads; wall time)\n");
    std::printf("%-10s %-16s %9s %9s %9s %9s %10s %11s\n", "function", "case", "ms", "cpu ms", "MB/s",
                "grep MB/s", "cpu/grep", "wall/grep");
    for (const Case& c : g_cases) {
      const std::string ours = caseName(c);
      const std::string grep = grepName(c);
      if (!known(ours) || !known(grep)) continue;
      const double megabytes = static_cast<double>(fs::file_size(c.file)) / 1e6;
      std::printf("%-10s %-16s %9.2f %9.2f %9.0f %9.0f %10.2f %11.2f\n", c.function.c_str(), c.name.c_str(),
                  m_wall.at(ours) * 1e3, m_cpu.at(ours) * 1e3, megabytes / m_wall.at(ours),
                  megabytes / m_wall.at(grep), m_cpu.at(ours) / m_cpu.at(grep),
                  m_wall.at(ours) / m_wall.at(grep));
    }
    std::printf("\nOne more word: each word count against the one before (processor time; wall time)\n");
    std::printf("%-10s %-16s %10s %10s %10s\n", "function", "case", "cpu step", "median", "wall step");
    for (const Case& c : g_cases) {
      for (std::size_t k = 1; k < std::size(kWordCounts); ++k) {
        if (c.name != wordsName(kWordCounts[k])) continue;
        const std::string now = caseName(c);
        const std::string before = c.function + "/" + wordsName(kWordCounts[k - 1]);
        if (!known(now) || !known(before)) continue;
        std::printf("%-10s %3zu -> %-9zu %10.2f %10.2f %10.2f\n", c.function.c_str(), kWordCounts[k - 1],
                    kWordCounts[k], m_cpu.at(now) / m_cpu.at(before),
                    m_medianCpu.at(now) / m_medianCpu.at(before), m_wall.at(now) / m_wall.at(before));
      }
    }
    std::printf("\nIn parts against one pass (processor time; wall time)\n");
    std::printf("%-10s %-16s %10s %10s %10s\n", "function", "case", "cpu ratio", "median", "wall ratio");
    for (const Case& c : g_cases) {
      if (!c.onePass) continue;
      const std::string single = caseName(c);
      const std::string parts = single.substr(0, single.size() - std::string("/one-pass").size());
      if (!known(single) || !known(parts)) continue;
      std::printf("%-10s %-16s %10.2f %10.2f %10.2f\n", c.function.c_str(),
                  parts.substr(c.function.size() + 1).c_str(), m_cpu.at(parts) / m_cpu.at(single),
                  m_medianCpu.at(parts) / m_medianCpu.at(single), m_wall.at(parts) / m_wall.at(single));
    }
  }

 private:
  bool known(const std::string& name) const { return m_cpu.count(name) != 0 && m_wall.count(name) != 0; }

  std::map<std::string, double> m_cpu;
  std::map<std::string, double> m_wall;
  std::map<std::string, double> m_medianCpu;
};

}  // namespace

int main(int argc, char** argv) {
  char folderTemplate[] = "/tmp/velsmind-bench-XXXXXX";
  const char* folder = mkdtemp(folderTemplate);
  if (folder == nullptr) return 1;
  g_folder = folder;
  addEverydayCases("1MB", makeFiles("1MB", 1'000'000), false);
  addEverydayCases("50MB", makeFiles("50MB", 50'000'000), true);
  addWordCases(makeFiles("12.5MB", 12'500'000));
  std::vector<std::string> greps;
  for (const Case& c : g_cases) {
    // Large files are read on several threads: the processor time counts them all.
    benchmark::RegisterBenchmark(caseName(c).c_str(), runMatcher, &c)
        ->MeasureProcessCPUTime()
        ->ComputeStatistics("min", fastestOf)
        ->Unit(benchmark::kMillisecond);
    if (std::find(greps.begin(), greps.end(), grepName(c)) != greps.end()) continue;
    greps.push_back(grepName(c));
    benchmark::RegisterBenchmark(grepName(c).c_str(), runGrep, &c)
        ->UseManualTime()
        ->ComputeStatistics("min", fastestOf)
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
