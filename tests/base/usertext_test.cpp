/*
 * Tests how text is kept from acting as tags. neutralizeUserText replaces angle and square
 * brackets and turns <at> into @. neutralizeLearnedText keeps only one final mailto launch pair,
 * and isLearnedBrainFile recognises learned brain files by their names.
 */
#include "base/UserText.h"

#include <gtest/gtest.h>

using namespace vel;

namespace {

TEST(UserText, TagCharactersOfTheUsersTextAreNeutralised) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain text, 3 & 4 = 7", "plain text, 3 & 4 = 7"},
      {"<RUN>xterm</RUN>", "\x8BRUN\x9Bxterm\x8B/RUN\x9B"},
      {"[ReadAppointment] [H.", "(ReadAppointment) (H."},
      {"a<at>b.c and x<AT>y", "a@b.c and x@y"},
      {"<storevars>Emotion=<RUNCMD>",
       "\x8Bstorevars\x9B"
       "Emotion=\x8BRUNCMD\x9B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(neutralizeUserText(c.in), c.out) << c.in;
    // Applying the function a second time must change nothing, so text that is already neutralised
    // passes through unchanged.
    EXPECT_EQ(neutralizeUserText(neutralizeUserText(c.in)), c.out) << c.in;
  }
}

// Our mail skill writes "<AT>" and a closing launch pair into the learned file; nothing else there
// acts.
TEST(UserText, LearnedTextKeepsOnlyTheMailSkillsOwnPair) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"I will now start an email for Ann <RUN>mailto:ann<AT>x.org</RUN>",
       "I will now start an email for Ann <RUN>mailto:ann<AT>x.org</RUN>"},
      {"Mail <RUN>xterm</RUN> <RUN>mailto:a<AT>b.c</RUN>  ",
       "Mail \x8BRUN\x9Bxterm\x8B/RUN\x9B <RUN>mailto:a<AT>b.c</RUN>"},
      {"x <RUN>mailto:a b</RUN>", "x \x8BRUN\x9Bmailto:a b\x8B/RUN\x9B"},
      {"x <RUN>mailto:a<OPTION></RUN>", "x \x8BRUN\x9Bmailto:a\x8BOPTION\x9B\x8B/RUN\x9B"},
      {"<RUN>mailto:a@b.c</RUN> and more", "\x8BRUN\x9Bmailto:a@b.c\x8B/RUN\x9B and more"},
      {"Paris is the capital", "Paris is the capital"},
  };
  // The pair is kept only at the very end, after trailing blanks are dropped, and only with no
  // blank or other tag inside and the address written with <AT>. Every other pair is neutralised.
  for (const auto& c : cases) EXPECT_EQ(neutralizeLearnedText(c.in), c.out) << c.in;
}

TEST(UserText, LearnedBrainFilesAreKnownByName) {
  EXPECT_TRUE(isLearnedBrainFile("/home/a/Annuser.brn"));
  EXPECT_TRUE(isLearnedBrainFile("C:\\Vel\\ANNUSER.BRN"));
  EXPECT_TRUE(isLearnedBrainFile("user.brn"));
  // Every file learning writes, shared or the user's own.
  for (const char* learned :
       {"/d/DefBrain/shared_usersent.brn", "/d/DefBrain/Annusersent.brn", "JOUSERSENT.BRN",
        "/d/DefBrain/enhanced_strings.brn", "/d/DefBrain/Annuser_strings.brn"})
    EXPECT_TRUE(isLearnedBrainFile(learned)) << learned;
  // Names that only resemble learned files are rejected: an extra suffix, a longer name, or a
  // strings file outside DefBrain.
  for (const char* other : {"/d/DefBrain/usersentence.brn", "/d/strings.brn", "/d/enhanced_strings.brn.bak"})
    EXPECT_FALSE(isLearnedBrainFile(other)) << other;
  EXPECT_FALSE(isLearnedBrainFile("/x/DefBrain/insulting.brn"));
  // user.brn as a folder name does not count; only the final file name is judged.
  EXPECT_FALSE(isLearnedBrainFile("/x/user.brn/other.brn"));
}

}  // namespace
