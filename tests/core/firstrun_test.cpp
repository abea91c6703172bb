/*
 * Checks how startup options are loaded. With no settings file, the default brain and its default
 * options are filled in. A settings file that exists is used as written, with no defaults added,
 * even when it is empty.
 */
#include <gtest/gtest.h>

#include "core/FirstRun.h"
#include "tests/core/SettingsFixture.h"

using settings_test::SettingsTest;

TEST_F(SettingsTest, WithoutASettingsFileTheDefaultBrainIsSelected) {
  // Known before the loader chooses it, as the brain is compiled while the loader waits.
  app.options.ScriptFile.clear();
  EXPECT_EQ(core::StartupScriptFile(), "vel5.bvp");
  core::LoadStartupOptions();
  EXPECT_EQ(app.options.ScriptName, "Brivo Vel 5.0 Default Brain");
  EXPECT_EQ(app.options.ScriptFile, "vel5.bvp");
  EXPECT_EQ(app.options.ScriptLanguage, "VBScript");
  EXPECT_EQ(app.options.UsersName, "User");
  EXPECT_EQ(app.options.VelsName, "Vel");
  EXPECT_EQ(app.options.BGColor, "255255255");
  EXPECT_TRUE(app.options.MSVoice);
  EXPECT_EQ(app.options.FaceClass, "VelFaceAsst.UVelFace");
  EXPECT_EQ(app.options.SkinSize, 1);
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(SettingsTest, AnExistingSettingsFileIsTakenAsItStands) {
  struct Case {
    std::string ini, file, language;
  };
  const Case cases[] = {
      {"[Brivo Vel Assistant]\r\nScriptFile=mybrain.bvp\r\nScriptLanguage=VBScript\r\n", "mybrain.bvp",
       "VBScript"},
      {"[Brivo Vel Assistant]\r\nUsersName=Ann\r\n", "", ""},
      {"", "", ""},
  };
  // Each case writes a settings file, even the empty one. ScriptFile, ScriptLanguage and MSVoice
  // come only from its text, so the defaults of the first test never appear here.
  for (const auto& c : cases) {
    writeIni(c.ini);
    core::LoadStartupOptions();
    EXPECT_EQ(app.options.ScriptFile, c.file) << c.ini;
    EXPECT_EQ(core::StartupScriptFile(), c.file) << c.ini;
    EXPECT_EQ(app.options.ScriptLanguage, c.language) << c.ini;
    EXPECT_FALSE(app.options.MSVoice) << c.ini;
  }
}
