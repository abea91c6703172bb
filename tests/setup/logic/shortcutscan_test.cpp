// The start-up scan of program shortcuts over folder trees made by the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
