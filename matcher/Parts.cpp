// The worker threads that read parts of a data file. They are started on first use and kept for
// the life of the process, so that each keeps its read buffers between calls.
#include "matcher/Parts.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "matcher/FastSearch.h"

namespace matcher {
namespace {

// A part is worth its thread from this many bytes on.
constexpr std::uint64_t kPartBytes = 4 * 1024 * 1024;
constexpr std::size_t kMostWorkers = 7;

std::atomic<std::size_t> g_partsForTesting{0};

// The numbers of lines of a call's parts, as each part counts its own; a part waits for the counts
// of the parts before it. Parts are taken in order, each counts before it waits, so the counts it
// waits for are being made.
class LineCounts {
 public:
  explicit LineCounts(std::size_t parts) : m_counts(parts, kUnknown) {}

  void publish(std::size_t index, std::uint64_t lines) {
    const std::lock_guard lock(m_mutex);
    m_counts[index] = lines;
    m_counted.notify_all();
  }
  // A part could not count its lines: those waiting give up.
  void fail() {
    const std::lock_guard lock(m_mutex);
    m_failed = true;
    m_counted.notify_all();
  }
  // The lines of the parts before part `index`, once they are counted.
  std::uint64_t sumBefore(std::size_t index) {
    std::unique_lock lock(m_mutex);
    const auto counted = [&] {
      return m_failed || std::none_of(m_counts.begin(), m_counts.begin() + static_cast<std::ptrdiff_t>(index),
                                      [](std::uint64_t lines) { return lines == kUnknown; });
    };
    m_counted.wait(lock, counted);
    if (m_failed) throw std::runtime_error("a part of the file could not be read");
    std::uint64_t sum = 0;
    for (std::size_t k = 0; k < index; ++k) sum += m_counts[k];
    return sum;
  }

 private:
  static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};
  std::mutex m_mutex;
  std::condition_variable m_counted;
  std::vector<std::uint64_t> m_counts;
  bool m_failed = false;
};

// The line feeds of the lines that begin in [begin, end).
std::uint64_t countLines(const DataFile& file, std::uint64_t begin, std::uint64_t end) {
  DataFile part;
  part.openPart(file, begin, end);
  std::uint64_t lines = 0;
  for (bool more = true; more;) {
    more = part.more();
    const std::string_view bytes = part.window();
    lines += countByte(bytes.data(), bytes.data() + bytes.size(), '\n');
    part.consume(bytes.size());
  }
  return lines;
}

// How the records of a file look at their start: for each line of a record, the byte that most of
// those lines begin with, where nearly all do. From it, where the first record of a part begins
// can be told without counting the lines before the part; the guess is checked once every part is
// read (each counts its lines as it reads them), and a part read from a wrong place is read again.
class RecordShape {
 public:
  // Learns the shape from the file's first records; false when they show none that tells where a
  // record begins.
  bool learn(const DataFile& file, std::size_t lineCount) {
    m_lineCount = lineCount;
    const std::vector<unsigned char> firsts = firstBytes(file, 0, kLearnLines);
    if (firsts.size() < kLearnRecords * lineCount) return false;
    bool any = false;
    for (std::size_t j = 0; j < lineCount; ++j) {
      std::size_t counts[256] = {};
      std::size_t lines = 0;
      for (std::size_t i = j; i < firsts.size(); i += lineCount, ++lines) ++counts[firsts[i]];
      const auto most =
          static_cast<std::size_t>(std::max_element(std::begin(counts), std::end(counts)) - counts);
      m_fixed[j] = counts[most] * 10 >= lines * 9;
      m_byte[j] = static_cast<unsigned char>(most);
      any |= m_fixed[j];
    }
    return any;
  }

  // How many lines of the part that begins at `begin` come before its first record: the one place
  // where the part's first lines agree with the shape and every other place clearly does not.
  std::optional<std::size_t> skipAt(const DataFile& file, std::uint64_t begin) const {
    const std::vector<unsigned char> firsts = firstBytes(file, begin, kGuessLines);
    if (firsts.size() < kGuessRecords * m_lineCount) return std::nullopt;
    std::optional<std::size_t> found;
    for (std::size_t skip = 0; skip < m_lineCount; ++skip) {
      std::size_t checked = 0;
      std::size_t wrong = 0;
      for (std::size_t i = 0; i < firsts.size(); ++i) {
        const std::size_t j = (i + m_lineCount - skip) % m_lineCount;
        if (!m_fixed[j]) continue;
        ++checked;
        wrong += firsts[i] != m_byte[j];
      }
      if (wrong * 10 <= checked) {
        if (found) return std::nullopt;
        found = skip;
      } else if (wrong * 2 < checked) {
        return std::nullopt;  // not clear enough
      }
    }
    return found;
  }

 private:
  static constexpr std::size_t kLookBytes = 16 * 1024;
  static constexpr std::size_t kLearnRecords = 16;
  static constexpr std::size_t kLearnLines = 256;
  static constexpr std::size_t kGuessRecords = 4;
  static constexpr std::size_t kGuessLines = 48;
  static constexpr std::size_t kMostLines = 4;

  // The first bytes of up to `most` lines that begin in the kLookBytes bytes from `begin` on (at the
  // file's start, or after a line feed).
  static std::vector<unsigned char> firstBytes(const DataFile& file, std::uint64_t begin, std::size_t most) {
    std::vector<char> bytes(kLookBytes + 1);
    const std::uint64_t from = begin > 0 ? begin - 1 : 0;
    bytes.resize(file.readAt(from, bytes.data(), bytes.size()));
    std::vector<unsigned char> firsts;
    std::size_t at = 0;
    if (begin > 0) {  // the part's first line begins after the line feed at or after begin - 1
      const void* feed = std::memchr(bytes.data(), '\n', bytes.size());
      if (feed == nullptr) return firsts;
      at = static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data()) + 1;
    }
    while (at < bytes.size() && firsts.size() < most) {
      firsts.push_back(static_cast<unsigned char>(bytes[at]));
      const void* feed = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
      if (feed == nullptr) break;
      at = static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data()) + 1;
    }
    return firsts;
  }

  std::size_t m_lineCount = 1;
  bool m_fixed[kMostLines] = {};
  unsigned char m_byte[kMostLines] = {};

 public:
  static constexpr std::size_t mostLines() { return kMostLines; }
};

// One call's tasks: whoever is free takes the next index.
struct Job {
  const std::function<void(std::size_t)>* task = nullptr;
  std::size_t count = 0;
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::size_t done = 0;
  std::exception_ptr failure;

  // Runs tasks until none is left to take.
  void work() {
    for (std::size_t index = next.fetch_add(1); index < count; index = next.fetch_add(1)) {
      std::exception_ptr thrown;
      try {
        (*task)(index);
      } catch (...) {
        thrown = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      if (thrown && !failure) failure = thrown;
      if (++done == count) finished.notify_all();
    }
  }
};

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t workers) {
    for (std::size_t k = 0; k < workers; ++k) std::thread([this] { serve(); }).detach();
    m_workers = workers;
  }

  std::size_t workers() const { return m_workers; }

  // Offers the job to up to `helpers` workers.
  void offer(const std::shared_ptr<Job>& job, std::size_t helpers) {
    {
      const std::lock_guard lock(m_mutex);
      for (std::size_t k = 0; k < helpers; ++k) m_queue.push_back(job);
    }
    if (helpers == 1) {
      m_wake.notify_one();
    } else {
      m_wake.notify_all();
    }
  }

 private:
  [[noreturn]] void serve() {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return !m_queue.empty(); });
        job = std::move(m_queue.front());
        m_queue.pop_front();
      }
      job->work();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::shared_ptr<Job>> m_queue;
  std::size_t m_workers = 0;
};

// The processors this process may run on, as it started.
std::size_t processors() {
  static const std::size_t count = [] {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
      return static_cast<std::size_t>(std::max(1, CPU_COUNT(&allowed)));
    return static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
  }();
  return count;
}

// The process's pool, made on first use. It is never destroyed (its threads wait for work until
// the process ends); a child process made by fork gets a pool of its own.
WorkerPool& pool() {
  static std::mutex made;
  static WorkerPool* current = nullptr;
  static pid_t owner = 0;
  const std::lock_guard lock(made);
  if (current == nullptr || owner != ::getpid()) {
    current = new WorkerPool(std::min(kMostWorkers, processors() - 1));
    owner = ::getpid();
  }
  return *current;
}

// The threads that are running or ready to run in the whole system now, the calling one included
// (the fourth field of /proc/loadavg, "running/total"); 0 when it cannot be read.
std::size_t runnableThreads() {
  const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128];
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return 0;
  text[got] = '\0';
  const char* slash = std::strchr(text, '/');
  if (slash == nullptr) return 0;
  const char* digits = slash;
  while (digits > text && digits[-1] >= '0' && digits[-1] <= '9') --digits;
  std::size_t running = 0;
  for (; digits < slash; ++digits) running = running * 10 + static_cast<std::size_t>(*digits - '0');
  return running;
}

}  // namespace

std::size_t FreeProcessors(std::size_t allowed, std::size_t online, std::size_t runnable) {
  allowed = std::max<std::size_t>(allowed, 1);
  online = std::max(online, allowed);
  const std::size_t others = runnable > 0 ? runnable - 1 : 0;
  const std::size_t outside = online - allowed;
  const std::size_t busy = others > outside ? others - outside : 0;
  return busy < allowed ? allowed - busy : 1;
}

std::size_t PartCount(std::uint64_t size) {
  if (const std::size_t forTesting = g_partsForTesting.load(std::memory_order_relaxed)) return forTesting;
  const std::uint64_t bySize = std::max<std::uint64_t>(1, size / kPartBytes);
  const std::size_t most = std::min(kMostWorkers + 1, processors());
  if (bySize == 1 || most == 1) return 1;
  // A part that waits for a processor makes the call slower than reading the file in one pass.
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  const std::size_t free = FreeProcessors(
      processors(), online > 0 ? static_cast<std::size_t>(online) : processors(), runnableThreads());
  return static_cast<std::size_t>(std::min<std::uint64_t>(bySize, std::min(most, free)));
}

void RunParts(std::size_t count, const std::function<void(std::size_t)>& task) {
  auto job = std::make_shared<Job>();
  job->task = &task;
  job->count = count;
  if (count > 1) {
    WorkerPool& workers = pool();
    const std::size_t helpers = std::min(count - 1, workers.workers());
    if (helpers > 0) workers.offer(job, helpers);
  }
  job->work();
  std::unique_lock lock(job->mutex);
  job->finished.wait(lock, [&] { return job->done == job->count; });
  if (job->failure) std::rethrow_exception(job->failure);
}

namespace {

// Where the first record of each part begins (lines passed over), guessed from the file's shape;
// nullopt when it cannot be guessed for every part.
std::optional<std::vector<std::size_t>> guessSkips(const DataFile& file, std::size_t count,
                                                   std::size_t lineCount) {
  RecordShape shape;
  if (lineCount > RecordShape::mostLines() || !shape.learn(file, lineCount)) return std::nullopt;
  std::vector<std::size_t> skips(count, 0);
  for (std::size_t index = 1; index < count; ++index) {
    const std::optional<std::size_t> skip = shape.skipAt(file, PartBegin(file.size(), index, count));
    if (!skip) return std::nullopt;
    skips[index] = *skip;
  }
  return skips;
}

// ReadParts with each part's first record guessed: the parts do not wait for one another (the
// caller takes the parts that no worker has taken). Each part counts its lines as it reads them;
// then the parts whose guess (or whose next part's, which tells where its last record ends) was
// wrong are read again from the right places.
void readGuessedParts(const DataFile& file, std::size_t count, std::size_t lineCount,
                      const std::vector<std::size_t>& skips,
                      const std::function<void(DataFile&, std::size_t)>& task) {
  constexpr std::uint64_t kUnknown = ~std::uint64_t{0};
  std::vector<std::uint64_t> lines(count, kUnknown);
  RunParts(count, [&](std::size_t index) {
    const bool last = index + 1 == count;
    DataFile part;
    part.openPart(file, PartBegin(file.size(), index, count), PartBegin(file.size(), index + 1, count),
                  skips[index], last ? 0 : skips[index + 1]);
    if (!last) part.countRangeLines();  // the last part's lines tell nothing
    task(part, index);
    if (part.rangeCounted()) lines[index] = part.rangeLines();
  });
  std::uint64_t before = 0;
  for (std::size_t index = 0; index < count; ++index) {
    const std::uint64_t begin = PartBegin(file.size(), index, count);
    const std::uint64_t end = PartBegin(file.size(), index + 1, count);
    const bool last = index + 1 == count;
    const auto skip = static_cast<std::size_t>((lineCount - before % lineCount) % lineCount);
    if (last) {
      if (skip != skips[index]) {
        DataFile part;
        part.openPart(file, begin, end, skip, 0);
        task(part, index);
      }
      break;
    }
    if (lines[index] == kUnknown) lines[index] = countLines(file, begin, end);
    const auto extra =
        static_cast<std::size_t>((lineCount - (before + lines[index]) % lineCount) % lineCount);
    if (skip >= lines[index]) {  // no record begins in it: it holds nothing
      DataFile none;
      none.openPart(file, begin, begin);
      task(none, index);
    } else if (skip != skips[index] || extra != skips[index + 1]) {
      DataFile part;
      part.openPart(file, begin, end, skip, extra);
      task(part, index);
    }
    before += lines[index];
  }
}

}  // namespace

void ReadParts(const DataFile& file, std::size_t count, std::size_t lineCount,
               const std::function<void(DataFile&, std::size_t)>& task) {
  if (lineCount > 1 && count > 1) {
    if (const auto skips = guessSkips(file, count, lineCount))
      return readGuessedParts(file, count, lineCount, *skips, task);
  }
  LineCounts counts(count);
  RunParts(count, [&](std::size_t index) {
    const std::uint64_t begin = PartBegin(file.size(), index, count);
    const std::uint64_t end = PartBegin(file.size(), index + 1, count);
    const bool last = index + 1 == count;
    std::uint64_t lines = 0;
    if (lineCount > 1 && !last) {
      try {
        lines = countLines(file, begin, end);
      } catch (...) {
        counts.fail();
        throw;
      }
      counts.publish(index, lines);
    }
    // The lines before the part's first record end a record that began before it; those after the
    // part's last line that are left of its last record are read with it.
    const std::uint64_t before = lineCount > 1 ? counts.sumBefore(index) : 0;
    const auto skip = static_cast<std::size_t>((lineCount - before % lineCount) % lineCount);
    if (!last && lineCount > 1 && skip >= lines) return;  // no record begins in it
    const auto extra =
        last ? 0 : static_cast<std::size_t>((lineCount - (before + lines) % lineCount) % lineCount);
    DataFile part;
    part.openPart(file, begin, end, skip, extra);
    task(part, index);
  });
}

void setPartsForTesting(std::size_t count) {
  g_partsForTesting = count;
}

}  // namespace matcher
