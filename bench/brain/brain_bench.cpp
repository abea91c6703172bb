// Speed of the dictionary object and the brain's person exchange, each next to a reference
// measured in the same run.
//
// Dictionary look-ups come in three kinds:
//  - cold: the first look-up of a fresh process with the database files dropped from the page cache
//    before each one (so they are read from disk again); the reference is WordNet's own command-line
//    browser (`wn`) started the same way for the same query. Both are timed from starting the
//    process to its end; the look-up's own share is reported beside it.
//  - uncached: a query the object has not answered yet, in a process whose database is open and in
//    memory (300 different queries in turn, more than the object keeps answers for); the goal is
//    well under a millisecond.
//  - repeated: the same query again, answered from the object's memory.
// Rewording and the person exchange are set against a plain pass over the same sentence (its words
// upper-cased and split on blanks), the least any word-by-word rewrite must do.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/brain/Brain.h"
#include "platform/brain/WordNet.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kWords[] = {
    "dog",      "cat",     "house",  "car",   "tree",    "water",  "book",   "friend",  "school", "money",
    "time",     "day",     "night",  "city",  "country", "music",  "food",   "bread",   "apple",  "river",
    "mountain", "door",    "window", "phone", "letter",  "paper",  "table",  "chair",   "garden", "flower",
    "bird",     "horse",   "ship",   "train", "road",    "street", "doctor", "teacher", "child",  "mother",
    "father",   "brother", "sister", "king",  "queen",   "happy",  "sad",    "good",    "bad",    "big",
    "small",    "fast",    "slow",   "run",   "walk",    "eat",    "drink",  "sleep",   "write",  "read"};
const char* const kSwitches[] = {" -over", " -synsn", " -synsv", " -antsa", " -coorn"};

std::vector<std::string> distinctQueries() {
  std::vector<std::string> queries;
  for (const char* s : kSwitches) {
    for (const char* w : kWords) queries.push_back(std::string(w) + s);
  }
  return queries;
}

// The database folder the library reads.
fs::path databaseFolder() {
  const char* dir = std::getenv("WNSEARCHDIR");
  return dir && *dir ? fs::path(dir) : fs::path("/usr/share/wordnet");
}

// Drops the database files' pages from the page cache (pages no process has mapped), and gives
// the share of their pages that were still in memory after that, so the figure shows how cold
// the look-up really was.
double dropDatabaseFromCache() {
  size_t pages = 0, resident = 0;
  const size_t pageSize = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(databaseFolder(), error)) {
    if (!entry.is_regular_file()) continue;
    int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
      ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
      const auto size = static_cast<size_t>(info.st_size);
      void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
      if (map != MAP_FAILED) {
        std::vector<unsigned char> in((size + pageSize - 1) / pageSize);
        if (::mincore(map, size, in.data()) == 0) {
          pages += in.size();
          for (unsigned char page : in) resident += page & 1;
        }
        ::munmap(map, size);
      }
    }
    ::close(fd);
  }
  return pages == 0 ? 0.0 : static_cast<double>(resident) / static_cast<double>(pages);
}

// Starts a program with its output into a pipe, waits for it, and gives its output and wall time.
struct Finished {
  std::string output;
  double micros = 0;
  bool ok = false;
};

Finished runProcess(const std::vector<std::string>& args) {
  Finished result;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = 0;
  const bool started = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  char buffer[4096];
  for (ssize_t n; started && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0)
      result.output.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(pipeEnds[0]);
  int status = 0;
  if (started && ::waitpid(pid, &status, 0) == pid) {
    result.micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return result;
}

std::string selfProgram() {
  return fs::read_symlink("/proc/self/exe").string();
}

// Cold look-ups of our dictionary object: this program started again per query ("--look-up").
void BM_GetWN_Cold_FreshProcess(benchmark::State& state) {
  const auto queries = distinctQueries();
  const std::string self = selfProgram();
  size_t i = 0;
  double residentSum = 0, lookupSum = 0;
  for (auto _ : state) {
    const std::string& query = queries[i++ % queries.size()];
    residentSum += dropDatabaseFromCache();
    Finished run = runProcess({self, "--look-up", query});
    if (!run.ok) {
      state.SkipWithError("the look-up process failed");
      return;
    }
    state.SetIterationTime(run.micros / 1e6);
    lookupSum += std::strtod(run.output.c_str(), nullptr);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["lookup_only_us"] = lookupSum / n;
  state.counters["db_resident_share"] = residentSum / n;
}
BENCHMARK(BM_GetWN_Cold_FreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

// The reference: WordNet's own browser for the same queries, started the same way.
void BM_GetWN_Cold_Reference_wn(benchmark::State& state) {
  const auto queries = distinctQueries();
  size_t i = 0;
  double residentSum = 0;
  for (auto _ : state) {
    const std::string& query = queries[i++ % queries.size()];
    const size_t blank = query.find(' ');
    residentSum += dropDatabaseFromCache();
    // `wn` ends with the number of senses found as its status, so only a start counts here.
    Finished run = runProcess({"wn", query.substr(0, blank), query.substr(blank + 1)});
    if (run.micros <= 0) {
      state.SkipWithError("wn could not be started (package wordnet)");
      return;
    }
    state.SetIterationTime(run.micros / 1e6);
  }
  state.counters["db_resident_share"] = residentSum / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GetWN_Cold_Reference_wn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

void BM_GetWN_Uncached(benchmark::State& state) {
  brain::WordNet wn;
  const auto queries = distinctQueries();
  benchmark::DoNotOptimize(wn.GetWN("word -over"));                     // opens the database
  for (const auto& q : queries) benchmark::DoNotOptimize(wn.GetWN(q));  // its pages into memory
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(wn.GetWN(queries[i]));
    i = (i + 1) % queries.size();
  }
}
BENCHMARK(BM_GetWN_Uncached)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GetWN_Repeated(benchmark::State& state) {
  brain::WordNet wn;
  benchmark::DoNotOptimize(wn.GetWN("dog -over"));
  for (auto _ : state) benchmark::DoNotOptimize(wn.GetWN("dog -over"));
}
BENCHMARK(BM_GetWN_Repeated)->Unit(benchmark::kMicrosecond);

const std::string kRewordSentence = "I want to buy a big car for my family before the summer holidays.";
const std::string kPersonSentence = "I think you owe me five dollars, my friend.";

// The reference of the sentence benchmarks: the sentence's words upper-cased and split on blanks.
void plainPass(benchmark::State& state, const std::string& sentence) {
  for (auto _ : state) benchmark::DoNotOptimize(vel::split(vel::toUpper(sentence), " "));
}

void BM_RewordSentence(benchmark::State& state) {
  brain::WordNet wn;
  benchmark::DoNotOptimize(wn.RewordSentence(kRewordSentence));
  for (auto _ : state) benchmark::DoNotOptimize(wn.RewordSentence(kRewordSentence));
}
BENCHMARK(BM_RewordSentence)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainPass, RewordSentence_Reference, kRewordSentence)->Unit(benchmark::kMicrosecond);

void BM_SwitchPerson(benchmark::State& state) {
  brain::Brain b;
  for (auto _ : state) benchmark::DoNotOptimize(b.SwitchPerson(kPersonSentence));
}
BENCHMARK(BM_SwitchPerson)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainPass, SwitchPerson_Reference, kPersonSentence)->Unit(benchmark::kMicrosecond);

// A typed sentence up to the input box's length whose last word is a run of letters and full stops
// without a blank ("a.a.a."): the person exchange and the capitals grow with its length, not its square.
std::string longRun(int64_t length) {
  std::string sentence = "my email is ";
  while (static_cast<int64_t>(sentence.size()) < length) sentence += "a.";
  return sentence;
}

// One pass of the brain over a long run, its time against the run's length.
void longRunPass(benchmark::State& state, std::string (brain::Brain::*pass)(std::string_view) const) {
  brain::Brain b;
  const std::string sentence = longRun(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize((b.*pass)(sentence));
  state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(longRunPass, SwitchPerson, &brain::Brain::SwitchPerson)
    ->RangeMultiplier(4)
    ->Range(512, 32768)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(longRunPass, FixCaps, &brain::Brain::FixCaps)
    ->RangeMultiplier(4)
    ->Range(512, 32768)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// "brain_bench --look-up QUERY" answers one query in a fresh process and prints the look-up's
// own time in microseconds (the cold benchmark starts it); otherwise the benchmarks run.
int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--look-up") == 0) {
    const auto start = Clock::now();
    const std::string answer = brain::WordNet().GetWN(argv[2]);
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    std::cout << micros << "\n";
    return answer.empty() ? 1 : 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
