// Starting helper programs from tests: spawned with their output sent to a file, waited for, and
// looked up on the PATH.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Spawns `args` with stdout (and stderr) sent to `output`; returns the child's id or -1. Standard
// error goes there too unless `quietErrors`, when it is dropped. `extraEnv` entries ("NAME=value")
// override the inherited environment.
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& output,
            const std::vector<std::string>& extraEnv = {}, bool quietErrors = false);
// Waits for a child to end; true when it exited with status 0.
bool reap(pid_t pid);
// Runs a program to its end; true when it exited with status 0. Its output goes to `output`.
bool runProgram(const std::vector<std::string>& args, const std::filesystem::path& output = "/dev/null");
bool onPath(const std::string& program);
std::string readFile(const std::filesystem::path& file);

}  // namespace testing_support
