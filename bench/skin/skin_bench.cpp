// Applying a skin to the character window at size 2: the description, the pictures, the layout
// and the region, with the pictures decoded afresh ("cold") or already decoded once ("warm"),
// and the same followed by drawing the whole window. Run it on a screen that holds the window at
// size 2 (1200 x 800), e.g. under xvfb-run -s "-screen 0 1280x1024x24".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPixmapCache>
#include <QScreen>
#include <cstdio>
#include <filesystem>

#include "base/Encoding.h"
#include "charwin/forms/FrmAss.h"
#include "core/App.h"
#include "tests/support/RecordingUi.h"

namespace {

// One skin applied over and over to one shown window.
void applySkin(benchmark::State& state, const char* description, bool cold, bool draw) {
  core::App app(std::make_shared<testing_support::RecordingUi>());
  const std::string assets = vel::utf8ToCp1252(std::string(VEL_SOURCE_DIR) + "/assets/");
  app.shared.VelDir = assets;
  app.shared.SkinsFolder = assets + "skins/";
  app.options.SkinINI = description;
  app.options.SkinSize = 2;
  skin::SkinData skin;
  FrmAss window(app, skin);
  window.Form_Load();
  window.show();
  window.ReDrawSkin();
  QImage canvas(window.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    if (cold) QPixmapCache::clear();
    app.options.SkinSize = 2;
    app.shared.RegionMade = false;
    window.Form_Load();
    if (draw) window.render(&canvas);
  }
  state.counters["scale"] = app.options.SkinSize;
  state.SetLabel(std::to_string(window.width()) + "x" + std::to_string(window.height()));
}

void BM_ApplyDefault(benchmark::State& s) {
  applySkin(s, "default.bvp", false, false);
}
void BM_ApplyMidnightCold(benchmark::State& s) {
  applySkin(s, "Midnight.bvp", true, false);
}
void BM_ApplyMidnightWarm(benchmark::State& s) {
  applySkin(s, "Midnight.bvp", false, false);
}
void BM_ApplyPebbleCold(benchmark::State& s) {
  applySkin(s, "Pebble.bvp", true, false);
}
void BM_ApplyPebbleColdAndDraw(benchmark::State& s) {
  applySkin(s, "Pebble.bvp", true, true);
}
void BM_ApplyDefaultAndDraw(benchmark::State& s) {
  applySkin(s, "default.bvp", false, true);
}

BENCHMARK(BM_ApplyDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyMidnightCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyMidnightWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyPebbleCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyPebbleColdAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyDefaultAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  if (screen.width() < 1200 || screen.height() < 800)
    std::fprintf(stderr,
                 "note: the screen (%dx%d) is smaller than the window at size 2; the skin is fitted down\n",
                 screen.width(), screen.height());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
