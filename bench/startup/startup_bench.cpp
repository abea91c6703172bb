// Wall time from starting VelAsst (default brain, "<SHOWVEL>" on its command line) to the X
// server mapping its first window, in alternating pairs with a minimal Qt Widgets program started
// the same way. The goal: the program's time less the settings loader's settle wait (300 ms) at
// most 1.3 times the minimal program's; the medians and their ratio are printed. Needs a display
// ($DISPLAY; run it under tests/support/x11-session). Each start uses a fresh runtime folder; the
// program folder and settings stay, as on a desktop.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Folders {
  fs::path root = fs::temp_directory_path() / ("velasst-startup-" + std::to_string(::getpid()));
  fs::path program = root / "program";
  fs::path config = root / "config";
  fs::path runtime = root / "runtime";

  Folders() {
    const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
    fs::create_directories(program);
    fs::create_directories(config);
    fs::copy_file(assets / "vel5.bvp", program / "vel5.bvp", fs::copy_options::overwrite_existing);
    fs::copy(assets / "DefBrain", program / "DefBrain",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    vel::writeFileAtomic(program / "shortcut.dat", "");
  }
  ~Folders() {
    std::error_code error;
    fs::remove_all(root, error);
  }
};

constexpr double kSettleWaitMs = 300;

// Starts a program and returns its process id.
pid_t launch(const Folders& folders, std::string binary = VEL_ASST_BINARY) {
  std::error_code error;
  fs::remove_all(folders.runtime, error);
  fs::create_directories(folders.runtime);
  ::chmod(folders.runtime.c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", folders.runtime.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", folders.config.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folders.program.c_str());
  std::string tag = "<SHOWVEL>";
  char* argv[] = {binary.data(), tag.data(), nullptr};
  pid_t pid = 0;
  posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for the next window the X server maps on the screen.
bool waitForMap(xcb_connection_t* connection) {
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
    std::free(event);
    if (mapped) return true;
  }
  return false;
}

// Drops the events of earlier runs.
void drain(xcb_connection_t* connection) {
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
}

void end(pid_t pid) {
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// Milliseconds from the start to the first window mapped; negative when none was.
double timeToFirstWindow(xcb_connection_t* connection, const Folders& folders, const std::string& binary) {
  drain(connection);
  const auto begin = std::chrono::steady_clock::now();
  const pid_t pid = launch(folders, binary);
  const bool shown = waitForMap(connection);
  const auto shownAt = std::chrono::steady_clock::now();
  end(pid);
  return shown ? std::chrono::duration<double, std::milli>(shownAt - begin).count() : -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Each iteration is one pair, the order alternating; the time is the program's.
void StartUpToFirstWindow(benchmark::State& state) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    state.SkipWithError("no X display: run under tests/support/x11-session");
    return;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
  Folders folders;
  end(launch(folders));  // the first run writes the settings a desktop already has
  std::vector<double> program, minimal;
  bool programFirst = true;
  for (auto _ : state) {
    double ours = 0, reference = 0;
    if (programFirst) {
      ours = timeToFirstWindow(connection, folders, VEL_ASST_BINARY);
      reference = timeToFirstWindow(connection, folders, VEL_MINIMAL_WINDOW);
    } else {
      reference = timeToFirstWindow(connection, folders, VEL_MINIMAL_WINDOW);
      ours = timeToFirstWindow(connection, folders, VEL_ASST_BINARY);
    }
    programFirst = !programFirst;
    if (ours < 0 || reference < 0) {
      state.SkipWithError("a program showed no window");
      break;
    }
    program.push_back(ours);
    minimal.push_back(reference);
    state.SetIterationTime(ours / 1000);
  }
  xcb_disconnect(connection);
  if (program.empty()) return;
  const double ours = median(program), reference = median(minimal);
  state.counters["program_ms"] = ours;
  state.counters["minimal_ms"] = reference;
  state.counters["ratio_less_settle"] = (ours - kSettleWaitMs) / reference;
  std::printf(
      "start-up to the first window, medians of %zu pairs: VelAsst %.0f ms (%.0f ms less the settle "
      "wait), minimal Qt program %.0f ms; ratio %.2f (goal <= 1.3)\n",
      program.size(), ours, ours - kSettleWaitMs, reference, (ours - kSettleWaitMs) / reference);
}
BENCHMARK(StartUpToFirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
