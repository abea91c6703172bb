// The settings loader: the file written by the original program, the boolean and number rules,
// the registry switches, the side effects, and the header-line lookup.
#include <gtest/gtest.h>

#include "core/ReadWriteINI.h"
#include "platform/win/modRegistry.h"
#include "tests/core/SettingsFixture.h"

namespace {

using settings_test::SettingsTest;

// A file as the original program left it: CR LF, Windows-1252, keys in mixed case, blanks here and
// there, a section name in another case, and other sections around it.
const char* const kOriginalFile =
    "[Other Program]\r\n"
    "UsersName=Nobody\r\n"
    "[brivo vel assistant]\r\n"
    "UsersName=Jos\xe9\r\n"
    "VelsName=Vel\r\n"
    "ModemPort=2\r\n"
    "UpdateDB=True\r\n"
    "SayGreeting=TRUE\r\n"
    "TheGreeting=Hello %user%, it's %time% \x96 nice to see you\r\n"
    "SayDate=FALSE\r\n"
    "SayTime=TRUE\r\n"
    "MSVoice=TRUE\r\n"
    "LearnLevel=25\r\n"
    "SREnabled=FALSE\r\n"
    "AlwaysOnTop=TRUE\r\n"
    "faceclass=VelFaceAsst.Face\r\n"
    "INTROBMP=Vel\\intro.bmp\r\n"
    "FacePrvw=Vel\\prvw.bmp\r\n"
    "BGColor=048048048\r\n"
    "VulgarFilter=TRUE\r\n"
    "ScriptName=Default Brain\r\n"
    "ScriptFile=vel5.bvp\r\n"
    "ScriptLanguage=VBScript\r\n"
    "DisappearAfterRun=TRUE\r\n"
    "SkinINI=Default\\skin.ini\r\n"
    "SkinSize= .75\r\n"
    "AgentChar=FALSE\r\n"
    "myWebVelUser=jose\r\n"
    "myWebVelPass=\r\n"
    "myWebVelEnabled=TRUE\r\n"
    "PopUser=jose\r\n"
    "PopServer=pop.example.net\r\n"
    "PopPass=\r\n"
    "PopEnabled=TRUE\r\n"
    "VoiceName=Lernout & Hauspie TruVoice\r\n";

// With no settings file written, every key reads as missing: the stale values set just before
// become empty, zero or false, the mail side gets only "unload", speech gets one set call with
// CSPEngine and an empty name, and no message box appears.
TEST_F(SettingsTest, NoFileReadsEveryKeyAsMissing) {
  app.options.UsersName = "stale";
  app.options.MSVoice = true;
  app.options.LearnLevel = 9;
  ReadWriteINI::LoadOptions();
  const core::Options& o = app.options;
  EXPECT_EQ(o.UsersName, "");
  EXPECT_FALSE(o.MSVoice);
  EXPECT_EQ(o.LearnLevel, 0);
  EXPECT_EQ(o.ModemPort, 0);
  EXPECT_EQ(o.SkinSize, 0.0f);
  EXPECT_FALSE(o.StartupAuto);
  EXPECT_FALSE(o.ReadClipboard);
  EXPECT_FALSE(o.ReadDialog);
  // Compare the loaded-file test: there PopEnabled=TRUE goes with a single "enable" call instead.
  EXPECT_EQ(mail->calls, std::vector<std::string>{"unload"});
  ASSERT_EQ(speech->sets.size(), 1u);
  EXPECT_EQ(speech->sets[0], std::make_pair(core::CSPEngine, std::string()));
  EXPECT_TRUE(ui->boxes.empty());
}

// The section is found although its name differs in case, keys match whatever their case, and the
// UsersName of the section above it is not taken; bytes outside ASCII reach the options unchanged.
TEST_F(SettingsTest, FileOfTheOriginalProgramLoads) {
  writeIni(kOriginalFile);
  ReadWriteINI::LoadOptions();
  const core::Options& o = app.options;
  EXPECT_EQ(o.UsersName, "Jos\xe9");
  EXPECT_EQ(o.VelsName, "Vel");
  EXPECT_EQ(o.ModemPort, 2);
  EXPECT_TRUE(o.UpdateDB);
  EXPECT_TRUE(o.SayGreeting);
  EXPECT_EQ(o.TheGreeting, "Hello %user%, it's %time% \x96 nice to see you");
  EXPECT_FALSE(o.SayDate);
  EXPECT_TRUE(o.SayTime);
  EXPECT_TRUE(o.MSVoice);
  EXPECT_EQ(o.LearnLevel, 25);
  EXPECT_FALSE(o.SREnabled);
  EXPECT_TRUE(o.AlwaysOnTop);
  EXPECT_EQ(o.FaceClass, "VelFaceAsst.Face");
  EXPECT_EQ(o.IntroBMP, "Vel\\intro.bmp");
  EXPECT_EQ(o.FacePrvw, "Vel\\prvw.bmp");
  EXPECT_EQ(o.BGColor, "048048048");
  EXPECT_TRUE(o.VulgarFilter);
  EXPECT_EQ(o.ScriptName, "Default Brain");
  EXPECT_EQ(o.ScriptFile, "vel5.bvp");
  EXPECT_EQ(o.ScriptLanguage, "VBScript");
  EXPECT_TRUE(o.DisappearAfterRun);
  EXPECT_EQ(o.SkinINI, "Default\\skin.ini");
  // The stored text " .75" starts with a blank, which the number rule skips.
  EXPECT_FLOAT_EQ(o.SkinSize, 0.75f);
  EXPECT_FALSE(o.AgentChar);
  EXPECT_EQ(o.myWebVelUser, "jose");
  EXPECT_TRUE(o.myWebVelEnabled);
  EXPECT_EQ(o.PopUser, "jose");
  EXPECT_EQ(o.PopServer, "pop.example.net");
  EXPECT_TRUE(o.PopEnabled);
  EXPECT_EQ(mail->calls, std::vector<std::string>{"enable"});
  ASSERT_EQ(speech->sets.size(), 1u);
  EXPECT_EQ(speech->sets[0].second, "Lernout & Hauspie TruVoice");
  // The file is compared byte for byte after loading, so the loader wrote nothing back; both
  // password keys in it are empty.
  EXPECT_EQ(readIni(), kOriginalFile);  // loading never changes a file without passwords
}

// Only TRUE in any letter case counts as true, even when padded by blanks or wrapped in double
// quotes; other words, digits, abbreviations, trailing marks and inner blanks all give false.
TEST_F(SettingsTest, BooleanRule) {
  const std::pair<const char*, bool> cases[] = {{"TRUE", true},     {"true", true},     {"TrUe", true},
                                                {"  True  ", true}, {"\"TRUE\"", true}, {"FALSE", false},
                                                {"yes", false},     {"1", false},       {"T", false},
                                                {"", false},        {"TRUE!", false},   {"T RUE", false}};
  for (const auto& [text, expected] : cases) {
    // One text feeds three boolean keys at once, so all three are held to the same rule.
    writeIni(std::string("[Brivo Vel Assistant]\r\nSayDate=") + text + "\r\nPopEnabled=" + text +
             "\r\nmyWebVelEnabled=" + text + "\r\n");
    ReadWriteINI::LoadOptions();
    EXPECT_EQ(app.options.SayDate, expected) << text;
    EXPECT_EQ(app.options.PopEnabled, expected) << text;
    EXPECT_EQ(app.options.myWebVelEnabled, expected) << text;
  }
}

// Whole-number keys round half to even (2.5 to 2, 3.5 to 4, -2.5 to -2, 0.5 to 0). Reading stops
// at the first character that cannot continue a number ("12abc" to 12, "1.2.3" to 1.2, "1E2x" to
// 100), blanks inside are dropped (" 1 2 " to 12), and no digits give 0.
TEST_F(SettingsTest, NumberRule) {
  struct Case {
    const char* text;
    int16_t whole;
    float single;
  };
  const Case cases[] = {{"2.5", 2, 2.5f},
                        {"3.5", 4, 3.5f},
                        {"-2.5", -2, -2.5f},
                        {"12abc", 12, 12.0f},
                        {"abc", 0, 0.0f},
                        {"", 0, 0.0f},
                        {" 1 2 ", 12, 12.0f},
                        {" .75", 1, 0.75f},
                        {"1.5", 2, 1.5f},
                        {"1e2", 100, 100.0f},
                        {"1E2x", 100, 100.0f},
                        {"32767", 32767, 32767.0f},
                        {"-32768", -32768, -32768.0f},
                        {"0.5", 0, 0.5f},
                        {"1.2.3", 1, 1.2f}};
  for (const Case& c : cases) {
    writeIni(std::string("[Brivo Vel Assistant]\r\nModemPort=") + c.text + "\r\nLearnLevel=" + c.text +
             "\r\nSkinSize=" + c.text + "\r\n");
    ReadWriteINI::LoadOptions();
    EXPECT_EQ(app.options.ModemPort, c.whole) << c.text;
    EXPECT_EQ(app.options.LearnLevel, c.whole) << c.text;
    EXPECT_FLOAT_EQ(app.options.SkinSize, c.single) << c.text;
  }
  // Even 32767 and -32768 raise no box, so they lie inside the accepted range.
  EXPECT_TRUE(ui->boxes.empty());
}

// 40000 does not fit a 16-bit whole number: one box names the error and the loader, and with
// Ignore the old ModemPort stays while later keys and the mail side effect still run.
TEST_F(SettingsTest, OverflowIsReportedAndIgnoreKeepsTheOldValue) {
  app.options.ModemPort = 3;
  writeIni("[Brivo Vel Assistant]\r\nVelsName=Vel\r\nModemPort=40000\r\nScriptName=Brain\r\n");
  // The recording UI returns the queued answers in order, one per box.
  ui->answers = {vel::MsgResult::Ignore};
  ReadWriteINI::LoadOptions();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("Error 6"), std::string::npos);
  EXPECT_NE(ui->boxes[0].text.find("ReadWriteINI.LoadOptions"), std::string::npos);
  EXPECT_EQ(app.options.ModemPort, 3);
  EXPECT_EQ(app.options.ScriptName, "Brain");  // loading went on
  EXPECT_EQ(mail->calls.size(), 1u);
}

// 1e39 lies beyond the largest single-precision value, so it is reported like a whole-number
// overflow; SkinSize keeps 1.5 and the key after it is still read.
TEST_F(SettingsTest, SkinSizeBeyondSinglePrecisionIsAnOverflow) {
  app.options.SkinSize = 1.5f;
  writeIni("[Brivo Vel Assistant]\r\nSkinSize=1e39\r\nSREnabled=TRUE\r\n");
  ui->answers = {vel::MsgResult::Ignore};
  ReadWriteINI::LoadOptions();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("Error 6"), std::string::npos);
  EXPECT_FLOAT_EQ(app.options.SkinSize, 1.5f);
  EXPECT_TRUE(app.options.SREnabled);
}

// Abort stops loading at LearnLevel: SkinSize after it is never read and stays 0, and the mail
// side gets no call at all.
TEST_F(SettingsTest, AbortLeavesTheLoaderAtTheFailingKey) {
  writeIni("[Brivo Vel Assistant]\r\nLearnLevel=-99999\r\nSkinSize=2\r\n");
  ui->answers = {vel::MsgResult::Abort};
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(app.options.SkinSize, 0.0f);
  EXPECT_TRUE(mail->calls.empty());
}

// A 400-character value keeps only its first 254 characters.
TEST_F(SettingsTest, TextsAreCutTo254Characters) {
  writeIni("[Brivo Vel Assistant]\r\nTheGreeting=" + std::string(400, 'g') + "\r\n");
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(app.options.TheGreeting, std::string(254, 'g'));
}

// The switches live in the registry under Config, not in the file; they follow the boolean rule,
// so " true " gives true and "yes" false, and with nothing saved StartupAuto reads false.
TEST_F(SettingsTest, RegistrySwitches) {
  const char* const app5 = "Brivo Vel Assistant 5.0";
  ReadWriteINI::LoadOptions();
  EXPECT_FALSE(app.options.StartupAuto);
  modRegistry::SaveRegSetting(app5, "Config", "StartupAuto", " true ");
  modRegistry::SaveRegSetting(app5, "Config", "ReadClipboard", "TRUE");
  modRegistry::SaveRegSetting(app5, "Config", "ReadDialog", "yes");
  ReadWriteINI::LoadOptions();
  EXPECT_TRUE(app.options.StartupAuto);
  EXPECT_TRUE(app.options.ReadClipboard);
  EXPECT_FALSE(app.options.ReadDialog);
}

// Stands in for a handler that changes the file while the loader waits.
class FileChangingPump : public core::EventPump {
 public:
  explicit FileChangingPump(std::function<void()> change) : m_change(std::move(change)) {}
  // Only the first turn rewrites the file; later turns just count.
  void doEvents() override {
    if (++turns == 1) m_change();
  }
  // Counts every doEvents call; the test only needs at least one.
  int turns = 0;

 private:
  std::function<void()> m_change;
};

// The loader keeps calling doEvents during settingsSettleTime: SayDate, read before the wait,
// keeps the old FALSE, while myWebVelEnabled, read after it, sees the rewritten TRUE.
TEST_F(SettingsTest, WaitLetsHandlersRunBeforeTheLastKeyIsRead) {
  writeIni("[Brivo Vel Assistant]\r\nmyWebVelEnabled=FALSE\r\nSayDate=FALSE\r\n");
  auto pump = std::make_shared<FileChangingPump>(
      [&] { writeIni("[Brivo Vel Assistant]\r\nmyWebVelEnabled=TRUE\r\nSayDate=TRUE\r\n"); });
  app.services.events = pump;
  app.services.settingsSettleTime = std::chrono::milliseconds(40);
  ReadWriteINI::LoadOptions();
  EXPECT_GE(pump->turns, 1);
  EXPECT_TRUE(app.options.myWebVelEnabled);
  EXPECT_FALSE(app.options.SayDate);
}

// Section and key match without regard to case; a missing key or a missing file both give an empty
// string.
TEST_F(SettingsTest, GetFromINIReadsAnyFile) {
  auto file = program.write("x.ini", "[A]\r\nk=v\r\n");
  EXPECT_EQ(ReadWriteINI::GetFromINI("a", "K", file.string()), "v");
  EXPECT_EQ(ReadWriteINI::GetFromINI("A", "missing", file.string()), "");
  EXPECT_EQ(ReadWriteINI::GetFromINI("A", "k", (program / "none.ini").string()), "");
}

// The key matches without regard to case and may sit at the end of a longer key, so "Name=" first
// finds ScriptName's value. Blanks around the value are trimmed but tabs stay, a lone LF or the
// text's end closes the line, and a missing key gives "".
TEST_F(SettingsTest, GetEntryFromString) {
  struct Case {
    const char* text;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Type=Face\r\nName=Vel\r\n", "Type=", "Face"},
      {"type=Face\r\n", "Type=", "Face"},
      {"ScriptName=Brain\r\nName=Vel\r\n", "Name=", "Brain"},  // found inside a longer key
      {"Type=Face\r\nName=  Vel  ", "Name=", "Vel"},           // last line without a line end
      {"Name=   \r\nType=x", "Name=", ""},
      {"Name=\tVel\t\nType=x", "Name=", "\tVel\t"},  // tabs stay, a lone LF ends the line
      {"Type=Face", "Name=", ""},
      {"", "Name=", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadWriteINI::GetEntryFromString(c.text, c.key), c.expected) << c.text;
}

}  // namespace
