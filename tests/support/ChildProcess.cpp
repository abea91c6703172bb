// Child processes of the tests' servers.
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/TempDir.h"

// The process environment, copied into each child after the extra entries.
extern char** environ;

namespace testing_support {

// Spawns `args` with stdout (and stderr) sent to `output`; returns the child's id or -1.
// Standard error goes there too unless `quietErrors`, when it is dropped.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& output,
            const std::vector<std::string>& extraEnv, bool quietErrors) {
  // The pointers point into args, which lives until posix_spawnp has returned.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Extra entries are placed before the inherited ones.
  std::vector<std::string> envText(extraEnv);
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input reads /dev/null, so the child never waits on the test's input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The output file is created or truncated, with owner-only permissions.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (quietErrors) {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  } else {
    // File actions run in order, so fd 1 is already the output file when it is duplicated onto 2.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = -1;
  // Earlier entries of the environment win, so the extra ones override the inherited ones.
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  size_t start = 0;
  // Using <= also visits an empty last entry, as in "a:"; an empty entry joins to the bare program
  // name, which access resolves against the current directory.
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<int> waitForChild(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    // WNOHANG polls every 10 ms without blocking; an interrupted wait is retried, and any other
    // wait error gives nullopt.
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return status;
    if (ended < 0 && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Named by its command line: the number alone tells nothing once the run is over.
  std::string command = readFile("/proc/" + std::to_string(pid) + "/cmdline");
  std::replace(command.begin(), command.end(), '\0', ' ');
  std::fprintf(stderr, "child %d (%s) still ran after %lld ms: killed\n", static_cast<int>(pid),
               command.c_str(), static_cast<long long>(limit.count()));
  ::kill(pid, SIGKILL);
  // Reaping after SIGKILL leaves no zombie; EINTR repeats the wait.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

// True only for a normal exit with status 0; a signal, a timeout or a wait error gives false.
bool reap(pid_t pid) {
  const std::optional<int> status = waitForChild(pid);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

bool runProgram(const std::vector<std::string>& args, const std::filesystem::path& output) {
  const pid_t pid = spawn(args, output);
  // A failed spawn (-1) is false without waiting.
  return pid > 0 && reap(pid);
}

// In the child started here, the variable names this test, so false lets its body run. In the
// parent the body is run in that child, and true tells the caller so; a failure or timeout is
// reported with the child's output.
bool rerunInOwnProcess(int seconds) {
  static constexpr const char* kVariable = "VEL_TEST_IN_OWN_PROCESS";
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(test->test_suite_name()) + "." + test->name();
  const char* running = std::getenv(kVariable);
  if (running && name == running) return false;

  TempDir dir;
  const auto output = dir / "output.txt";
  std::error_code error;
  // /proc/self/exe gives the running test binary, which is restarted with a filter for this test
  // alone.
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  const pid_t pid = error ? -1
                          : spawn({program.string(), "--gtest_filter=" + name}, output,
                                  {std::string(kVariable) + "=" + name});
  if (pid < 0) {
    ADD_FAILURE() << "the test could not be started in a process of its own";
    return true;
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  pid_t ended = 0;
  // Waiting continues while the child runs (0) or the wait was interrupted.
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 || (ended < 0 && errno == EINTR)) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "in a process of its own the test did not end in " << seconds << " s; its output:\n"
                    << readFile(output);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A result other than this pid is reported as lost, alongside a signal or a nonzero exit status.
  if (ended != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "in a process of its own the test failed ("
                  << (ended != pid          ? std::string("lost")
                      : WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                            : "exit status " + std::to_string(WEXITSTATUS(status)))
                  << "); its output:\n"
                  << readFile(output);
  }
  return true;
}

}  // namespace testing_support
