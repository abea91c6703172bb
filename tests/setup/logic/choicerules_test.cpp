// The rules behind the shared choice controls: preview fitting, grid names, voice items, modem port.
#include <gtest/gtest.h>

#include "setup/logic/ChoiceRules.h"

namespace {

TEST(ChoiceRulesTest, SkinPreviewShrinksToTheBoxKeepingItsAspect) {
  struct Case {
    double w, h, fittedW, fittedH;
  };
  // The preview box is 4215 by 2415 twips: 8430 x 2000 is scaled by 4215 / 8430 = 0.5 to 4215 x
  // 1000, a 5000 square takes the tighter 2415 / 5000 on both sides, and 1000 x 800 already fits
  // and is not enlarged.
  const Case cases[] = {{8430, 2000, 4215, 1000},
                        {3000, 4830, 1500, 2415},
                        {5000, 5000, 2415, 2415},
                        {1000, 800, 1000, 800},
                        {4215, 2415, 4215, 2415}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const setup::TwipsSize fitted = setup::fitSkinPreview({c.w, c.h});
    EXPECT_DOUBLE_EQ(fitted.width, c.fittedW);
    EXPECT_DOUBLE_EQ(fitted.height, c.fittedH);
  }
}

TEST(ChoiceRulesTest, BuiltInSkinPictureMarks) {
  // USEDEFAULT matches in any case and with surrounding spaces, but DEFAULT only in capitals.
  EXPECT_TRUE(setup::isBuiltInSkinPicture("USEDEFAULT"));
  EXPECT_TRUE(setup::isBuiltInSkinPicture("  usedefault "));
  EXPECT_TRUE(setup::isBuiltInSkinPicture("DEFAULT"));
  EXPECT_FALSE(setup::isBuiltInSkinPicture("default"));
  EXPECT_FALSE(setup::isBuiltInSkinPicture("night.png"));
}

TEST(ChoiceRulesTest, GridNamesLoseTheCharacterKindExactly) {
  // Only the two character-kind endings, matched with exact case, are cut; any other text is kept
  // whole.
  EXPECT_EQ(setup::characterGridName("Merlin MSAgent Character"), "Merlin");
  EXPECT_EQ(setup::characterGridName("Rex Kindraw Character"), "Rex");
  EXPECT_EQ(setup::characterGridName("Merlin msagent character"), "Merlin msagent character");
  EXPECT_EQ(setup::characterGridName("Vel"), "Vel");
}

TEST(ChoiceRulesTest, VoiceListItems) {
  // The marker depends on the engine name and the two numbers: the first engine is marked NO 3D in
  // both cases shown, while the others here get NO 2D or nothing.
  EXPECT_EQ(setup::voiceListItem("ViaVoice Outloud 4.0", "Eddie", 4, 64), "Eddie (NO 3D Lip Sync)");
  EXPECT_EQ(setup::voiceListItem("ViaVoice Outloud 5.0", "Eddie", 1, 0), "Eddie (NO 3D Lip Sync)");
  EXPECT_EQ(setup::voiceListItem("Speech 4", "Mary", 4, 64 + 128 + 65536), "Mary");
  EXPECT_EQ(setup::voiceListItem("Speech 4", "Mary", 4, 63), "Mary (NO 2D Lip Sync)");
  EXPECT_EQ(setup::voiceListItem("eSpeak NG", "English", 16, 64), "English (NO 2D Lip Sync)");
  // voiceEngineName strips either marker in any letter case, along with the spaces around it,
  // giving back the plain voice name.
  EXPECT_EQ(setup::voiceEngineName("English (no 2d lip sync)"), "English");
  EXPECT_EQ(setup::voiceEngineName("Eddie (NO 3D Lip Sync) "), "Eddie");
  EXPECT_EQ(setup::voiceEngineName("Mary"), "Mary");
}

TEST(ChoiceRulesTest, VoiceOfTheDesktopLanguage) {
  const std::vector<std::string> voices = {"de", "en-gb", "en-GB-x-rp", "en-us", "pt-br", ""};
  struct Case {
    const char* locale;
    int voice;
  };
  // en_GB takes en-gb before en-GB-x-rp because the first match wins; en_IE, with no voice of its
  // own, falls to the first English voice; C, POSIX and an empty locale act as en_US; de_CH and
  // pt_PT settle for their language; fr_FR finds nothing and gives -1.
  const Case cases[] = {{"en_GB", 1}, {"en_US", 3}, {"en_IE", 1}, {"C", 3},     {"POSIX", 3},
                        {"", 3},      {"de_CH", 0}, {"pt_PT", 4}, {"fr_FR", -1}};
  for (const Case& c : cases) EXPECT_EQ(setup::voiceForLocale(voices, c.locale), c.voice) << c.locale;
  EXPECT_EQ(setup::voiceForLocale({}, "en_US"), -1);
}

TEST(ChoiceRulesTest, ModemPortBox) {
  struct Case {
    const char* text;
    const char* kept;
    int port;
  };
  // Among these cases ports 1 to 8 are accepted and a refused text is replaced by 0; an accepted
  // text is kept as typed and its number is the leading whole part, so 2.5 gives 2 and 3b gives 3,
  // while 8.5 and 0.5 are refused.
  const Case cases[] = {{"", "0", 0},    {"abc", "0", 0},   {"0", "0", 0},     {"9", "0", 0},
                        {"8.5", "0", 0}, {"-1", "0", 0},    {"0.5", "0", 0},   {"1", "1", 1},
                        {"8", "8", 8},   {"  3", "  3", 3}, {"2.5", "2.5", 2}, {"3b", "3b", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(setup::checkedModemPort(c.text), c.kept);
    EXPECT_EQ(setup::modemPortNumber(c.text), c.port);
  }
}

}  // namespace
