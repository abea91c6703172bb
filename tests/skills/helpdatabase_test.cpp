// Tests of building the help database from the shortcut list, desktop entries and help documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "base/Files.h"
#include "core/App.h"
#include "platform/win/DesktopEntry.h"
#include "platform/win/HelpDocuments.h"
#include "skills/HelpAPI.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Each test writes programs, help documents, desktop entries and a shortcut list into a temporary
// folder, then builds HelpData.Dat from them and reads its lines back.
class HelpDataBase : public testing::Test {
 protected:
  // The RecordingUi is kept beside the App, so the error-trap test can count the boxes shown.
  HelpDataBase() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {}

  // A program file (with `size` bytes of help beside it under each name given).
  std::string program(const std::string& path) {
    fs::path file = dir.write(path, "#!/bin/sh\n");
    fs::permissions(file, fs::perms::owner_all);
    return file.string();
  }
  // The help document's size is what decides between candidates, so only its length matters.
  std::string help(const std::string& path, size_t size) {
    return dir.write(path, std::string(size, 'x')).string();
  }
  // A desktop entry starting `exec`; returns the list's two lines for it.
  std::vector<std::string> listed(const std::string& title, const std::string& exec) {
    fs::path entry = dir.write("apps/" + std::to_string(++m_entries) + ".desktop",
                               "[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
    return {title, "\"" + entry.string() + "\""};
  }
  // The optional tail is written after the pairs unchanged, for an unpaired last title. The
  // config/VelAsst folder passed last is the assistant's own folder, whose programs get no line.
  std::vector<std::string> build(const std::vector<std::vector<std::string>>& pairs,
                                 const std::string& tail = "") {
    std::string text;
    for (const auto& pair : pairs)
      for (const auto& line : pair) text += line + "\r\n";
    dir.write("shortcut.dat", text + tail);
    std::string folder = dir.path().string(), list = "shortcut.dat";
    HelpAPI::MakeDataBase(folder, list, places, (dir / "config/VelAsst/").string());
    return vel::splitLines(dir.read("HelpData.Dat"));
  }

  TempDir dir;
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
  // Manual pages are looked for under man and documentation folders under doc, both inside the
  // temporary folder.
  win::HelpPlaces places{{dir / "man"}, {dir / "doc"}};

 private:
  int m_entries = 0;
};

// For App, the 20000-byte guide.html beats the 10000-byte App.html; for Twin, two 500-byte
// documents tie and a.html is kept. A program listed twice gets its document twice, titles keep
// their blanks, and neither the " %U" field code nor the quotes in Exec stop the program being
// found.
TEST_F(HelpDataBase, TheLargestHelpDocumentOfEachProgramInListOrder) {
  program("Programs/App/app");
  help("Programs/App/App.html", 10000);
  std::string big = help("Programs/App/guide.html", 20000);
  program("Programs/Twin/twin");
  std::string first = help("Programs/Twin/a.html", 500);
  help("Programs/Twin/b.html", 500);
  auto lines = build({listed(" My App ", dir.path().string() + "/Programs/App/app %U"),
                      listed("Twin", "\"" + dir.path().string() + "/Programs/Twin/twin\""),
                      listed("App again", dir.path().string() + "/Programs/App/app")});
  EXPECT_EQ(lines, (std::vector<std::string>{" My App ", big, "Twin", first, "App again", big}));
  EXPECT_EQ(dir.read("HelpData.Dat").substr(0, 10), " My App \r\n");
}

// The 3000-byte manual page named after mytool beats the 2000-byte document in doc/mytool, so both
// kinds compete on size.
TEST_F(HelpDataBase, ManualPagesAndDocFoldersCountAsHelpDocuments) {
  program("bin/mytool");
  std::string manual = help("man/man1/mytool.1.gz", 3000);
  help("doc/mytool/index.html", 2000);
  EXPECT_EQ(build({listed("My Tool", dir.path().string() + "/bin/mytool")}),
            (std::vector<std::string>{"My Tool", manual}));
}

TEST_F(HelpDataBase, TheFolderIsCutBeforeTheFirstDot) {
  program("d/Tool.App/bin/run.sh");
  help("d/Tool.App/bin/inner.html", 900);
  std::string outer = help("d/tool.html", 100);
  EXPECT_EQ(build({listed("Tool", dir.path().string() + "/d/Tool.App/bin/run.sh")}),
            (std::vector<std::string>{"Tool", outer}));
}

// None of these gets a line: folders named Office Tools, my recent or NONESUCH, the assistant's
// own folder, a folder with no help, dotted paths under the root or relative to it, an empty Exec
// and a folder that does not exist.
TEST_F(HelpDataBase, RejectedFoldersGiveNoEntry) {
  for (const char* folder : {"Office Tools", "my recent", "NONESUCH", "config/VelAsst/bin", "empty"}) {
    program(std::string(folder) + "/prog");
    if (std::string(folder) != "empty") help(std::string(folder) + "/prog.html", 100);
  }
  std::string base = dir.path().string() + "/";
  EXPECT_TRUE(
      build({listed("Office", base + "Office Tools/prog"), listed("Recent", base + "my recent/prog"),
             listed("None", base + "NONESUCH/prog"), listed("Own", base + "config/VelAsst/bin/prog"),
             listed("Empty", base + "empty/prog"), listed("Root", "/x.y/prog"), listed("Endless", "x.y/prog"),
             listed("Nothing", ""), listed("Gone", base + "gone/prog")})
          .empty());
}

// An entry file that does not exist is passed over, and the unpaired "Last title" at the end adds
// nothing.
TEST_F(HelpDataBase, PassesOverMissingEntriesAndStopsAtAnUnpairedTitle) {
  program("App/app");
  std::string doc = help("App/app.html", 10);
  std::vector<std::string> missing{"Missing", "\"" + (dir / "apps/none.desktop").string() + "\""};
  auto lines = build({missing, listed("App", dir.path().string() + "/App/app")}, "Last title\r\n");
  EXPECT_EQ(lines, (std::vector<std::string>{"App", doc}));
}

// An existing database named in lower case is the file rewritten, left empty by an empty list,
// rather than a second file with the other spelling.
TEST_F(HelpDataBase, ReplacesTheDatabaseWhateverTheCaseOfItsName) {
  dir.write("helpdata.dat", "Old\r\n/old.html\r\n");
  build({});
  EXPECT_EQ(dir.read("helpdata.dat"), "");
  EXPECT_FALSE(fs::exists(dir / "HelpData.Dat") && fs::exists(dir / "helpdata.dat") &&
               !fs::equivalent(dir / "HelpData.Dat", dir / "helpdata.dat"));
}

// This machine's own desktop entries, programs, manual and documentation folders: each program
// that gets an entry gets one of its own help documents (its manual page or a document in its
// documentation folder), never another program or another program's page.
TEST_F(HelpDataBase, OnThisMachineEachEntryIsThatProgramsOwnHelp) {
  std::vector<std::vector<std::string>> pairs;
  std::map<std::string, std::string> programOf;
  std::error_code ec;
  for (fs::directory_iterator it("/usr/share/applications", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".desktop") continue;
    auto entry = win::readDesktopEntry(it->path());
    if (!entry) continue;
    const std::string title = it->path().stem().string();
    pairs.push_back({title, "\"" + it->path().string() + "\""});
    programOf[title] = fs::path(win::entryProgram(*entry)).filename().string();
  }
  if (pairs.empty()) GTEST_SKIP() << "this machine has no desktop entries";
  // The machine's own manual and documentation places replace the temporary ones.
  places = win::HelpPlaces::system();
  const auto lines = build(pairs);
  ASSERT_EQ(lines.size() % 2, 0u);
  EXPECT_FALSE(lines.empty()) << "no program here has a help document";
  // Each title's document must be a manual page named for its program, with any .gz removed first,
  // or lie under /usr/share/doc/<program>/.
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& name = programOf[lines[i]];
    const fs::path doc = lines[i + 1];
    const fs::path page = doc.extension() == ".gz" ? doc.stem() : doc.filename();
    const bool manualPage = win::isManualPage(page) && page.stem() == name;
    const bool documented = doc.string().rfind("/usr/share/doc/" + name + "/", 0) == 0;
    EXPECT_TRUE(manualPage || documented) << lines[i] << " (" << name << "): " << doc;
  }
}

// With no shortcut list, one message box is shown through the UI and no database is written.
TEST_F(HelpDataBase, AMissingListGoesToTheErrorTrap) {
  std::string folder = dir.path().string(), list = "shortcut.dat";
  HelpAPI::MakeDataBase(folder, list, places, (dir / "config/VelAsst/").string());
  EXPECT_EQ(ui->boxes.size(), 1u);
  EXPECT_FALSE(fs::exists(dir / "HelpData.Dat"));
}

}  // namespace
