// The first-run wizard's Finish: the 28 keys in both settings files, the password kept apart, and
// a file that cannot be written reported.
#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/SettingsFiles.h"
#include "platform/win/modRegistry.h"
#include "setup/logic/FirstSetupWriter.h"
#include "tests/core/SettingsFixture.h"

namespace {

using setup::FirstSetupAnswers;

class FirstSetupWriterTest : public settings_test::SettingsTest {
 protected:
  // Fills the options and answers with values that carry spaces or a tag, so the trimming and
  // replacing rules show up in the written file.
  FirstSetupWriterTest() {
    app.options.FaceClass = "VelFaceAsst.UVelFace";
    app.options.IntroBMP = "velstart.png";
    app.options.BGColor = "255255255";
    app.options.FacePrvw = "vel.png";
    app.options.ScriptName = "Brivo Vel 5.0 Default Brain";
    app.options.ScriptFile = "vel5.bvp";
    app.options.ScriptLanguage = "VBScript";
    app.options.SkinINI = "Midnight.bvp";
    answers.Text1 = "  Ann  ";
    answers.Text2 = "Robin";
    answers.Text3 = "Hi <username>";
    answers.webUser = " anna ";
    answers.WebPass = " secret ";
    answers.voice = "English (Great Britain)";
  }
  // The wizard's answers; each case below copies them before changing one.
  FirstSetupAnswers answers;
};

// Exact text of both files: CRLF lines in one section, the names and account trimmed, the web
// password left blank, and AgentChar written as True or False rather than in capitals.
const char* const kWritten =
    "[Brivo Vel Assistant]\r\n"
    "UsersName=Ann\r\nVelsName=Robin\r\nModemPort=2\r\nUpdateDB=TRUE\r\nSayGreeting=TRUE\r\n"
    "TheGreeting=Hi <username>\r\nSayDate=TRUE\r\nSayTime=TRUE\r\nMSVoice=TRUE\r\nLearnLevel=25\r\n"
    "SREnabled=FALSE\r\nAlwaysOnTop=FALSE\r\nFaceClass=VelFaceAsst.UVelFace\r\nIntroBMP=velstart.png\r\n"
    "BGColor=255255255\r\nFacePrvw=vel.png\r\nVulgarFilter=TRUE\r\nScriptName=Brivo Vel 5.0 Default Brain\r\n"
    "ScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\nDisappearAfterRun=FALSE\r\nSkinINI=Midnight.bvp\r\n"
    "SkinSize=1\r\nmyWebVelEnabled=TRUE\r\nmyWebVelUser=anna\r\nmyWebVelPass=\r\nAgentChar=True\r\n"
    "VoiceName=English (Great Britain)\r\n";

TEST_F(FirstSetupWriterTest, WritesTheSameKeysToBothFilesAndThePasswordToTheSecretStore) {
  // Check7 is the vulgar-filter box; AgentChar comes from the program options, not from the
  // answers.
  answers.Check7 = 1;
  app.options.AgentChar = true;
  ASSERT_TRUE(setup::writeFirstSetup(app, answers));
  EXPECT_EQ(readIni(), kWritten);
  // The user file is named after the trimmed user name and holds the same bytes as the settings
  // file.
  EXPECT_EQ(vel::readWholeFile(program.path() / "Ann.vla"), kWritten);
  ASSERT_EQ(secrets->secrets.size(), 1u);
  // The secret store holds the trimmed password as its only entry, while the file keeps none.
  EXPECT_EQ(secrets->secrets.begin()->second, "secret");
  // A successful write shows no message box.
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(FirstSetupWriterTest, GatheredValuesFollowTheirRules) {
  struct Case {
    const char* what;
    std::function<void(FirstSetupAnswers&)> change;
    const char* key;
    const char* value;
  };
  // Names that trim to nothing fall back to User and Vel; tags in names turn into plain text; a
  // greeting of one letter after trimming becomes the default; a three-letter account name or
  // password turns the web account off, though the name is still written.
  const Case cases[] = {
      {"an empty user name", [](auto& a) { a.Text1 = "   "; }, "UsersName", "User"},
      {"an empty assistant name", [](auto& a) { a.Text2 = ""; }, "VelsName", "Vel"},
      {"a user name with tags", [](auto& a) { a.Text1 = "<RUN>xterm</RUN>"; }, "UsersName",
       "\x8BRUN\x9Bxterm\x8B/RUN\x9B"},
      {"an assistant name with tags", [](auto& a) { a.Text2 = "[ReadAppointment]<dial>1</dial>"; },
       "VelsName",
       "(ReadAppointment)\x8B"
       "dial\x9B"
       "1\x8B/dial\x9B"},
      {"a one-letter greeting", [](auto& a) { a.Text3 = " x "; }, "TheGreeting",
       "Hello! I am Brivo Vel Assistant!"},
      {"a short account name", [](auto& a) { a.webUser = "abc"; }, "myWebVelEnabled", "FALSE"},
      {"a short password", [](auto& a) { a.WebPass = "  abc  "; }, "myWebVelEnabled", "FALSE"},
      {"the short name is still written", [](auto& a) { a.webUser = "abc"; }, "myWebVelUser", "abc"},
      {"no vulgar filter", [](auto& a) { a.Check7 = 0; }, "VulgarFilter", "FALSE"},
      {"no agent character", [](auto&) {}, "AgentChar", "False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the fixture's answers, so the changes do not pile up.
    FirstSetupAnswers a = answers;
    c.change(a);
    std::string found;
    // firstSetupKeys gives the same key and value pairs that writeFirstSetup writes, so each rule
    // is checked without touching files.
    for (const auto& [key, value] : setup::firstSetupKeys(a, app.options))
      if (std::string(key) == c.key) found = value;
    EXPECT_EQ(found, c.value);
  }
  // 28 pairs, one for each line of kWritten.
  EXPECT_EQ(setup::firstSetupKeys(answers, app.options).size(), 28u);
}

TEST_F(FirstSetupWriterTest, AUserNameNeverLeavesTheProgramFolder) {
  // A name with path steps stays one file name in the program folder: nothing is written two
  // levels up, and exactly one user file appears.
  answers.Text1 = "../../evil";
  ASSERT_TRUE(setup::writeFirstSetup(app, answers));
  EXPECT_FALSE(std::filesystem::exists(program.path().parent_path().parent_path() / "evil.vla"));
  EXPECT_EQ(core::userSettingsFiles(program.path()).size(), 1u);
}

TEST_F(FirstSetupWriterTest, AFileThatCannotBeWrittenIsReported) {
  std::filesystem::create_directories(program.path() / "Ann.vla");  // a folder in the file's place
  // writeFirstSetup returns false and shows exactly one box saying the settings could not be
  // saved.
  EXPECT_FALSE(setup::writeFirstSetup(app, answers));
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("could not be saved"), std::string::npos);
}

TEST_F(FirstSetupWriterTest, AFreshInstallationsRegistryValues) {
  // A fresh install puts the window at 0,0 in state 1, and writeStartWithSession turns StartupAuto
  // on; GetRegSetting's last argument is its default, so reading back old shows the 4.0 key is
  // left unwritten.
  setup::writeFreshRegistryValues();
  setup::writeStartWithSession();
  EXPECT_EQ(modRegistry::GetRegSetting("Brivo Vel Assistant 5.0", "VelPos", "Top", "x"), "0");
  EXPECT_EQ(modRegistry::GetRegSetting("Brivo Vel Assistant 5.0", "VelPos", "Left", "x"), "0");
  EXPECT_EQ(modRegistry::GetRegSetting("Brivo Vel Assistant 5.0", "VelPos", "WindowState", "x"), "1");
  EXPECT_EQ(modRegistry::GetRegSetting("Brivo Vel Assistant 4.0", "myWebVel", "LastUpdate", "old"), "old");
  EXPECT_EQ(modRegistry::GetRegSetting("Brivo Vel Assistant 5.0", "Config", "StartupAuto", "x"), "TRUE");
}

}  // namespace
