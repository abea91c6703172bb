// The data-file editors' speed goals: a grid of 20,000 pairs loads in at most 300 ms and saves in
// at most 100 ms; the question-and-answer editor loads a 5 MB file in at most 1 s in either form;
// the keyword-brain editor's ">" on a 10,000-record file takes at most 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/Files.h"
#include "base/Ui.h"
#include "bench/QuietUi.h"
#include "braineditor/forms/frmEditGrid.h"
#include "braineditor/forms/frmKeyword.h"
#include "braineditor/forms/frmQA.h"
#include "platform/brain/QaIndex.h"

namespace {

namespace fs = std::filesystem;

using bench::QuietUi;

// One fixed folder under the temporary directory holds every file these benchmarks write; it is
// created if missing and left in place, so each run overwrites its files.
fs::path benchFolder() {
  const fs::path folder = fs::temp_directory_path() / "vel-dataeditors-bench";
  fs::create_directories(folder);
  return folder;
}

// Builds 20,000 lines of two quoted fields ending in "\r\n", e.g. "WORD7","replacement 7", and
// writes them again on each call.
fs::path pairFile() {
  const fs::path file = benchFolder() / "pairs.brn";
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "\"WORD" + std::to_string(i) + "\",\"replacement " + std::to_string(i) + "\"\r\n";
  vel::writeFileAtomic(file, text);
  return file;
}

// Records are appended until the text reaches 5 << 20 = 5,242,880 bytes, so the last record may
// pass that size; keyword numbers repeat every 5,000 records and topic numbers every 97. The
// compiled form is the same text file run through brain::compileQaFile after writing.
fs::path qaFile(bool compiled) {
  const fs::path file = benchFolder() / (compiled ? "qa-compiled.brn" : "qa-text.brn");
  std::string text;
  for (int i = 0; text.size() < (std::size_t{5} << 20); ++i)
    text += "@This is answer number " + std::to_string(i) + " of the benchmark file.\r\n KEYWORD" +
            std::to_string(i % 5000) + " TOPIC" + std::to_string(i % 97) + " WORD" + std::to_string(i) +
            "\r\n";
  vel::writeFileAtomic(file, text);
  if (compiled) brain::compileQaFile(file);
  return file;
}

void BM_GridLoad(benchmark::State& state) {
  QuietUi ui;
  const fs::path file = pairFile();
  // A fresh editor each iteration, so every load starts from an empty grid.
  for (auto _ : state) {
    braineditor::frmEditGrid editor(ui, file.parent_path());
    editor.LoadBrainFile(file.filename().string(), 1, int16_t{2});
    benchmark::DoNotOptimize(editor.grid);
  }
}
BENCHMARK(BM_GridLoad)->Unit(benchmark::kMillisecond);

void BM_GridSave(benchmark::State& state) {
  QuietUi ui;
  const fs::path file = pairFile();
  braineditor::frmEditGrid editor(ui, file.parent_path());
  editor.LoadBrainFile(file.filename().string(), 1, int16_t{2});
  // The same loaded grid is saved again on each iteration, rewriting the file each time.
  for (auto _ : state) editor.SaveCurFile();
}
BENCHMARK(BM_GridSave)->Unit(benchmark::kMillisecond);

void BM_QaLoad(benchmark::State& state) {
  QuietUi ui;
  const fs::path file = qaFile(state.range(0) != 0);
  for (auto _ : state) {
    braineditor::frmQA editor(ui, file.parent_path());
    editor.LoadBrainFile(file.filename().string(), 1, std::nullopt);
    benchmark::DoNotOptimize(editor.grid);
  }
}
// Arg 0 loads the text form and Arg 1 the compiled one.
BENCHMARK(BM_QaLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ">" through the window, paging forward and starting again at record 1 after the last one.
void BM_KeywordNextRecord(benchmark::State& state) {
  QuietUi ui;
  std::string text;
  for (int i = 0; i < 10000; ++i)
    text += "\"KEYWORD " + std::to_string(i) + "\",\"\",\"\",\"Reply number " + std::to_string(i) +
            " of the benchmark file.\",\"Another reply\",\"\",2,#FALSE#,#FALSE#,\"\"\r\n";
  vel::writeFileAtomic(benchFolder() / "keyword.brn", text);
  braineditor::frmKeyword editor(ui, benchFolder());
  // Keeps Qt from deleting this stack-held editor if the window is closed.
  editor.setAttribute(Qt::WA_DeleteOnClose, false);
  editor.LoadBrainFile("keyword.brn", 1, std::nullopt);
  for (auto _ : state) {
    // At record 10,000, Command3_Click runs first, so the next ">" continues from the start.
    if (editor.recordNumber() == 10000) editor.Command3_Click();
    editor.Command5_Click();
  }
}
BENCHMARK(BM_KeywordNextRecord)->Unit(benchmark::kMillisecond);

}  // namespace
