// The brain editor's speed goals: opening vel5.bvp's project (goal: at most 5 ms); loading and
// fully colouring a 1 MB script (goal: within 2x of loading it into the same editor without
// colouring) and one keystroke's colouring (goal: at most 1 ms); 100 tester runs in a row (goal:
// resident memory grows by at most 1 MB, shown as the counter rss_growth_kb).
#include <benchmark/benchmark.h>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <filesystem>
#include <fstream>

#include "base/Ui.h"
#include "bench/QuietUi.h"
#include "bench/ResidentMemory.h"
#include "braineditor/forms/VbsHighlighter.h"
#include "braineditor/logic/BrainProject.h"
#include "braintools/BrainRun.h"
#include "core/ScriptHost.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"

namespace {

namespace fs = std::filesystem;
const fs::path kBrain = fs::path(VEL_SOURCE_DIR) / "assets/vel5.bvp";

using bench::QuietUi;

// Windows that do nothing, so that only the project's own work is timed.
class NoWindows : public braineditor::ProjectWindows {
 public:
  bool scriptEditorOpen() override { return false; }
  bool scriptModified() override { return false; }
  bool saveScript(const fs::path&) override { return true; }
  bool closeScriptEditor() override { return true; }
  void closeTester() override {}
  bool closeDataEditor(int) override { return true; }
  bool saveDataEditor(int) override { return true; }
  std::optional<fs::path> askScriptPath(const fs::path&) override { return std::nullopt; }
  std::string chooseProject() override { return {}; }
  std::string runWizard() override { return {}; }
  void showWelcome() override {}
  void projectOpened(const braineditor::ToolsMenu& tools) override {
    benchmark::DoNotOptimize(tools.LastMenuId);
  }
};

void BM_OpenDefaultBrainProject(benchmark::State& state) {
  QuietUi ui;
  NoWindows windows;
  braineditor::BrainProject project(ui, windows);
  for (auto _ : state) benchmark::DoNotOptimize(project.LoadProject(kBrain.string()));
}
BENCHMARK(BM_OpenDefaultBrainProject)->Unit(benchmark::kMillisecond);

// About 1 MB of script: the default brain's text repeated.
QString megabyteScript() {
  std::ifstream in(kBrain, std::ios::binary);
  const std::string one((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QString text;
  while (text.size() < (1 << 20)) text += QString::fromLatin1(one).replace("\r\n", "\n");
  return text;
}

void loadScript(benchmark::State& state, bool coloured) {
  const QString text = megabyteScript();
  for (auto _ : state) {
    QPlainTextEdit editor;
    std::unique_ptr<braineditor::VbsHighlighter> highlighter;
    if (coloured) highlighter = std::make_unique<braineditor::VbsHighlighter>(editor.document());
    editor.setPlainText(text);  // the highlighter colours every line as the text arrives
    benchmark::DoNotOptimize(editor.document()->lastBlock().layout());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size());
}
void BM_LoadScriptPlain(benchmark::State& state) {
  loadScript(state, false);
}
void BM_LoadScriptColoured(benchmark::State& state) {
  loadScript(state, true);
}
BENCHMARK(BM_LoadScriptPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScriptColoured)->Unit(benchmark::kMillisecond);

void BM_KeystrokeColouring(benchmark::State& state) {
  QPlainTextEdit editor;
  braineditor::VbsHighlighter highlighter(editor.document());
  editor.setPlainText(megabyteScript());
  QTextCursor cursor(editor.document()->findBlockByNumber(editor.document()->blockCount() / 2));
  cursor.movePosition(QTextCursor::EndOfBlock);
  // One iteration is two keystrokes: a character typed and taken back again.
  for (auto _ : state) {
    cursor.insertText("x");  // the line is coloured again as the character arrives
    cursor.deletePreviousChar();
  }
}
BENCHMARK(BM_KeystrokeColouring)->Unit(benchmark::kMicrosecond);

void BM_HundredTesterRuns(benchmark::State& state) {
  QuietUi ui;
  com::Registry objects;
  brain::registerBrainObjects(objects);
  auto host = core::makeVelScript(ui, objects);
  braintools::ScriptState script;
  std::string command;
  const std::string data = (kBrain.parent_path() / "DefBrain").string() + "/";
  auto run = [&] {
    Module1::TestGetResponse(*host, kBrain, "Hello, how are you today?", "User", "Vel", "0", data, command,
                             script);
  };
  run();  // the first run parses the script and fills the caches
  long growth = 0;
  for (auto _ : state) {
    const long before = bench::residentKb();
    for (int i = 0; i < 100; ++i) run();
    growth = bench::residentKb() - before;
  }
  state.counters["rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(BM_HundredTesterRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
