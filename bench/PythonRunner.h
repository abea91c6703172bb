// A python3 process held open beside a benchmark, running its workload once for each line it is
// sent and answering with one line, so its runs can take turns with the benchmark's own and a
// busy spell on the machine falls on both sides alike.
#pragma once

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Keeps this process, and the python processes it starts after, on the processor it runs on
// now: on a busy machine a processor whose sibling is loaded runs everything on it slower, and
// both sides of a comparison then meet the same one.
inline void stayOnThisProcessor() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(0, sizeof set, &set);
}

class PythonRunner {
 public:
  // `args`: the interpreter's path first, then its arguments.
  explicit PythonRunner(std::vector<std::string> args) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return;
    if (pipe(fromChild) != 0) {
      close(toChild[0]);
      close(toChild[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
      posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    m_in = fdopen(toChild[1], "w");
    m_out = fdopen(fromChild[0], "r");
  }
  PythonRunner(const PythonRunner&) = delete;
  PythonRunner& operator=(const PythonRunner&) = delete;
  ~PythonRunner() {
    if (m_in) std::fclose(m_in);  // the end of its input ends the process
    if (m_out) std::fclose(m_out);
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
  }
  // One run: the line it answered (without the line end), empty when python failed.
  std::string runOnce() {
    if (m_pid <= 0 || !m_in || !m_out) return {};
    std::fputs("run\n", m_in);
    std::fflush(m_in);
    char line[256];
    if (!std::fgets(line, sizeof line, m_out)) return {};
    std::string answer = line;
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    return answer;
  }

 private:
  pid_t m_pid = -1;
  FILE* m_in = nullptr;
  FILE* m_out = nullptr;
};

}  // namespace bench
