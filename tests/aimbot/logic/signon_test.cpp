// The command line, the brain scan of the program folder and the bot's settings.
#include <gtest/gtest.h>

#include "aimbot/logic/BotSettings.h"
#include "aimbot/logic/BrainScan.h"
#include "aimbot/logic/CommandLine.h"
#include "core/Passwords.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

using namespace aimbot;

// Switch names match in any case, so "-sn:" finds "-SN:mybot". A switch given with nothing after
// its colon yields an empty string. A switch that is absent yields no value at all, which is
// different from an empty one.
TEST(CommandLine, SwitchesAndValues) {
  const struct {
    const char* line;
    const char* sw;
    std::optional<std::string> value;
  } cases[] = {
      {"-sn:mybot", "-sn:", "mybot"},         {"-SN:mybot -signon", "-sn:", "mybot"},
      {"-sp:other.bvp", "-sp:", "other.bvp"}, {"-ln:26 -sp:", "-sp:", ""},
      {"-signon", "-pw:", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLine(c.line).value(c.sw), c.value) << c.line;
  const CommandLine line = CommandLine::fromArguments({"-sn:mybot", "-pw:hunter2", "-Debug"});
  // has also ignores case: "-Debug" was given and "-debug" is asked for.
  EXPECT_TRUE(line.has("-debug"));
  EXPECT_FALSE(line.has("-signon"));
  // masked replaces the password switch's value with a fixed run of eight stars, so even the
  // one-character value on the next line shows eight. Other arguments keep their own case and
  // order.
  EXPECT_EQ(line.masked(), "-sn:mybot -pw:******** -Debug");
  EXPECT_EQ(CommandLine("-pw:x").masked(), "-pw:********");
}

TEST(BrainScan, ListsBrainsByTheirHeader) {
  testing_support::TempDir dir;
  dir.write("b.bvp", "'Type=Brain\r\n'Name=Second\r\n");
  dir.write("A.BVP", "'type=Brain\r\n'NAME= First \r\n");
  dir.write("lower.bvp", "'Type=brain\r\n'Name=Not listed\r\n");
  dir.write("skin.bvp", "'Type=Skin\r\n'Name=Not a brain\r\n");
  dir.write("notes.txt", "'Type=Brain\r\n");
  dir.write("late.bvp", std::string(5000, ' ') + "'Type=Brain\r\n");  // beyond the header
  const auto brains = scanBrains(dir.path());
  // Only A.BVP and b.bvp are listed. The "Type" key and the .bvp extension match in any case, but
  // the value must read "Brain" exactly. A .txt file is skipped whatever it holds, and a header
  // that starts after 5000 blanks is not seen.
  ASSERT_EQ(brains.size(), 2u);
  // The scan trims the blanks around the name " First ".
  EXPECT_EQ(brains[0].name, "First");
  EXPECT_EQ(brains[0].file, "A.BVP");
  EXPECT_EQ(brains[1].file, "b.bvp");
  // findBrain trims the query and ignores case when matching file names. It returns the index in
  // the list, or -1 when nothing matches.
  EXPECT_EQ(findBrain(brains, " a.bvp "), 0);
  EXPECT_EQ(findBrain(brains, "vel4.bvp"), -1);
}

TEST(BotSettings, DefaultsServerAndThePasswordInTheSecretStore) {
  testing_support::ScopedConfigHome home;
  // With an empty config home, a key that is not stored returns the default passed in.
  EXPECT_EQ(settings::get("Warn", "1"), "1");
  auto server = settings::server();
  EXPECT_EQ(server.tocHost, "toc.oscar.aol.com");
  EXPECT_EQ(server.tocPort, 5190);
  EXPECT_EQ(server.authHost, "login.oscar.aol.com");
  EXPECT_EQ(server.authPort, "");
  settings::save("TocHost", "127.0.0.1");
  settings::save("TocPort", "70000");
  settings::save("AuthPort", "5190");
  server = settings::server();
  EXPECT_EQ(server.tocHost, "127.0.0.1");
  // 70000 is out of range for a port, so the default TOC port stays; the auth port is kept as
  // text, so "5190" is stored as given.
  EXPECT_EQ(server.tocPort, 5190);
  EXPECT_EQ(server.authPort, "5190");

  auto secrets = std::make_shared<settings_test::MemorySecrets>();
  core::Passwords passwords;
  passwords.setStore(secrets);
  testing_support::RecordingUi ui;
  settings::save("Rem", "True");
  settings::save("Password", "old plain");  // left by an older installation
  // This recall moves the plain-text password out of the settings into the secret store and clears
  // the settings entry. The recall after it therefore reads the same value from the store.
  EXPECT_EQ(settings::recallPassword(passwords, ui), "old plain");
  EXPECT_EQ(settings::get("Password"), "");
  EXPECT_EQ(settings::recallPassword(passwords, ui), "old plain");
  // Remember Password unticked: the store is not asked (a locked keyring would ask the user).
  settings::save("Rem", "False");
  EXPECT_EQ(settings::recallPassword(passwords, ui), "");
  settings::save("Rem", "True");
  // Remembering an empty password leaves nothing for the next recall to return.
  settings::rememberPassword(passwords, ui, "");
  EXPECT_EQ(settings::recallPassword(passwords, ui), "");

  // Without a reachable store the old value stays where it was and is used for this run.
  secrets->reachable = false;
  settings::save("Password", "kept");
  EXPECT_EQ(settings::recallPassword(passwords, ui), "kept");
  EXPECT_EQ(settings::get("Password"), "kept");
}
