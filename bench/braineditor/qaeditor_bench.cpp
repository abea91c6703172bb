// The question-and-answer editor over a 50 MB file (about 400,000 records), in either form: from
// the editor's creation to the grid shown, scrolled to its last record and drawn (goal: at most
// 1 s); and the compiler window over the same file in text form: the longest time the window's
// event loop went without turning while the file compiled (counter longest_stall_ms; goal: at most
// 50 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <filesystem>

#include "base/Files.h"
#include "bench/QuietUi.h"
#include "braineditor/forms/frmCompileVelDB.h"
#include "braineditor/forms/frmQA.h"
#include "platform/brain/QaIndex.h"

namespace {

namespace fs = std::filesystem;

fs::path benchFolder() {
  const fs::path folder = fs::temp_directory_path() / "vel-qaeditor-bench";
  fs::create_directories(folder);
  return folder;
}

std::string fiftyMegabytes() {
  std::string text;
  text.reserve((std::size_t{50} << 20) + 256);
  for (int i = 0; text.size() < (std::size_t{50} << 20); ++i)
    text += "@This is answer number " + std::to_string(i) + " of the benchmark file.\r\n KEYWORD" +
            std::to_string(i % 5000) + " TOPIC" + std::to_string(i % 97) + " WORD" + std::to_string(i) +
            "\r\n";
  return text;
}

// The 50 MB file in text form, or compiled; made once a run.
fs::path qaFile(bool compiled) {
  const fs::path file = benchFolder() / (compiled ? "qa50-compiled.brn" : "qa50-text.brn");
  static bool made[2] = {};
  if (!made[compiled]) {
    vel::writeFileAtomic(file, fiftyMegabytes());
    if (compiled) brain::compileQaFile(file);
    made[compiled] = true;
  }
  return file;
}

void BM_QaOpen50MBScrollable(benchmark::State& state) {
  bench::QuietUi ui;
  const fs::path file = qaFile(state.range(0) != 0);
  for (auto _ : state) {
    braineditor::frmQA editor(ui, file.parent_path());
    editor.LoadBrainFile(file.filename().string(), 1, std::nullopt);
    editor.show();
    QApplication::processEvents();
    QScrollBar* bar = editor.grid->verticalScrollBar();
    bar->setValue(bar->maximum());
    editor.grid->viewport()->repaint();
    QApplication::processEvents();
    if (editor.model()->rowCount() < 400000) state.SkipWithError("the file did not load whole");
    state.PauseTiming();
    editor.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QaOpen50MBScrollable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CompileWindowLongestStall(benchmark::State& state) {
  bench::QuietUi ui;
  const fs::path source = qaFile(false);
  const fs::path file = benchFolder() / "qa50-compiling.brn";
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(source, file, fs::copy_options::overwrite_existing);
    braineditor::frmCompileVelDB compiler(ui);
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longest = std::max(longest, static_cast<double>(now - last));
      last = now;
    });
    state.ResumeTiming();
    clock.start();
    tick.start(1);
    if (compiler.CompileDB(file) != brain::QaCompileResult::Compiled) state.SkipWithError("not compiled");
    tick.stop();
  }
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_CompileWindowLongestStall)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
