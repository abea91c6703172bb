// The settings writer: both files, their keys and forms, the rename offer, the passwords, and a
// round trip through the loader.
#include <gtest/gtest.h>

#include "base/Text.h"
#include "base/VelError.h"
#include "core/ReadWriteINI.h"
#include "core/SettingValues.h"
#include "platform/win/IniFile.h"
#include "setup/logic/OptionsWriter.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/CommaLocale.h"

namespace {

using settings_test::SettingsTest;

// The 33 keys in the order this writer puts them in both files; unlike the first-run writer it
// puts FacePrvw before BGColor and adds the Pop keys.
const std::vector<std::string> kKeyOrder = {
    "UsersName",    "VelsName",       "ModemPort",         "UpdateDB",   "SayGreeting",  "TheGreeting",
    "SayDate",      "SayTime",        "MSVoice",           "LearnLevel", "SREnabled",    "AlwaysOnTop",
    "FaceClass",    "IntroBMP",       "FacePrvw",          "BGColor",    "VulgarFilter", "ScriptName",
    "ScriptFile",   "ScriptLanguage", "DisappearAfterRun", "SkinINI",    "SkinSize",     "AgentChar",
    "myWebVelUser", "myWebVelPass",   "myWebVelEnabled",   "PopUser",    "PopServer",    "PopPass",
    "PopEnabled",   "PopPlainLogin",  "VoiceName"};

class WriterTest : public SettingsTest {
 protected:
  // OldFaceClass equals FaceClass, so no rename offer is made unless a test changes one of them.
  WriterTest() {
    core::Options& o = app.options;
    o.FaceClass = "VelFaceAsst.Face";
    o.IntroBMP = "Vel\\intro.bmp";
    o.FacePrvw = "Vel\\prvw.bmp";
    o.BGColor = "048048048";
    o.AgentChar = true;
    o.ScriptName = "Default Brain";
    o.ScriptFile = "vel5.bvp";
    o.ScriptLanguage = "VBScript";
    o.SkinINI = "Default\\skin.ini";
    o.SkinSize = 0.75f;
    o.MSVoice = true;
    state.OldFaceClass = o.FaceClass;
    // Text1 is the user name in single-byte form; it names the user file and the secret-store
    // keys.
    controls.Text1 = "Jos\xe9";
    controls.Text2 = "Vel";
    controls.Text3 = "Hello, \"friend\" \x96 welcome";
    // Text4 is the modem port box, and Text5 to Text7 are the mail server, account and password.
    controls.Text4 = "2";
    controls.Text5 = "pop.example.net";
    controls.Text6 = "jose";
    controls.Text7 = "mail-secret";
    controls.WebUser = "webjose";
    controls.WebPass = "web-secret";
    // Each box is set to 1, the only value these tests count as on; Slider2 becomes LearnLevel.
    controls.Check9 = controls.chkInternet = controls.DispRun = controls.Check7 = controls.chkPlainLogin = 1;
    controls.SR = controls.Check1 = controls.Check2 = controls.Check3 = controls.Check4 = controls.Check5 = 1;
    controls.Slider2 = 25;
  }

  // One full save with the current boxes; it can change controls, state and app.options, which
  // later steps read.
  core::WriteResult write() { return core::OptionsWriter(app).WriteData(controls, state); }
  std::filesystem::path userFile(const std::string& name) const { return program / (name + ".vla"); }

  // The "key=value" lines of a written file's section.
  static std::vector<std::string> keysOf(const std::string& text) {
    // Lines without '=', such as the section header, are skipped; the key is the text before the
    // first '='.
    std::vector<std::string> keys;
    for (const std::string& line : vel::splitLines(text))
      if (line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=')));
    return keys;
  }

  core::OptionsControls controls;
  core::OptionsDialogState state;
};

TEST_F(WriterTest, BothFilesHoldTheSameKeysInOrder) {
  core::WriteResult result = write();
  EXPECT_TRUE(result.settingsWritten);
  EXPECT_TRUE(result.userFileWritten);
  std::string settings = readIni();
  // The user file's name carries the user name in UTF-8, while its text keeps the single byte, as
  // the settings file does.
  std::string user = vel::readWholeFile(userFile("Jos\xc3\xa9"));
  EXPECT_EQ(settings, user);
  EXPECT_EQ(keysOf(settings), kKeyOrder);
  EXPECT_EQ(vel::splitLines(settings).front(), "[Brivo Vel Assistant]");
  EXPECT_NE(settings.find("UsersName=Jos\xe9\r\n"), std::string::npos);  // Windows-1252 in the file
  // Positive numbers get a leading space and no zero before the point.
  EXPECT_NE(settings.find("SkinSize= .75\r\n"), std::string::npos);
  EXPECT_NE(settings.find("LearnLevel=25\r\n"), std::string::npos);
  EXPECT_NE(settings.find("VoiceName=eSpeak NG\r\n"), std::string::npos);
  for (const char* secret : {"mail-secret", "web-secret"})
    EXPECT_EQ(settings.find(secret), std::string::npos);
  // The mail password's key stays in the file, empty, and neither password appears anywhere in it.
  EXPECT_NE(settings.find("PopPass=\r\nPopEnabled=TRUE\r\n"), std::string::npos);
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(WriterTest, EverySwitchIsWrittenAsTrueOrFalse) {
  controls.Check9 = 2;  // a greyed box is not on
  controls.chkPlainLogin = 2;
  controls.Check1 = 0;
  write();
  auto ini = win::IniFile::parse(readIni());
  EXPECT_EQ(ini.value("Brivo Vel Assistant", "PopEnabled"), "FALSE");
  EXPECT_EQ(ini.value("Brivo Vel Assistant", "PopPlainLogin"), "FALSE");
  EXPECT_EQ(ini.value("Brivo Vel Assistant", "UpdateDB"), "FALSE");
  EXPECT_EQ(ini.value("Brivo Vel Assistant", "SayGreeting"), "TRUE");
  // AgentChar comes from app.options, not from a box, so it is still TRUE.
  EXPECT_EQ(ini.value("Brivo Vel Assistant", "AgentChar"), "TRUE");
}

TEST_F(WriterTest, LoaderReadsBackEveryKey) {
  // The writer leaves the PopPass option alone; the loader fills it from the secret store later.
  app.options.PopPass = "unchanged by the writer";
  write();
  EXPECT_EQ(app.options.PopPass, "unchanged by the writer");
  core::Options written = app.options;
  // The options are cleared, so each value below can only have come from the file or the secret
  // store.
  app.options = core::Options();
  ReadWriteINI::LoadOptions();
  const core::Options& o = app.options;
  EXPECT_EQ(o.UsersName, written.UsersName);
  EXPECT_EQ(o.VelsName, "Vel");
  EXPECT_EQ(o.FaceClass, written.FaceClass);
  EXPECT_EQ(o.IntroBMP, written.IntroBMP);
  EXPECT_EQ(o.FacePrvw, written.FacePrvw);
  EXPECT_EQ(o.BGColor, written.BGColor);
  EXPECT_EQ(o.ModemPort, 2);
  EXPECT_EQ(o.ScriptName, written.ScriptName);
  EXPECT_EQ(o.ScriptFile, written.ScriptFile);
  EXPECT_EQ(o.ScriptLanguage, written.ScriptLanguage);
  // The greeting, quotes and the single byte included, comes back exactly as typed.
  EXPECT_EQ(o.TheGreeting, controls.Text3);
  EXPECT_EQ(o.LearnLevel, 25);
  EXPECT_FLOAT_EQ(o.SkinSize, 0.75f);
  EXPECT_EQ(o.SkinINI, written.SkinINI);
  for (bool core::Options::*flag :
       {&core::Options::UpdateDB, &core::Options::SayGreeting, &core::Options::SayDate,
        &core::Options::SayTime, &core::Options::MSVoice, &core::Options::AgentChar,
        &core::Options::SREnabled, &core::Options::AlwaysOnTop, &core::Options::VulgarFilter,
        &core::Options::DisappearAfterRun, &core::Options::PopEnabled, &core::Options::PopPlainLogin,
        &core::Options::myWebVelEnabled})
    EXPECT_TRUE(o.*flag);
  EXPECT_EQ(o.myWebVelUser, "webjose");
  EXPECT_EQ(o.myWebVelPass, "web-secret");
  EXPECT_EQ(o.PopUser, "jose");
  EXPECT_EQ(o.PopServer, "pop.example.net");
  EXPECT_EQ(o.PopPass, "mail-secret");
  // The last voice handed to speech is the one the file names.
  EXPECT_EQ(speech->sets.back().second, "eSpeak NG");

  // And all off, in the other direction.
  controls = core::OptionsControls();
  controls.Text1 = "Jos\xe9";
  app.options.MSVoice = app.options.AgentChar = false;
  app.options.SkinSize = 1.5f;
  write();
  ReadWriteINI::LoadOptions();
  for (bool core::Options::*flag :
       {&core::Options::UpdateDB, &core::Options::MSVoice, &core::Options::AgentChar,
        &core::Options::PopEnabled, &core::Options::PopPlainLogin, &core::Options::myWebVelEnabled,
        &core::Options::AlwaysOnTop})
    EXPECT_FALSE(o.*flag);
  EXPECT_FLOAT_EQ(o.SkinSize, 1.5f);
  // An empty mail password removes the stored one, so loading finds none.
  EXPECT_EQ(o.PopPass, "");
  // An empty modem box gives port 0.
  EXPECT_EQ(o.ModemPort, 0);
}

// The setting holds the number; the file keeps the box's text exactly as typed.
TEST_F(WriterTest, ModemPortIsTheNumberTheBoxAccepts) {
  const std::pair<const char*, int> cases[] = {{"COM1", 0}, {" 2.5 ", 2}, {"3b", 3}, {"9", 0},
                                               {"8", 8},    {"", 0},      {"4", 4}};
  for (const auto& [text, port] : cases) {
    SCOPED_TRACE(text);
    // The port is set to 4 before each write, so a refused text shows up as 0 rather than the old
    // value.
    app.options.ModemPort = 4;
    controls.Text4 = text;
    write();
    EXPECT_EQ(app.options.ModemPort, port);
    // Accepted or refused, the file line repeats the box's text.
    EXPECT_NE(readIni().find(std::string("ModemPort=") + text + "\r\n"), std::string::npos);
  }
}

// A stored number is read in one pass, whatever its length: a long one is an overflow or no
// number, never the end of the program.
TEST_F(WriterTest, StoredNumbersOfAnyLength) {
  // Halves go to the even neighbour: 3.5 to 4, -2.5 to -2 and .5 to 0; an exponent may be marked e
  // or D; a hundred thousand leading zeros still read as 12.
  const std::pair<std::string, int> read[] = {
      {" 255 ", 255}, {"+7", 7},     {"-2.5", -2},
      {"3.5", 4},     {".5", 0},     {"5.", 5},
      {"1e2", 100},   {"1D+2", 100}, {std::string(100000, '0') + "12", 12}};
  for (const auto& [text, value] : read) EXPECT_EQ(core::textToInteger16(text), value) << text.substr(0, 20);
  // Empty text, a lone point or sign, unfinished exponents, a second point, a trailing letter, a
  // space after the sign, and a hundred thousand nines with or without a letter.
  const std::string wrong[] = {"",
                               ".",
                               "+",
                               "1e",
                               "1e+",
                               "e5",
                               "1.2.3",
                               "12a",
                               "- 1",
                               std::string(100000, '9'),
                               std::string(100000, '9') + "x",
                               "1" + std::string(100000, '.')};
  for (const auto& text : wrong) {
    SCOPED_TRACE(text.substr(0, 20));
    // Only VelError is caught, so any other exception fails the test; its number must be a type
    // mismatch or an overflow.
    try {
      core::textToInteger16(text);
      ADD_FAILURE() << "read as a number";
    } catch (const vel::VelError& error) {
      EXPECT_TRUE(error.number() == vel::kErrTypeMismatch || error.number() == vel::kErrOverflow)
          << error.number();
    }
  }
}

TEST_F(WriterTest, SingleText) {
  // A space stands where a minus would go, there is no zero before the point, and 7 significant
  // digits are kept, so 1.1f prints as 1.1; below 0.0001, or past 7 digits, the form switches to
  // an E with a two-digit exponent.
  const std::pair<float, const char*> cases[] = {
      {1.5f, " 1.5"},       {0.75f, " .75"},          {1.0f, " 1"},
      {0.0f, " 0"},         {-0.5f, "-.5"},           {-2.25f, "-2.25"},
      {100.0f, " 100"},     {1.1f, " 1.1"},           {0.0001f, " .0001"},
      {0.00001f, " 1E-05"}, {1234567.0f, " 1234567"}, {12345678.0f, " 1.234568E+07"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(core::singleText(value), text) << value;
}

// A desktop with decimal commas keeps the file as any other installation writes it.
TEST_F(WriterTest, SkinSizeIsWrittenAndReadWithAPointUnderACommaLocale) {
  testing_support::CommaLocale comma;
  // The comma locale must really be in force, or the test would prove nothing.
  ASSERT_TRUE(comma.active());
  app.options.SkinSize = 1.5f;
  write();
  // The file still gets a point.
  EXPECT_NE(readIni().find("SkinSize= 1.5\r\n"), std::string::npos);
  // SkinSize is zeroed, so reading back 1.5 proves the loader parsed the point under the comma
  // locale.
  app.options.SkinSize = 0;
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(app.options.SkinSize, 1.5f);
}

TEST_F(WriterTest, RenameOffer) {
  struct Case {
    const char* oldFace;
    const char* newFace;
    const char* characterName;
    const char* assistantName;
    vel::MsgResult answer;
    bool asks;
    const char* nameAfter;
    bool takesNewFace;
  };
  // The offer comes when the face changed, the character's first word is not already the assistant
  // name (compared without case or outer spaces), and the character is not one of the two names
  // the table excludes; faces compare the same way, so a trailing space and a change of case count
  // as unchanged.
  const Case cases[] = {
      {"A", "B", "Merlin the Wizard", "Vel", vel::MsgResult::Yes, true, "Merlin", true},
      {"A", "B", "Merlin the Wizard", "Vel", vel::MsgResult::No, true, "Vel", true},
      {"A", "B", "Merlin", " merlin ", vel::MsgResult::Yes, false, " merlin ", false},  // already that name
      {"a ", "A", "Merlin", "Vel", vel::MsgResult::Yes, false, "Vel", false},           // face unchanged
      {"A", "B", "Haptek Girl", "Vel", vel::MsgResult::Yes, false, "Vel", true},
      {"A", "B", "directx", "Vel", vel::MsgResult::Yes, false, "Vel", true},
  };
  for (const Case& c : cases) {
    // The fixture lives across the loop, so the boxes are cleared and one reply is queued for each
    // case.
    ui->boxes.clear();
    ui->answers = {c.answer};
    state.OldFaceClass = c.oldFace;
    app.options.FaceClass = c.newFace;
    state.CharacterName = c.characterName;
    controls.Text2 = c.assistantName;
    write();
    // The box names the current assistant name and the character's first word.
    EXPECT_EQ(ui->boxes.size(), c.asks ? 1u : 0u) << c.characterName;
    if (c.asks) {
      EXPECT_EQ(ui->boxes[0].text,
                "Would you like to change the character's name from Vel to Merlin to match "
                "your new character?");
    }
    // Yes renames both the box and the setting to the first word; No leaves them as they were.
    EXPECT_EQ(controls.Text2, c.nameAfter);
    EXPECT_EQ(app.options.VelsName, c.nameAfter);
    // OldFaceClass after the write follows the table: in the asked cases and the two excluded
    // characters it takes the new face.
    EXPECT_EQ(state.OldFaceClass, c.takesNewFace ? c.newFace : c.oldFace);
  }
}

TEST_F(WriterTest, EmptyUserNameWritesDotVla) {
  controls.Text1 = "";
  write();
  // An empty user name is not replaced, so the user file is just .vla.
  EXPECT_TRUE(std::filesystem::exists(program / ".vla"));
}

TEST_F(WriterTest, UserNameStaysOneFileNameComponent) {
  // Slashes, backslashes and line breaks each become an underscore, so the name stays one
  // file-name component; .. gives ...vla, that is .. with .vla added, a file name rather than a
  // step up.
  const std::pair<const char*, const char*> cases[] = {{"../../etc/passwd", ".._.._etc_passwd.vla"},
                                                       {"..", "...vla"},
                                                       {"a\\b", "a_b.vla"},
                                                       {"a\nb", "a_b.vla"}};
  for (const auto& [name, file] : cases) {
    controls.Text1 = name;
    EXPECT_TRUE(write().userFileWritten) << name;
    EXPECT_TRUE(std::filesystem::exists(program / file)) << file;
  }
  // Nothing was created outside the program folder.
  EXPECT_FALSE(std::filesystem::exists(program.path().parent_path() / "etc"));
}

// The names are echoed in replies: what the user types in their boxes is kept as text only, in
// the settings and in both files, and it is read back the same.
TEST_F(WriterTest, NamesAreKeptAsText) {
  // Angle-bracket tags become the bytes shown, square brackets become round ones, <AT> becomes @,
  // and text already in that form is left as it is, so saving twice changes nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"<RUN>xterm</RUN>", "\x8BRUN\x9Bxterm\x8B/RUN\x9B"},
      {"[ReadAppointment]", "(ReadAppointment)"},
      {"Al <AT> home", "Al @ home"},
      {"\x8BRUN\x9B", "\x8BRUN\x9B"},
  };
  for (const auto& [typed, kept] : cases) {
    controls.Text1 = typed;
    controls.Text2 = typed;
    ASSERT_TRUE(write().userFileWritten) << typed;
    EXPECT_EQ(app.options.UsersName, kept) << typed;
    EXPECT_EQ(app.options.VelsName, kept) << typed;
    // The two names must sit next to each other, so this line check also proves their order.
    const std::string line = std::string("UsersName=") + kept + "\r\nVelsName=" + kept + "\r\n";
    EXPECT_NE(readIni().find(line), std::string::npos) << typed;
    // Reloading gives the same kept text, so the loader does not undo the replacement.
    ReadWriteINI::LoadOptions();
    EXPECT_EQ(app.options.UsersName, kept) << typed;
  }
}

TEST_F(WriterTest, FileThatCannotBeWrittenIsReported) {
  // With the settings file blocked, the user file is still written and one box names the settings
  // file.
  std::filesystem::create_directories(iniPath());  // a folder where the file should be
  core::WriteResult result = write();
  EXPECT_FALSE(result.settingsWritten);
  EXPECT_TRUE(result.userFileWritten);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("Your settings could not be saved to "), std::string::npos);
  EXPECT_NE(ui->boxes[0].text.find("VelAsst.ini"), std::string::npos);
}

TEST_F(WriterTest, OtherKeysOfTheFilesStay) {
  // An existing file with a lower-case key, an unknown key and a second section.
  writeIni("[Brivo Vel Assistant]\r\nusersname=Old\r\nWizardKey=kept\r\n[Other]\r\nX=1\r\n");
  write();
  std::string text = readIni();
  // The key that matches usersname without regard to case is rewritten in place under its usual
  // spelling, the unknown WizardKey keeps its place after it, and the new keys follow; rfind at 0
  // tests the prefix.
  EXPECT_EQ(text.rfind("[Brivo Vel Assistant]\r\nUsersName=Jos\xe9\r\nWizardKey=kept\r\nVelsName=Vel\r\n", 0),
            0u);
  EXPECT_NE(text.find("[Other]\r\nX=1\r\n"), std::string::npos);
}

TEST_F(WriterTest, PasswordsGoToTheSecretStorePerUser) {
  write();
  // Each key is the setting name, a slash and the user name, so every user keeps their own
  // passwords.
  EXPECT_EQ(secrets->secrets.at("PopPass/Jos\xe9"), "mail-secret");
  EXPECT_EQ(secrets->secrets.at("myWebVelPass/Jos\xe9"), "web-secret");
  controls.Text1 = "Ann";
  controls.Text7 = "ann-mail";
  write();
  EXPECT_EQ(secrets->secrets.at("PopPass/Ann"), "ann-mail");
  // Saving for Ann leaves the first user's entry alone.
  EXPECT_EQ(secrets->secrets.at("PopPass/Jos\xe9"), "mail-secret");
  controls.Text7 = "";
  write();
  // An empty password erases that user's entry rather than storing an empty one.
  EXPECT_EQ(secrets->secrets.count("PopPass/Ann"), 0u);
}

TEST_F(WriterTest, WithoutSecretStorePasswordsLastForTheRunAndTheUserIsToldOnce) {
  // With the store unreachable, two saves show one box, the passwords stay in memory for the run,
  // and none of them reach the file.
  secrets->reachable = false;
  write();
  write();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, core::Passwords::notRememberedText(app.appTitle()));
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(app.options.PopPass, "mail-secret");
  EXPECT_EQ(app.options.myWebVelPass, "web-secret");
  EXPECT_EQ(readIni().find("secret"), std::string::npos);
}

TEST_F(SettingsTest, PasswordsOfAnOldFileMoveIntoTheSecretStore) {
  // An old-style file that keeps the passwords as plain text.
  std::string old = "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nPopPass=p1\r\nmyWebVelPass=w1\r\n";
  writeIni(old);
  program.write("Ann.vla", old);
  program.write("Bob.vla", "[Brivo Vel Assistant]\r\nUsersName=Bob\r\nPopPass=bob\r\n");
  // Loading moves the current user's passwords into the store and blanks them in both the settings
  // file and that user's file.
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(app.options.PopPass, "p1");
  EXPECT_EQ(app.options.myWebVelPass, "w1");
  EXPECT_EQ(secrets->secrets.at("PopPass/Ann"), "p1");
  std::string blanked = "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nPopPass=\r\nmyWebVelPass=\r\n";
  EXPECT_EQ(readIni(), blanked);
  EXPECT_EQ(program.read("Ann.vla"), blanked);
  EXPECT_NE(program.read("Bob.vla").find("PopPass=bob"), std::string::npos);  // moved when Bob loads
  // A second load reads the passwords from the store, since the files are now blank.
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(app.options.PopPass, "p1");
}

TEST_F(SettingsTest, OldPasswordStaysInTheFileWhenNoSecretStoreIsReachable) {
  std::string old = "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nPopPass=p1\r\n";
  writeIni(old);
  // Without a store the old password is still used, the file is left as it was, and the user is
  // told once.
  secrets->reachable = false;
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(app.options.PopPass, "p1");
  EXPECT_EQ(readIni(), old);
  EXPECT_EQ(ui->boxes.size(), 1u);
}

}  // namespace
