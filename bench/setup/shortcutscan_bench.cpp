// The start-up scan over 5,000 desktop entries in 50 folders, writing "shortcut.dat"; the goal is
// under 150 ms a scan. The help database is left out (the list is the same on every run after the
// first, so it is not rebuilt).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/Files.h"
#include "core/App.h"
#include "setup/logic/ShortcutScan.h"
#include "tests/support/SilentUi.h"
#include "tests/support/TempDir.h"

namespace {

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

}  // namespace

BENCHMARK(scanFiveThousandEntries)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
