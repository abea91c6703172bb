// Tests of the help look-up: the search key, the program help and the desktop help.
#include "skills/HelpAPI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/App.h"
#include "platform/brain/Brain.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Launch;
using testing_support::RecordingLauncher;
using testing_support::TempDir;

// Keywords as handed in, the howApplied flag and the key expected from them.
struct KeyCase {
  const char* keywords;
  bool howApplied;
  const char* key;
};

class HelpKey : public testing::TestWithParam<KeyCase> {};

// Upper-case stop words are removed first, then blanks are trimmed and the rest is lowered and cut
// to ten characters: " CHANGE WINDOWS WALLPAPER " loses WINDOWS, becomes "change wallpaper" and
// then "change wal". A stop word goes even from inside a word, so WHOLE leaves "le". Lower-case
// input is not matched, so " what is it " stays while its upper-case form empties, and with
// howApplied set " HOW FILE " keeps "how".
TEST_P(HelpKey, StopListThenBlanksLowerCaseAndTenCharacters) {
  core::App app{std::make_shared<testing_support::RecordingUi>()};
  app.setBrain(std::make_shared<brain::Brain>());
  EXPECT_EQ(HelpAPI::MakeHelpKey(GetParam().keywords, GetParam().howApplied), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpKey,
    testing::Values(KeyCase{" CHANGE WINDOWS WALLPAPER ", false, "change wal"},
                    KeyCase{" WHOLE NUMBERS ", false, "le numbers"}, KeyCase{" PRINT ", false, "print"},
                    KeyCase{" HOW DO I GET A FILE ", false, "file"}, KeyCase{" HOW FILE ", true, "how file"},
                    KeyCase{" GIVE GIVE HELP ", false, "help"}, KeyCase{" A A FONT ", false, "a font"},
                    KeyCase{" THEY'RE HERE ", false, "they here"},
                    KeyCase{" what is it ", false, "what is it"}, KeyCase{" WHAT IS IT ", false, ""},
                    KeyCase{"   ", false, ""}));

// The desktop help is looked for under XDG_DATA_DIRS, which points into the temporary folder for
// each test and is put back, or removed, afterwards. With OSPlatform "NT" the help file is found,
// while "Unknown" finds none.
class HelpLookup : public testing::Test {
 protected:
  HelpLookup() {
    const char* old = std::getenv("XDG_DATA_DIRS");
    m_saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_DIRS", (dir / "share").string().c_str(), 1);
    app.shared.OSPlatform = "NT";
    app.setBrain(std::make_shared<brain::Brain>());
  }
  ~HelpLookup() override {
    if (m_saved)
      setenv("XDG_DATA_DIRS", m_saved->c_str(), 1);
    else
      unsetenv("XDG_DATA_DIRS");
  }
  // One help page under share/help whose title mentions the desktop background wallpaper.
  void writeDesktopHelp() {
    dir.write("share/help/C/gnome-help/look-background.page",
              "<page id=\"look-background\"><title>Change the desktop background wallpaper</title></page>");
  }

  TempDir dir;
  core::App app{std::make_shared<testing_support::RecordingUi>()};
  RecordingLauncher launcher;

 private:
  std::optional<std::string> m_saved;
};

// The key "print" is matched against the headings of the program's HTML help, and the file is
// opened at the matching heading's id, "#p".
TEST_F(HelpLookup, GetHelpOpensTheProgramsHelpAtTheKey) {
  std::string file = dir.write("editor.html", "<h1 id=\"p\">Printing pages</h1>").string();
  EXPECT_TRUE(HelpAPI::GetHelp(launcher, file, "How do I print?"));
  EXPECT_EQ(launcher.launches, (std::vector<Launch>{{"open", {"file://" + file + "#p"}, ""}}));
}

// No heading for "spell", a key that comes out empty and a missing file each return false, and
// nothing is opened.
TEST_F(HelpLookup, GetHelpReportsAFailedCallOrAnEmptyKey) {
  std::string file = dir.write("editor.html", "<h1 id=\"p\">Printing pages</h1>").string();
  EXPECT_FALSE(HelpAPI::GetHelp(launcher, file, "How do I spell?"));
  EXPECT_FALSE(HelpAPI::GetHelp(launcher, file, "What is it?"));
  std::string missing = (dir / "gone.html").string();
  EXPECT_FALSE(HelpAPI::GetHelp(launcher, missing, "print"));
  EXPECT_TRUE(launcher.launches.empty());
}

// The page found is opened through a help: address made of its help folder's name and the page id.
TEST_F(HelpLookup, WindowsQuestionsOpenTheDesktopsHelp) {
  writeDesktopHelp();
  EXPECT_EQ(HelpAPI::WindowsHelp(launcher, "HOW DO I CHANGE MY WINDOWS WALLPAPER"),
            "I will help you find an answer for your Windows Question");
  EXPECT_EQ(launcher.launches, (std::vector<Launch>{{"open", {"help:gnome-help/look-background"}, ""}}));
}

// "Windows", "Win NT", "win 95" and even "windowsill" all count, in any letter case, and each
// opens the help.
TEST_F(HelpLookup, AnyMentionOfWindowsInAnyCaseIsAWindowsQuestion) {
  writeDesktopHelp();
  for (const char* sentence :
       {"the windows wallpaper", "Win NT wallpaper", "wallpaper for win 95", "wallpaper windowsill"})
    EXPECT_EQ(HelpAPI::WindowsHelp(launcher, sentence),
              "I will help you find an answer for your Windows Question")
        << sentence;
  EXPECT_EQ(launcher.launches.size(), 4u);
}

TEST_F(HelpLookup, OtherSentencesAreNotForTheSkill) {
  writeDesktopHelp();
  // "window" alone is not enough, and nothing is opened.
  EXPECT_EQ(HelpAPI::WindowsHelp(launcher, "open the window please"), "");
  EXPECT_TRUE(launcher.launches.empty());
}

TEST_F(HelpLookup, AFailedHelpCallGivesTheEmptyText) {
  writeDesktopHelp();
  EXPECT_EQ(HelpAPI::WindowsHelp(launcher, "what is windows"), "");   // the key comes out empty
  EXPECT_EQ(HelpAPI::WindowsHelp(launcher, "windows spelling"), "");  // no topic
  app.shared.OSPlatform = "Unknown";
  EXPECT_EQ(HelpAPI::WindowsHelp(launcher, "windows wallpaper"), "");  // no help file
  EXPECT_TRUE(launcher.launches.empty());
}

// Without help pages under the share folder, nothing is opened.
TEST_F(HelpLookup, NoDesktopHelpGivesTheEmptyText) {
  EXPECT_EQ(HelpAPI::WindowsHelp(launcher, "windows wallpaper"), "");
  EXPECT_TRUE(launcher.launches.empty());
}

}  // namespace
