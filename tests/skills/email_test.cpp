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
  EXPECT_EQ(LearnEmail("Anna's e-mail address is anna@example.org"), std::string("I have learned Anna") + kLearned);
  auto list = records("Annuser.brn");
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0].SearchText, "MAIL ANNA");
  EXPECT_EQ(list[0].Response1, "I will now start an email for Anna <RUN>mailto:anna<AT>example.org</RUN>");
  EXPECT_EQ(list[0].Priority, 1);
  EXPECT_EQ(dir.read("Annuser.brn").substr(0, 60).find("\"MAIL ANNA\",\"\",\"\",\"I will now start"), 0u);
}

TEST_F(SkillFixture, MailSentencesThatTeachNothing) {
  struct Case {
    std::string sentence, name;
  };
  const Case cases[] = {
      {"Bob's email is bob<AT>example.org", "Bob"},
      {"James's email address is james@example.org", "Jame"},
      {"Tom's email address is tom@localhost", ""},
      {"his email: x@y.org", ""},
      {"Al's email address is al@example.org", ""},
      {"Eve's email address is eve@x.org</RUN><RUN>calc", ""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "Annuser.brn");
    std::string reply = LearnEmail(c.sentence);
    if (c.name.empty()) {
      EXPECT_EQ(reply, "") << c.sentence;
      EXPECT_TRUE(records("Annuser.brn").empty()) << c.sentence;
    } else {
      EXPECT_EQ(reply, "I have learned " + c.name + kLearned) << c.sentence;
    }
  }
}

TEST_F(SkillFixture, TheKeywordMatcherAnswersALearnedAddress) {
  LearnEmail("Anna's email address is anna@example.org");
  char output[4096] = "";
  std::string file = (dir / "Annuser.brn").string();
  keybrain("please mail anna", file.c_str(), output, 0);
  EXPECT_EQ(std::string(output), "I will now start an email for Anna <RUN>mailto:anna<AT>example.org</RUN>");
}
