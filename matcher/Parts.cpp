// The worker threads that read parts of a data file. They are started on first use and kept for
// the life of the process, so that each keeps its read buffers between calls.
#include "matcher/Parts.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace matcher {
namespace {

// A part is worth its thread from this many bytes on.
constexpr std::uint64_t kPartBytes = 4 * 1024 * 1024;
constexpr std::size_t kMostWorkers = 7;

thread_local std::size_t t_partsForTesting = 0;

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

std::size_t processors() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : count;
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

}  // namespace

std::size_t PartCount(std::uint64_t size) {
  if (t_partsForTesting != 0) return t_partsForTesting;
  const std::uint64_t bySize = std::max<std::uint64_t>(1, size / kPartBytes);
  return static_cast<std::size_t>(std::min<std::uint64_t>(bySize, std::min(kMostWorkers + 1, processors())));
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

void ReadParts(const DataFile& file, std::size_t count, const std::function<void(DataFile&, std::size_t)>& task) {
  RunParts(count, [&](std::size_t index) {
    DataFile part;
    part.openPart(file, PartBegin(file.size(), index, count), PartBegin(file.size(), index + 1, count));
    task(part, index);
  });
}

void setPartsForTesting(std::size_t count) { t_partsForTesting = count; }

}  // namespace matcher
