// The start-up scan of program shortcuts over folder trees made by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Files.h"
#include "core/App.h"
#include "setup/logic/ShortcutScan.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using setup::ShortcutScan;
using setup::ShortcutSources;
using testing_support::TempDir;

const char* const kApp = "[Desktop Entry]\nType=Application\nExec=true\n";

std::string named(const std::string& name) {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true %U\n";
}

class ShortcutScanTest : public testing::Test {
 protected:
  ShortcutScanTest() {
    fs::create_directories(apps);
    fs::create_directories(desktop);
    fs::create_directories(program);
  }

  // Writes an entry below the applications folder and returns its full path.
  std::string entry(const std::string& relative, const std::string& text = kApp) {
    return dir.write("apps/" + relative, text).string();
  }
  ShortcutScan scanner() {
    setup::ScanHooks hooks;
    hooks.yield = [this] { ++yields; };
    hooks.status = [this](const std::string& text) { statuses.push_back(text); };
    hooks.makeDataBase = [this](std::string& folder, std::string& list) {
      rebuilds.push_back(folder + "|" + list);
    };
    return ShortcutScan(hooks);
  }
  bool scan() { return scanner().ScanShortcuts(program, ShortcutSources{{apps}, {desktop}}); }
  std::string list() const { return vel::readWholeFile(program / "shortcut.dat"); }
  static std::string record(const std::string& title, const std::string& path) {
    return title + "\r\n\"" + path + "\"\r\n";
  }

  core::App app{std::make_shared<testing_support::RecordingUi>()};
  TempDir dir;
  fs::path apps = dir / "apps", desktop = dir / "Desktop", program = dir / "program";
  int yields = 0;
  std::vector<std::string> statuses, rebuilds;
};

TEST_F(ShortcutScanTest, WalksSubfoldersLastToFirstBeforeEachFolderAndThenTheDesktop) {
  const std::string a = entry("a.desktop"), b = entry("B.desktop", named("Bee Editor"));
  const std::string x = entry("Sub1/x.desktop"), y = entry("sub2/y.desktop"),
                    z = entry("sub2/Deep/z.desktop");
  const std::string d = dir.write("Desktop/d.desktop", kApp).string();
  dir.write("Desktop/Nested/n.desktop", kApp);  // the desktop's subfolders are not searched
  dir.write("apps/notes.txt", "not an entry");
  EXPECT_TRUE(scan());
  EXPECT_EQ(list(), record("z", z) + record("y", y) + record("x", x) + record("a", a) +
                        record("Bee Editor", b) + record("d", d));
  EXPECT_EQ(yields, 4 + 1);  // a yield per folder walked, one before the help rebuild
}

TEST_F(ShortcutScanTest, ExclusionWordsCountOnlyBelowTheScannedFolder) {
  // The scanned folders themselves hold a word ("Setup"), which must not empty the list.
  apps = dir / "Setup Home/apps";
  desktop = dir / "Setup Home/Desktop";
  fs::create_directories(desktop);
  const std::string kept = dir.write("Setup Home/apps/Editor.desktop", kApp).string();
  for (const char* name :
       {"Setup Tools/Editor.desktop", "readme.desktop", "Read Me First.desktop", "read-me.desktop",
        "Game Uninstall.desktop", "un-intall.desktop", "Un Install.desktop", "installer.desktop",
        "SendTo.desktop", "Shortcut Maker.desktop"})
    dir.write(std::string("Setup Home/apps/") + name, kApp);
  scan();
  EXPECT_EQ(list(), record("Editor", kept));
}

TEST_F(ShortcutScanTest, OnlyEntriesTheDesktopWouldStartAndSafeNamesCount) {
  const std::string link = entry("Site.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org\n");
  const std::string fallback = entry("Plain.desktop", "[Desktop Entry]\nName=Bad\\nName\nExec=true\n");
  entry("Hidden.desktop", "[Desktop Entry]\nType=Application\nExec=true\nHidden=true\n");
  entry("Folder.desktop", "[Desktop Entry]\nType=Directory\nName=Folder\n");
  entry("NoExec.desktop", "[Desktop Entry]\nType=Application\nName=Nothing\n");
  entry("OpenQuote.desktop", "[Desktop Entry]\nExec=\"true\n");
  entry("Not an entry.desktop", "just text");
  entry("quote\".desktop");
  entry("line\nbreak.desktop");
  entry("carriage\rreturn.desktop");
  scan();
  EXPECT_EQ(list(), record("Plain", fallback) + record("Site", link));
}

TEST_F(ShortcutScanTest, TheHelpDatabaseIsRebuiltWhenTheEntriesChange) {
  struct Step {
    const char* what;
    std::function<void()> change;
    bool rebuilt;
  };
  const Step steps[] = {
      {"first scan with nothing anywhere", [] {}, false},
      {"one entry added", [&] { entry("One.desktop"); }, true},
      {"nothing changed", [] {}, false},
      {"one entry replaced by another",
       [&] {
         fs::remove(apps / "One.desktop");
         entry("Two.desktop");
       },
       true},
      {"an entry renamed inside", [&] { entry("Two.desktop", named("Second")); }, true},
      {"the last entry removed", [&] { fs::remove(apps / "Two.desktop"); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    rebuilds.clear();
    statuses.clear();
    step.change();
    EXPECT_EQ(scan(), step.rebuilt);
    EXPECT_EQ(rebuilds.size(), step.rebuilt ? 1u : 0u);
    if (step.rebuilt) {
      EXPECT_EQ(rebuilds[0], program.string() + "|shortcut.dat");
      EXPECT_EQ(statuses, std::vector<std::string>{"New Shortcuts Found. Making New Help Database..."});
    }
  }
  EXPECT_TRUE(fs::exists(program / "shortcut.dat"));
  EXPECT_EQ(list(), "");
}

TEST_F(ShortcutScanTest, FolderLoopsAndUnreadableFoldersArePassedOver) {
  const std::string kept = entry("Kept.desktop");
  fs::create_directory_symlink(apps, apps / "Loop");
  entry("Locked/Inside.desktop");
  fs::permissions(apps / "Locked", fs::perms::none);
  scan();
  fs::permissions(apps / "Locked", fs::perms::owner_all);
  if (::geteuid() == 0) {
    // Permissions do not bind this user: the loop alone is checked.
    EXPECT_EQ(list(), record("Inside", (apps / "Locked/Inside.desktop").string()) + record("Kept", kept));
  } else {
    EXPECT_EQ(list(), record("Kept", kept));
  }
}

// A generated tree with links back up, across and to missing folders: every folder is walked
// once, in the walk's order, whatever the links.
TEST_F(ShortcutScanTest, AGeneratedTreeWithLinksIsWalkedOncePerFolder) {
  // Three levels of three folders, an entry in each; the walk's order is known: subfolders last
  // to first, each folder's entry after those below it.
  std::string expected;
  std::function<void(const std::string&, int)> make = [&](const std::string& below, int level) {
    if (level < 3)
      for (int i = 2; i >= 0; --i) make(below + "F" + std::to_string(i) + "/", level + 1);
    const std::string title = "E" + std::to_string(level) + "-" + std::to_string(below.size());
    expected += record(title, entry(below + title + ".desktop"));
  };
  // Folders made before the links, in name order of the walk, so "expected" follows the walk.
  make("", 0);
  struct Link {
    const char* at;
    fs::path to;
  };
  const Link links[] = {
      {"F0/F1/up", apps},                   // back to the top: a loop
      {"F2/F2/F2/upOne", apps / "F2/F2"},   // to its own parent
      {"F0/across", apps / "F2"},           // a folder walked before
      {"F1/F1/missing", apps / "nowhere"},  // to nothing
      {"F2/self", apps / "F2"},             // to itself
  };
  for (const Link& link : links) fs::create_directory_symlink(link.to, apps / link.at);
  EXPECT_TRUE(scan());
  EXPECT_EQ(list(), expected);
  EXPECT_EQ(yields, 1 + 3 + 9 + 27 + 4 + 1) << "every folder and link tried once, and the rebuild";
}

// A chain deeper than the depth limit keeps the entries above it; a walk past its time is
// abandoned with what it found so far. Either is said in the debug log.
TEST_F(ShortcutScanTest, DepthAndTimeAreBounded) {
  app.shared.DebugMode = true;  // the debug log goes to the debug window and a file in the current folder
  const fs::path oldFolder = fs::current_path();
  fs::current_path(dir.path());
  auto* ui = static_cast<testing_support::RecordingUi*>(&app.ui());
  std::string chain, expected;
  for (int level = 0; level <= 6; ++level) {
    chain += "d/";
    const std::string found = entry(chain + "L" + std::to_string(level) + ".desktop");
    if (level < 3) expected = record("L" + std::to_string(level), found) + expected;
  }
  struct Case {
    const char* what;
    setup::ScanLimits limits;
    std::string list;
    const char* logged;
  };
  const Case cases[] = {
      {"no bound reached", {}, "", nullptr},
      {"three levels", {3, setup::kScanTimeLimit}, expected, "levels below"},
      {"no time at all", {setup::kMaxScanDepth, std::chrono::milliseconds(-1)}, "", "took longer than"},
  };
  std::string all;
  for (int level = 6; level >= 0; --level) {
    std::string at;
    for (int i = 0; i <= level; ++i) at += "d/";
    all += record("L" + std::to_string(level),
                  (apps / (at + "L" + std::to_string(level) + ".desktop")).string());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui->debugText.clear();
    setup::ShortcutScan(setup::ScanHooks{}, c.limits).ScanShortcuts(program, ShortcutSources{{apps}, {}});
    EXPECT_EQ(list(), c.logged ? c.list : all);
    if (c.logged)
      EXPECT_NE(ui->debugText.find(c.logged), std::string::npos) << ui->debugText;
    else
      EXPECT_EQ(ui->debugText, "");
  }
  fs::current_path(oldFolder);
}

TEST_F(ShortcutScanTest, FiveThousandEntriesInFiftyFolders) {
  std::string expected;
  for (int folder = 49; folder >= 0; --folder) {
    const std::string name = "F" + std::string(folder < 10 ? "0" : "") + std::to_string(folder);
    for (int i = 0; i < 100; ++i) {
      const std::string title = name + "-" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      expected += record(title, entry(name + "/" + title + ".desktop"));
    }
  }
  EXPECT_TRUE(scan());
  EXPECT_EQ(list(), expected);
}

TEST_F(ShortcutScanTest, AMissingSourceFolderAddsNothing) {
  const std::string kept = dir.write("Desktop/d.desktop", kApp).string();
  scanner().ScanShortcuts(program, ShortcutSources{{dir / "missing"}, {desktop, dir / "gone"}});
  EXPECT_EQ(list(), record("d", kept));
}

}  // namespace
