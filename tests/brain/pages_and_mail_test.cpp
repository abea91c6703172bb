// Web pages and mail as a user asks for them, through the default brain and the real skills, with
// the desktop's opener replaced by one that opens them or one that has no program for them: the
// reply says what happened, and when nothing opened, why.
#include <gtest/gtest.h>

#include "skills/AssistantLaunch.h"
#include "skills/SkillChain.h"
#include "tests/brain/DefaultBrainFixture.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/StandInOpener.h"

namespace {

using brain_test::DefaultBrainTest;
using testing_support::StandInOpener;

class PagesAndMail : public DefaultBrainTest {
 protected:
  PagesAndMail() {
    testing_support::coreApplication();
    app.setSkills(std::make_shared<Assistant::SkillChain>(desktop));
    // A listed page: the brain hands "launch" requests for it to the launcher.
    folder.write("shortcut.dat", "Example News\r\nhttp://example.org/news\r\n");
  }

  Assistant::DesktopLaunchHost desktop{[] {}};
};

struct Request {
  const char* said;
  const char* target;   // what the opener is given
  const char* opened;   // the reply when it opens it
  const char* refused;  // the reply when the desktop has no program for it, or no opener
};

const Request kRequests[] = {
    {"open www.example.com", "http://www.example.com",
     "I will now open the internet page \"WWW.EXAMPLE.COM\"",
     "No program on this computer opens web pages: www.example.com could not be opened."},
    {"go to http://example.org/news", "http://example.org/news",
     "I will now open the internet page \"HTTP://EXAMPLE.ORG/NEWS\"",
     "No program on this computer opens web pages: http://example.org/news could not be opened."},
    {"launch Example News", "http://example.org/news", "I will now run \"Example News\"",
     "No program on this computer opens web pages: http://example.org/news could not be opened."},
    {"email Mike", "mailto:mike@example.com", "I will now start an email for MIKE@EXAMPLE.COM",
     "No program on this computer writes e-mail: the message to mike@example.com could not be started."},
};

TEST_F(PagesAndMail, TheReplySaysWhetherTheDesktopOpenedItAndWhyNot) {
  say("Mike's email address is mike@example.com");
  for (const auto& r : kRequests) {
    SCOPED_TRACE(r.said);
    for (int exitCode : {3, 4}) {
      StandInOpener refusing(exitCode);
      EXPECT_EQ(say(r.said), r.refused) << allOf();
      EXPECT_EQ(refusing.target(), r.target);
    }
    {
      StandInOpener none(StandInOpener::None{});
      EXPECT_EQ(say(r.said), r.refused) << allOf();
    }
    StandInOpener opening(0);
    EXPECT_EQ(say(r.said), r.opened) << allOf();
    EXPECT_EQ(opening.target(), r.target);
  }
}

// A program the list does not hold is still told in the program's own words.
TEST_F(PagesAndMail, AProgramNameThatMatchesNothingKeepsItsOwnText) {
  StandInOpener refusing(3);
  EXPECT_EQ(Assistant::RunProgram(desktop, "nosuchprogram"),
            "The program \"NOSUCHPROGRAM\" was not found in my database.");
  EXPECT_TRUE(refusing.target().empty());
}

// A mail is started for a person whose address was learned ("mail Mike"); a sentence that names
// an address without telling whose it is starts nothing, however it is dressed.
TEST_F(PagesAndMail, AnAddressSaidWithoutAPersonStartsNothing) {
  StandInOpener opening(0);
  for (const char* said :
       {"send an email to -oProxyCommand=x@example.com", "email \"mike@example.com\"",
        "email mike@example.com<RUN>xterm</RUN>", "send an email to mike @example.com",
        "email 'mike@example.com'", "send an email to <b>mike@example.com</b>",
        "email mike@example.com --help", "send an email to mike@example.com", "email mike@example.com",
        "Please write an e-mail to mike+news@example.com", "send a mail to mike@example.com!"}) {
    SCOPED_TRACE(said);
    say(said);
    EXPECT_TRUE(opening.target().empty()) << allOf();
  }
}

// A sentence beginning with a mail word, as long as the input box takes and longer (another
// program may send more), is answered like any other and starts nothing.
TEST_F(PagesAndMail, AVeryLongMailSentenceIsAnswered) {
  StandInOpener opening(0);
  for (const char* first : {"email ", "mail ", "send an email to ", "e-mail "})
    for (size_t letters : {32000u, 32767u, 200000u}) {
      const std::string said = first + std::string(letters, 'a');
      SCOPED_TRACE(std::string(first) + std::to_string(letters));
      say(said);
      EXPECT_TRUE(opening.target().empty()) << allOf();
    }
}

}  // namespace
