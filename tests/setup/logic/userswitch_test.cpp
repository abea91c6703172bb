// Switching users: the chosen file replaces the settings file and is loaded.
#include <gtest/gtest.h>

#include "core/ReadWriteINI.h"
#include "core/SettingsFiles.h"
#include "setup/logic/UserSwitch.h"
#include "tests/core/SettingsFixture.h"

namespace {

using core::UserSwitchResult;
using settings_test::SettingsTest;

// Checks core::switchUser, core::userChoice and core::userSettingsFiles on SettingsTest's program
// folder, settings file, recording UI and mail object. A switch copies the chosen ".vla" file over
// the settings file byte for byte, reloads the options and reports the change in one message box.
// Both constants start with the "[Brivo Vel Assistant]" section that the switch looks for in a
// user file.
const char* const kAnn = "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nVelsName=Vel\r\nPopEnabled=TRUE\r\n";
const char* const kBob = "[Brivo Vel Assistant]\r\nUsersName=Bob\r\nVelsName=Max\r\n";

// The mail object's only call is "unload", and the single box is the report naming the new user.
TEST_F(SettingsTest, SwitchReplacesTheSettingsAndReloads) {
  writeIni(kAnn);
  program.write("Bob.vla", kBob);
  EXPECT_EQ(core::switchUser(app, "Bob.vla"), UserSwitchResult::Switched);
  EXPECT_EQ(readIni(), kBob);
  EXPECT_EQ(app.options.UsersName, "Bob");
  EXPECT_EQ(app.options.VelsName, "Max");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "The current user has been changed to Bob");
  EXPECT_EQ(mail->calls, std::vector<std::string>{"unload"});
}

TEST_F(SettingsTest, SwitchWorksWithoutASettingsFile) {
  program.write("Bob.vla", kBob);
  EXPECT_EQ(core::switchUser(app, "Bob.vla"), UserSwitchResult::Switched);
  EXPECT_EQ(readIni(), kBob);
  EXPECT_EQ(ui->boxes.size(), 1u);  // only the report of the change
}

// Choosing the user already in place still rereads the file, which drops the change made in
// memory.
TEST_F(SettingsTest, SwitchToTheCurrentUserReloadsAndReports) {
  writeIni(kAnn);
  program.write("Ann.vla", kAnn);
  app.options.VelsName = "changed in memory";
  EXPECT_EQ(core::switchUser(app, "Ann.vla"), UserSwitchResult::Switched);
  EXPECT_EQ(app.options.VelsName, "Vel");
  EXPECT_EQ(ui->boxes.back().text, "The current user has been changed to Ann");
}

// The choices are: nothing, the wrong extension, a missing file, a folder, and a path out of the
// program folder. Each gives NotSelected and one box, and the settings file stays as it was.
TEST_F(SettingsTest, NothingUsableSelected) {
  writeIni(kAnn);
  program.write("A.vl", kBob);
  std::filesystem::create_directory(program / "Dir.vla");
  for (const char* chosen : {"", "A.vl", "Nobody.vla", "Dir.vla", "../x.vla"}) {
    ui->boxes.clear();
    EXPECT_EQ(core::switchUser(app, chosen), UserSwitchResult::NotSelected) << chosen;
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, "You didn't select a different user");
  }
  EXPECT_EQ(readIni(), kAnn);
}

// Only a settings file replaces the settings: any other ".vla" would wipe every setting.
TEST_F(SettingsTest, AFileWithoutSettingsIsNotCopiedOverThem) {
  writeIni(kAnn);
  // Neither file holds the "[Brivo Vel Assistant]" section; one has other text and the other is
  // empty.
  program.write("Notes.vla", "shopping list\r\nmilk\r\n");
  program.write("Empty.vla", "");
  for (const char* chosen : {"Notes.vla", "Empty.vla"}) {
    ui->boxes.clear();
    EXPECT_EQ(core::switchUser(app, chosen), UserSwitchResult::NotSelected) << chosen;
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_NE(ui->boxes[0].text.find("holds no user settings"), std::string::npos) << ui->boxes[0].text;
  }
  EXPECT_EQ(readIni(), kAnn);
}

TEST_F(SettingsTest, FailedCopyKeepsTheOldSettingsFile) {
  writeIni(kAnn);
  program.write("Bob.vla", kBob);
  // The configuration folder is replaced by a file, so nothing can be written there.
  std::filesystem::rename(config.velFolder(), config.home() / "moved");
  vel::writeFileAtomic(config.velFolder(), "not a folder");
  // The error trap's box is answered Abort, which stops the switch and gives Stopped.
  ui->answers = {vel::MsgResult::Abort};
  EXPECT_EQ(core::switchUser(app, "Bob.vla"), UserSwitchResult::Stopped);
  // The old settings survive unchanged in the folder that was moved aside.
  EXPECT_EQ(vel::readWholeFile(config.home() / "moved" / "VelAsst.ini"), kAnn);
  EXPECT_NE(ui->boxes.at(0).text.find("frmUser.Command1_Click"), std::string::npos);
  // Without its folder the settings read as missing, and that is no error.
  ui->boxes.clear();
  app.options.UsersName = "stale";
  // Loading now clears UsersName and shows no box, because a settings file that cannot be found
  // counts as empty.
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(app.options.UsersName, "");
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(SettingsTest, TheDialogShowsTheCurrentUserAndTheProgramFoldersUserFiles) {
  app.options.UsersName = "Jos\xe9";
  program.write("Bob.vla", kBob);
  program.write("notes.txt", "");
  const core::UserChoice choice = core::userChoice(app);
  EXPECT_EQ(choice.Label1, "The current user is Jos\xe9");
  // Only ".vla" files are offered; "notes.txt" is left out.
  EXPECT_EQ(choice.File1, std::vector<std::string>{"Bob.vla"});
}

TEST_F(SettingsTest, UserFilesAreListedCaseBlind) {
  program.write("Bob.vla", "");
  program.write("ann.VLA", "");
  // The name is written as two UTF-8 bytes and comes back in the expected list as the one-byte
  // form "\xe9".
  program.write("Jos\xc3\xa9.Vla", "");
  program.write("notes.txt", "");
  program.write("vla", "");
  std::filesystem::create_directory(program / "Dir.vla");
  // Extensions match whatever their case. A bare "vla" file and a folder named ".vla" are
  // excluded. The order is by byte value, so "B" and "J" come before "a".
  std::vector<std::string> expected = {"Bob.vla", "Jos\xe9.Vla", "ann.VLA"};
  EXPECT_EQ(core::userSettingsFiles(program.path()), expected);
}

}  // namespace
