// The start-up scan of program shortcuts. Over 5,000 desktop entries in 50 folders, writing
// "shortcut.dat"; the goal is under 150 ms a scan. The help database is left out (the list is the
// same on every run after the first, so it is not rebuilt).
//
// The walk's cost by the shape of the tree: a 20,000-folder tree and a 1,500-deep chain of
// folders, each beside a flat folder holding as many folders side by side; every folder holds one
// entry. The goal: each shape within 2x of its flat folder (the walk grows with the number of
// folders, not with their depth). The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "base/Files.h"
#include "core/App.h"
#include "setup/logic/ShortcutScan.h"
#include "tests/support/SilentUi.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void scanFiveThousandEntries(benchmark::State& state) {
  core::App app(std::make_shared<testing_support::SilentUi>());
  testing_support::TempDir dir;
  for (int folder = 0; folder < 50; ++folder) {
    const std::string name = "apps/Folder" + std::to_string(folder) + "/";
    for (int i = 0; i < 100; ++i)
      dir.write(name + "Program " + std::to_string(i) + ".desktop",
                "[Desktop Entry]\nType=Application\nName=Program " + std::to_string(folder * 100 + i) +
                    "\nExec=/usr/bin/program" + std::to_string(i) +
                    " %U\nIcon=program\nCategories=Utility;\n");
  }
  std::filesystem::create_directories(dir / "program");
  const setup::ShortcutSources sources{{dir / "apps"}, {}};
  int rebuilds = 0;
  setup::ScanHooks hooks;
  hooks.makeDataBase = [&](std::string&, std::string&) { ++rebuilds; };
  for (auto _ : state)
    benchmark::DoNotOptimize(setup::ShortcutScan(hooks).ScanShortcuts(dir / "program", sources));
  state.counters["entries"] = 5000;
  state.counters["help rebuilds"] = rebuilds;
}

// Makes the folder `name` inside the open folder `at`, with one entry, and returns it open.
int folderWithEntry(int at, const std::string& name) {
  ::mkdirat(at, name.c_str(), 0755);
  const int folder = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const std::string text = "[Desktop Entry]\nType=Application\nName=Program " + name + "\nExec=program %U\n";
  const int file = ::openat(folder, "Program.desktop", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (::write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::perror("write");
  ::close(file);
  return folder;
}

// The shapes, made once: "tree" (20 x 20 x 50 folders under 20 and 400 inner ones), "chain"
// (1,500 folders each inside the last) and a flat folder beside each with as many folders.
struct Trees {
  testing_support::TempDir dir;
  std::map<std::string, fs::path> roots;
  std::map<std::string, int> folders;

  Trees() {
    auto top = [&](const std::string& name) {
      fs::create_directories(dir / name);
      roots[name] = dir / name;
      return ::open((dir / name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    };
    int count = 0;
    const int tree = top("tree");
    for (int a = 0; a < 20; ++a, ++count) {
      const int first = folderWithEntry(tree, "a" + std::to_string(a));
      for (int b = 0; b < 20; ++b, ++count) {
        const int second = folderWithEntry(first, "b" + std::to_string(b));
        for (int c = 0; c < 50; ++c, ++count) ::close(folderWithEntry(second, "c" + std::to_string(c)));
        ::close(second);
      }
      ::close(first);
    }
    ::close(tree);
    folders["tree"] = count;
    int at = top("chain");
    for (int level = 0; level < 1500; ++level) {
      const int next = folderWithEntry(at, "d");
      ::close(at);
      at = next;
    }
    ::close(at);
    folders["chain"] = 1500;
    for (const char* shape : {"tree", "chain"}) {
      const std::string flat = std::string("flat ") + shape;
      const int folder = top(flat);
      for (int i = 0; i < folders[shape]; ++i) ::close(folderWithEntry(folder, "f" + std::to_string(i)));
      ::close(folder);
      folders[flat] = folders[shape];
    }
  }
};

Trees& trees() {
  static Trees made;
  return made;
}

std::map<std::string, double> fastest;  // milliseconds of the fastest walk of each shape

void walkShape(benchmark::State& state, const std::string& shape) {
  core::App app(std::make_shared<testing_support::SilentUi>());
  const fs::path root = trees().roots.at(shape);
  std::size_t found = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    setup::ShortcutScan scan;
    scan.DirDiver(root);
    found = scan.lstFoundFiles().size();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    auto [at, fresh] = fastest.emplace(shape, ms);
    if (!fresh) at->second = std::min(at->second, ms);
  }
  if (found != static_cast<std::size_t>(trees().folders.at(shape)))
    state.SkipWithError("entries were missed");
  state.counters["folders"] = trees().folders.at(shape);
}

}  // namespace

BENCHMARK(scanFiveThousandEntries)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(walkShape, tree, std::string("tree"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(walkShape, flat_tree, std::string("flat tree"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(walkShape, chain, std::string("chain"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(walkShape, flat_chain, std::string("flat chain"))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nWalk by shape, fastest runs (goal: each at most 2x its flat folder):\n");
  for (const char* shape : {"tree", "chain"}) {
    const std::string flat = std::string("flat ") + shape;
    if (!fastest.count(shape) || !fastest.count(flat)) continue;
    std::printf("  %-6s %6d folders %8.2f ms, flat %8.2f ms, ratio %.2f\n", shape, trees().folders.at(shape),
                fastest[shape], fastest[flat], fastest[shape] / fastest[flat]);
  }
  return 0;
}
