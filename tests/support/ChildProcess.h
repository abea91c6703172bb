// Child processes of the tests' servers: spawning a program with its output in a file, finding a
// program on the PATH, waiting for a child, reading a whole file; a test run again in a process of
// its own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Spawns `args` with stdout (and stderr) sent to `output`; returns the child's id or -1.
// Standard error goes there too unless `quietErrors`, when it is dropped. `extraEnv` entries
// ("NAME=value") override the inherited environment.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& output,
            const std::vector<std::string>& extraEnv = {}, bool quietErrors = false);
// True when the program is an executable file in a folder of $PATH.
bool onPath(const std::string& program);
// How long a test waits for a child at most: far beyond what any of them needs.
inline constexpr std::chrono::seconds kChildLimit{120};
// Waits at most `limit` for a child to end and gives its wait status. A child still running then
// is killed and reaped, it is said on standard error, and the result is empty.
std::optional<int> waitForChild(pid_t pid, std::chrono::milliseconds limit = kChildLimit);
// Waits (as waitForChild) for a child to end; true when it exited with status 0.
bool reap(pid_t pid);
// Runs a program to its end; true when it exited with status 0. Its output goes to `output`.
bool runProgram(const std::vector<std::string>& args, const std::filesystem::path& output = "/dev/null");
// The whole file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);

// Some parts are set up once a process and kept: Qt Multimedia's connection to the sound server,
// the accessibility library's bus. A test that needs its own sound server or bus, or none, runs
// once more as the test program started anew with only this test, whatever runs the tests (a
// process a test, or one for a whole suite). Returns false in that new process, which goes on with
// the test's body, and true in the calling one, where the new process's failures are the test's,
// shown with its output; one that runs longer than `seconds` is killed and fails the test.
bool rerunInOwnProcess(int seconds = 300);

}  // namespace testing_support
