// Tests of the shell stand-in: addresses, desktop entries, programs and documents; and one real
// start of a program from a desktop entry.
#include "platform/win/ShellExecute.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/VelError.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Launch;
using testing_support::RecordingLauncher;
using testing_support::TempDir;

// Writes a shell script that only exits 0 and gives its owner read, write and execute rights, so
// the tests that look for a program find a real runnable file on disk.
fs::path writeExecutable(const TempDir& dir, const std::string& name) {
  fs::path file = dir.write(name, "#!/bin/sh\nexit 0\n");
  fs::permissions(file, fs::perms::owner_all);
  return file;
}

// Each test gets its own temporary folder and a launcher that records each start it is asked for
// instead of starting anything.
class ShellExecuteTest : public testing::Test {
 protected:
  // Always passes kShow; the parameters and the folder default to empty, which the desktop entry
  // tests rely on.
  int run(const std::string& verb, const std::string& file, const std::string& params = "",
          const std::string& folder = "") {
    return win::ShellExecute(launcher, verb, file, params, folder, win::kShow);
  }
  TempDir dir;
  RecordingLauncher launcher;
};

// The file as handed to ShellExecute, and the one argument the launcher should then be given with
// the program "open".
struct AddressCase {
  const char* file;
  const char* opened;
};

class ShellExecuteAddress : public ShellExecuteTest, public testing::WithParamInterface<AddressCase> {};

// The parameters "1" and the quoted empty folder are passed but must not appear in the launch: an
// address is opened on its own.
TEST_P(ShellExecuteAddress, OpensWithTheDefaultHandler) {
  EXPECT_EQ(run("Open", GetParam().file, "1", "\"\""), win::kShellStarted);
  EXPECT_EQ(launcher.launches, (std::vector<Launch>{{"open", {GetParam().opened}, ""}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellExecuteAddress,
                         testing::Values(AddressCase{"\"http://Example.org/Path\"",
                                                     "http://Example.org/Path"},
                                         AddressCase{"www.Example.org/A", "http://www.Example.org/A"},
                                         AddressCase{"WWW.example.org", "http://WWW.example.org"},
                                         AddressCase{"mailto:Joe@Example.org", "mailto:Joe@Example.org"},
                                         AddressCase{"ftp://files.example.org", "ftp://files.example.org"}));

// The quoted Exec program keeps its space as one program path, "--new" stays an argument, the %F
// field code is dropped, and Path becomes the launch folder.
TEST_F(ShellExecuteTest, StartsADesktopEntryWithoutFieldCodes) {
  fs::path entry = dir.write(
      "Editor.desktop", "[Desktop Entry]\nType=Application\nExec=\"/opt/ed it/ed\" --new %F\nPath=/srv\n");
  EXPECT_EQ(run("", entry.string()), win::kShellStarted);
  EXPECT_EQ(launcher.launches, (std::vector<Launch>{{"/opt/ed it/ed", {"--new"}, "/srv"}}));
}

// Both the name and the folder arrive quoted; "EDITOR.DESKTOP" still finds "Editor.desktop", and
// the folder is handed on as the launch folder.
TEST_F(ShellExecuteTest, FindsTheEntryInTheFolderWithoutRegardToCase) {
  dir.write("Editor.desktop", "[Desktop Entry]\nType=Application\nExec=ed\n");
  EXPECT_EQ(run("", "\"EDITOR.DESKTOP\"", "", "\"" + dir.path().string() + "\""), win::kShellStarted);
  ASSERT_EQ(launcher.launches.size(), 1u);
  EXPECT_EQ(launcher.launches[0].program, "ed");
  EXPECT_EQ(launcher.launches[0].folder, dir.path().string());
}

// A Type=Link entry is not run: its URL is opened with the default handler, as an address would
// be.
TEST_F(ShellExecuteTest, LinkEntriesOpenTheirAddress) {
  fs::path entry = dir.write("News.desktop", "[Desktop Entry]\nType=Link\nURL=https://news.example.org\n");
  EXPECT_EQ(run("Open", entry.string()), win::kShellStarted);
  EXPECT_EQ(launcher.launches, (std::vector<Launch>{{"open", {"https://news.example.org"}, ""}}));
}

// startSucceeds sets what the recording launcher reports back; code is the result ShellExecute
// must give.
struct FailureCase {
  const char* content;  // of the entry; nullptr: no entry file
  bool startSucceeds;
  int code;
};

class ShellExecuteFailure : public ShellExecuteTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ShellExecuteFailure, GivesTheShellsCode) {
  if (GetParam().content) dir.write("x.desktop", GetParam().content);
  launcher.startSucceeds = GetParam().startSucceeds;
  EXPECT_EQ(run("", (dir / "x.desktop").string()), GetParam().code);
}

// No file, or an untyped entry whose start fails, gives kShellFileNotFound; an empty Exec, a
// Directory entry, a hidden entry or a file that is not an entry gives kShellNoAssociation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellExecuteFailure,
    testing::Values(FailureCase{nullptr, true, win::kShellFileNotFound},
                    FailureCase{"[Desktop Entry]\nExec=gone\n", false, win::kShellFileNotFound},
                    FailureCase{"[Desktop Entry]\nType=Application\nExec=\n", true, win::kShellNoAssociation},
                    FailureCase{"[Desktop Entry]\nType=Directory\n", true, win::kShellNoAssociation},
                    FailureCase{"[Desktop Entry]\nExec=app\nHidden=true\n", true, win::kShellNoAssociation},
                    FailureCase{"not an entry", true, win::kShellNoAssociation}));

// The folder is checked before anything starts, so no launch is recorded.
TEST_F(ShellExecuteTest, AMissingFolderIsPathNotFound) {
  EXPECT_EQ(run("", "app", "", (dir / "nowhere").string()), win::kShellPathNotFound);
  EXPECT_TRUE(launcher.launches.empty());
}

// "velaimbot.exe" finds the script "VelAimBot" in the folder despite case and the ".exe"; the
// quoted "two words" stays one argument. The verb "Print" on a program gives kShellAccessDenied.
TEST_F(ShellExecuteTest, ProgramsStartWithTheirParametersAsArguments) {
  fs::path program = writeExecutable(dir, "VelAimBot");
  EXPECT_EQ(run("", "velaimbot.exe", "-x \"two words\"", dir.path().string()), win::kShellStarted);
  EXPECT_EQ(launcher.launches,
            (std::vector<Launch>{{program.string(), {"-x", "two words"}, dir.path().string()}}));
  EXPECT_EQ(run("Print", program.string()), win::kShellAccessDenied);
}

// A document is found in the folder without regard to case and opened by its real path; a folder
// is opened as it is.
TEST_F(ShellExecuteTest, DocumentsAndFoldersOpenWithTheDefaultHandler) {
  fs::path page = dir.write("welcome.html", "<html></html>");
  EXPECT_EQ(run("", "WELCOME.HTML", "", dir.path().string()), win::kShellStarted);
  EXPECT_EQ(run("Open", dir.path().string()), win::kShellStarted);
  EXPECT_EQ(launcher.launches,
            (std::vector<Launch>{{"open", {page.string()}, ""}, {"open", {dir.path().string()}, ""}}));
}

// "sh" is not in the temporary folder, so ShellExecute reports it missing and Shell throws, even
// though a program of that name exists elsewhere.
TEST_F(ShellExecuteTest, NothingIsSearchedOnThePath) {
  EXPECT_EQ(run("", "sh", "-c true", dir.path().string()), win::kShellFileNotFound);
  EXPECT_THROW(win::Shell(launcher, "sh -c true", 1), vel::VelError);
  EXPECT_TRUE(launcher.launches.empty());
}

// The quoted program path is split off first, then "b c" stays one argument; a path that does not
// exist throws.
TEST_F(ShellExecuteTest, ShellStartsAnExistingProgramWithItsArguments) {
  fs::path program = writeExecutable(dir, "tool");
  win::Shell(launcher, "\"" + program.string() + "\" a \"b c\"", 1);
  EXPECT_EQ(launcher.launches, (std::vector<Launch>{{program.string(), {"a", "b c"}, ""}}));
  EXPECT_THROW(win::Shell(launcher, (dir / "missing").string(), 1), vel::VelError);
}

// Uses the real launcher: the entry runs touch, whose file shows it ran. The start does not wait
// for the program, so the test polls every 10 ms for up to 10 s.
TEST(SystemLauncher, StartsAProgramFromADesktopEntry) {
  TempDir dir;
  fs::path marker = dir / "it ran.txt";
  fs::path entry =
      dir.write("Toucher.desktop", "[Desktop Entry]\nType=Application\nName=Toucher\nExec=/usr/bin/touch \"" +
                                       marker.string() + "\" %U\n");
  win::SystemLauncher launcher;
  ASSERT_EQ(win::ShellExecute(launcher, "", entry.string(), "", "", win::kShowNormal), win::kShellStarted);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(marker));
}

// startProgram reports false both for a path that does not exist and for an empty one.
TEST(SystemLauncher, ReportsAProgramThatCannotStart) {
  win::SystemLauncher launcher;
  EXPECT_FALSE(launcher.startProgram("/nonexistent/program", {}, ""));
  EXPECT_FALSE(launcher.startProgram("", {}, ""));
}

}  // namespace
