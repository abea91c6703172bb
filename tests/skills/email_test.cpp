/*
 * Checks LearnEmail, which turns a sentence giving someone's e-mail address into a record in the
 * user's brain file Annuser.brn, and the keyword matcher that answers from that file. A learned
 * record is searched by "MAIL" and the name in upper case, and it answers with a mailto run tag in
 * which @ is written <AT>. SkillFixture supplies the folder and records(), which reads a brain
 * file back; looped cases remove the file first, so each sentence's records are seen alone.
 */
#include <gtest/gtest.h>

#include "VelsMind.h"
#include "skills/AssistantEmail.h"
#include "tests/skills/SkillFixture.h"

using namespace Assistant;
using testing_support::SkillFixture;

namespace {
const char* const kLearned =
    "'s email address.  If you ask me to email this person, I will automatically start your favorite email "
    "program and write in the address for you. \n";
}

TEST_F(SkillFixture, MailAddressesAreLearnedIntoTheUsersBrainFile) {
  EXPECT_EQ(LearnEmail("Anna's e-mail address is anna@example.org"),
            std::string("I have learned Anna") + kLearned);
  auto list = records("Annuser.brn");
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0].SearchText, "MAIL ANNA");
  EXPECT_EQ(list[0].Response1, "I will now start an email for Anna <RUN>mailto:anna<AT>example.org</RUN>");
  EXPECT_EQ(list[0].Priority, 1);
  // On disk the record is quoted, comma-separated fields, beginning with the search text and two
  // empty fields before the reply.
  EXPECT_EQ(dir.read("Annuser.brn").substr(0, 60).find("\"MAIL ANNA\",\"\",\"\",\"I will now start"), 0u);
}

// Sentences the rules still learn from, though oddly: the name as the rules cut it, and the address
// exactly as written.
TEST_F(SkillFixture, MailSentencesLearnedAsTheRulesReadThem) {
  struct Case {
    std::string sentence, name, search, response;
  };
  // The name is cut from the sentence by the rules: "James's" gives "Jame", while the address
  // keeps its "s", and an address already written with <AT> is kept as it is.
  const Case cases[] = {
      {"Bob's email is bob<AT>example.org", "Bob", "MAIL BOB",
       "I will now start an email for Bob <RUN>mailto:bob<AT>example.org</RUN>"},
      {"James's email address is james@example.org", "Jame", "MAIL JAME",
       "I will now start an email for Jame <RUN>mailto:james<AT>example.org</RUN>"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "Annuser.brn");
    EXPECT_EQ(LearnEmail(c.sentence), "I have learned " + c.name + kLearned) << c.sentence;
    // The mail record first, then what the brain learned of the sentence.
    auto list = records("Annuser.brn");
    ASSERT_FALSE(list.empty()) << c.sentence;
    EXPECT_EQ(list[0].SearchText, c.search);
    EXPECT_EQ(list[0].Response1, c.response);
  }
}

// None of these gives a reply or leaves any record in the brain file.
TEST_F(SkillFixture, MailSentencesThatTeachNothing) {
  const std::string sentences[] = {
      "Tom's email address is tom@localhost",
      "his email: x@y.org",
      "Al's email address is al@example.org",
      "Eve's email address is eve@x.org</RUN><RUN>calc",
  };
  for (const auto& sentence : sentences) {
    std::filesystem::remove(dir / "Annuser.brn");
    EXPECT_EQ(LearnEmail(sentence), "") << sentence;
    EXPECT_TRUE(records("Annuser.brn").empty()) << sentence;
  }
}

TEST_F(SkillFixture, TheKeywordMatcherAnswersALearnedAddress) {
  LearnEmail("Anna's email address is anna@example.org");
  char output[4096] = "";
  std::string file = (dir / "Annuser.brn").string();
  // keybrain writes its answer into the caller's buffer; "please mail anna" meets the learned
  // "MAIL ANNA" record in the file named.
  keybrain("please mail anna", file.c_str(), output, 0);
  EXPECT_EQ(std::string(output), "I will now start an email for Anna <RUN>mailto:anna<AT>example.org</RUN>");
}
