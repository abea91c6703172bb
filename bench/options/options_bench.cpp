// Opening the options dialog (load, first activation: the description scan, the grid and lists
// filled, the skin preview loaded, every control set) over a program folder holding 300 skin, 150
// face and 150 brain descriptions. Goal: under 150 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QListView>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/App.h"
#include "core/PipelineServices.h"
#include "setup/forms/frmOptions1.h"
#include "tests/support/SilentUi.h"

namespace {

namespace fs = std::filesystem;

// A command sink that ignores every command, so nothing the dialog sends acts on anything outside
// it.
struct NoTags : core::CommandSink {
  void VelCommand(const std::string&) override {}
};

// Binary mode keeps the "\r\n" line ends exactly as written.
void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The program folder: descriptions with a few lines of header and some body each, skin pictures.
fs::path makeProgramFolder() {
  // The process id in the name gives each concurrent run its own folder.
  const fs::path folder = fs::temp_directory_path() / ("options_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder / "skins");
  fs::create_directories(folder / "characters");
  const std::string body(1500, 'x');
  // SkinPic cycles through back0 to back9 (i % 10), the ten pictures written below; for example,
  // skin23.bvp names back3.png.
  for (int i = 0; i < 300; ++i)
    write(folder / ("skin" + std::to_string(i) + ".bvp"),
          "Type=Skin\r\nName=Skin " + std::to_string(i) + "\r\nAuthor=Bench\r\nAbout=A skin\r\nSkinPic=back" +
              std::to_string(i % 10) + ".png\r\n" + body);
  // Names run opposite to file order: face0.bvp is "Face 149" with Object=Face0.
  for (int i = 0; i < 150; ++i)
    write(folder / ("face" + std::to_string(i) + ".bvp"),
          "Type=Face\r\nName=Face " + std::to_string(149 - i) + "\r\nObject=Face" + std::to_string(i) +
              "\r\nPreview=face.png\r\nStartup=s.jpg\r\nBGColor=255255255\r\n" + body);
  // Brain headers start with an apostrophe, which makes each header line a VBScript comment.
  for (int i = 0; i < 150; ++i)
    write(folder / ("brain" + std::to_string(i) + ".bvp"),
          "'Type=Brain\r\n'Name=Brain " + std::to_string(i) + "\r\n'Language=VBScript\r\n" + body);
  for (int i = 0; i < 10; ++i) {
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(QColor(20 * i, 80, 120));
    picture.save(QString::fromStdString((folder / "skins" / ("back" + std::to_string(i) + ".png")).string()));
  }
  QImage face(161, 161, QImage::Format_RGB32);
  face.fill(Qt::white);
  face.save(QString::fromStdString((folder / "characters/face.png").string()));
  return folder;
}

void BM_OpenOptions(benchmark::State& state) {
  // The folder and app are set up once, outside the loop, so only the dialog's construction and
  // activation are timed.
  const fs::path folder = makeProgramFolder();
  core::App app(std::make_shared<testing_support::SilentUi>());
  app.setCommands(std::make_shared<NoTags>());
  app.shared.VelDir = folder.string() + "/";
  app.shared.SkinsFolder = app.shared.VelDir + "skins/";
  app.shared.CharactersFolder = app.shared.VelDir + "characters/";
  // Each of these selections exists in the folder: Object=Face75, brain75.bvp and skin150.bvp.
  app.options.FaceClass = "Face75";
  app.options.ScriptFile = "brain75.bvp";
  app.options.SkinINI = "skin150.bvp";
  app.options.SkinSize = 1;
  // A fresh dialog in each iteration makes every pass include a first activation; the dialog is
  // destroyed at the end of the iteration.
  for (auto _ : state) {
    frmOptions1 dialog(app);
    dialog.Form_Activate();
    benchmark::DoNotOptimize(dialog.SkinList->model()->rowCount());
  }
  fs::remove_all(folder);
}
// MinTime(2.0) keeps iterating for at least two seconds.
BENCHMARK(BM_OpenOptions)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
