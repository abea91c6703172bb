/*
 * Tests the passes that turn reply tags into text or actions. SentenceTagPass works on one
 * sentence's answer: learn note, @ sign, insult and compliment ladders, launcher pair, language
 * filter and blank cleanup. FinalPass handles what needs the next input or the desktop: follow-up
 * pairs, topics, phone numbers, windows, placeholders, contractions and name swaps. ReplyTagsTest
 * loads a brain script with MakeInsult and MakeCompliment, so the ladders can reach the script's
 * own answers, and draws() queues the random numbers some choices use. A last randomized test
 * checks that SentenceTagPasses, run after each appended answer, gives what one pass over the
 * whole text gives.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/Text.h"
#include "core/Insults.h"
#include "core/ReplyTags.h"
#include "tests/core/PipelineFixture.h"

using namespace BrivoVel;
using testing_support::PipelineTest;

namespace {

// MakeInsult answers differently for its flag, so the tests can tell <MAKEINSULT> from
// <MAKEINSULT2> once the ladder hands over to the script.
class ReplyTagsTest : public PipelineTest {
 protected:
  ReplyTagsTest() {
    brainScript(
        "Function MakeInsult(second)\r\n"
        "  If second Then MakeInsult = \"You again.\" Else MakeInsult = \"You are a toaster.\"\r\n"
        "End Function\r\n"
        "Function MakeCompliment()\r\n  MakeCompliment = \"You are kind.\"\r\nEnd Function\r\n");
  }
};

}  // namespace

TEST_F(ReplyTagsTest, SentencePassResolvesItsTags) {
  struct Case {
    std::string reply, expected;
  };
  // Runs of blanks become one blank, and leading line ends and trailing blanks go. <RUN> and
  // </RUN> become <RUNIT> and </RUNIT>. For a closing tag before the opening one, that renaming is
  // all that happens.
  const Case cases[] = {
      {"I see. <L>", "I see. (I learned something new)"},
      {"mail me<at>example.org", "mail me@example.org"},
      {"\n\r\nHello   there  ", "Hello there"},
      {"Stay </RUN> here <RUN>calc",
       "Stay </RUNIT> here <RUNIT>calc"},  // closing before opening stays as text
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SentenceTagPass(c.reply), c.expected) << c.reply;
}

TEST_F(ReplyTagsTest, InsultLadderTakesOneStepPerPass) {
  struct Step {
    std::string reply, expected;
    int insultsAfter;
  };
  // The Insults count moves one step per pass, however many tags the reply holds. So both tags in
  // the second reply get the same line. From a count of 3 the script answers, MakeInsult(false)
  // for <MAKEINSULT> and MakeInsult(true) for <MAKEINSULT2>, and the count stops rising.
  const Step steps[] = {
      {"How rude. <MAKEINSULT>", "How rude. I find this very insulting.", 1},
      {"<makeinsult> <MAKEINSULT2>", "Please do not be so rude. Please do not be so rude.", 2},
      {"<MAKEINSULT>", "You are starting to annoy me.", 3},
      {"<MAKEINSULT>", "You are a toaster.", 3},
      {"<MAKEINSULT2>", "You again.", 3},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(SentenceTagPass(s.reply), s.expected);
    EXPECT_EQ(application.conversation.Insults, s.insultsAfter);
  }
  // A negative count leaves the tag as it is.
  application.conversation.Insults = -1;
  EXPECT_EQ(SentenceTagPass("<MAKEINSULT>"), "<MAKEINSULT>");
}

TEST_F(ReplyTagsTest, ComplimentsAreThankedTwiceThenAnsweredByTheScript) {
  // Compliment counts like Insults: the first two tags are thanked, and the third calls
  // MakeCompliment, leaving the count at 3.
  EXPECT_EQ(SentenceTagPass("<MAKECOMPLIMENT>"), "Thank you!");
  EXPECT_EQ(SentenceTagPass("<makecompliment>"), "Thank you!");
  EXPECT_EQ(SentenceTagPass("<MAKECOMPLIMENT>"), "You are kind.");
  EXPECT_EQ(application.conversation.Compliment, 3);
}

TEST_F(ReplyTagsTest, LaunchPairAsksTheLauncher) {
  struct Case {
    std::string launcherAnswer, expected;
  };
  const Case cases[] = {
      {"I will now run the calculator.", "I will now run the calculator."},
      {"Opening http://example.org", "Sure."},
      {"ok", "Sure."},
      {"Hi!", "Sure."},  // shorter than four characters: the launcher had nothing to say
      {"Done", "Done"},  // four characters are an answer
  };
  for (const auto& c : cases) {
    skills->answers["RunProgram"] = c.launcherAnswer;
    EXPECT_EQ(SentenceTagPass("Sure. <RUN> calculator </RUN> enjoy"), c.expected);
  }
  EXPECT_EQ(skills->calls.back().second, "calculator");
}

TEST_F(ReplyTagsTest, FilterReplacesRudeRepliesOnly) {
  application.options.VulgarFilter = true;
  struct Case {
    std::string text;
    bool complaint;
  };
  // With VulgarFilter on, words match only whole and in any case: "class", "assistant" and
  // "shellfish" pass, while "ass", "hell" and "HELL" are caught. A caught text is replaced
  // entirely.
  const Case cases[] = {
      {"That is a nice class", false},
      {"Go to hell", true},
      {"Sexual", true},
      {"assistant", false},
      {"you ass", true},
      {"Hello there", false},
      {"What the HELL", true},
      {"shellfish", false},
      {"Your Mom says hi", true},
  };
  for (const auto& c : cases) {
    draws({0.3f});
    std::string filtered = LanguageFilter(c.text);
    EXPECT_EQ(filtered != c.text, c.complaint) << c.text;
    if (c.complaint) {
      EXPECT_EQ(filtered, "I feel insulted. Please use nice language. ");
    }
  }
  draws({0.99f});
  EXPECT_EQ(SentenceTagPass("Damn it"), "I find your language offensive. Please stop.");
}

TEST_F(ReplyTagsTest, FollowUpPairsServeTheNextInput) {
  struct Turn {
    std::string reply, input;
    std::vector<float> draws;
    std::string expected;
  };
  const std::string offer = "Sure. <YES>Great, let us go.</YES><NO>Maybe later then.</NO>";
  // "cats" picks neither answer. A first draw of 0.1 nags, and the second draw picks the nag line.
  // After one nag the pair stays, so "sure" still answers. A first draw of 0.5 drops the pair
  // without nagging. A <TOPIC> text replaces the reply to the next input. A pair holding only a
  // YES text waits through an input that picks neither answer, with no nag.
  const Turn turns[] = {
      {offer, "hello", {}, "Sure."},
      {"Whatever the brain said.", "yes please", {}, "Great, let us go."},
      {offer, "hi", {}, "Sure."},
      {"Brain.", "I do not know", {}, "Maybe later then."},
      {offer, "hi", {}, "Sure."},
      {"Brain.", "no", {}, "Maybe later then."},
      {offer, "hi", {}, "Sure."},
      {"Brain.", "yesterday it rained", {}, "Great, let us go."},
      {offer, "hi", {}, "Sure."},
      {"Brain.", "cats", {0.1f, 0.5f}, "Why didn't you answer my question?"},
      {"Brain.", "sure", {}, "Great, let us go."},  // answered after all
      {offer, "hi", {}, "Sure."},
      {"Brain.", "cats", {0.1f, 0.7f}, "Please answer my question."},
      // Never asked again twice in a row: the next sentence that leaves it drops the pair.
      {"Brain.", "dogs", {0.1f, 0.1f}, "Brain."},
      {"Brain.", "yes", {}, "Brain."},
      {offer, "hi", {}, "Sure."},
      {"Brain.", "birds", {0.5f}, "Brain."},
      {"Brain.", "yes", {}, "Brain."},  // the pair was dropped
      {"Ok. <TOPIC>Back to cats.</TOPIC>", "hm", {}, "Ok."},
      {"Anything.", "whatever", {}, "Back to cats."},
      {"Fine <YES>Yay</YES>", "x", {}, "Fine"},
      {"Brain.", "nothing", {0.0f}, "Brain."},  // a single answer waits, no nag
      {"Brain.", "sure", {}, "Yay"},
  };
  for (const auto& t : turns) {
    draws(t.draws);
    EXPECT_EQ(FinalPass(t.reply, t.input, true), t.expected) << t.reply << " / " << t.input;
  }
}

TEST_F(ReplyTagsTest, PhonePairDialsFrom911Up) {
  struct Case {
    std::string reply, expected, dialed;
  };
  // "555" and "555-1234" are not dialled, while "8005551234" and the trimmed "911" are. The pair
  // and the blank before it are removed either way. A dialled number sets NumberToDial, opens one
  // window, and leaves the reply in DialReply.
  const Case cases[] = {
      {"Calling <PHONE>555</PHONE> now.", "Calling now.", ""},
      {"Calling <dial>8005551234</dial> now.", "Calling now.", "8005551234"},
      {"Calling <phone>555-1234</phone> now.", "Calling now.", ""},
      {"Help <Phone> 911 </Phone>", "Help", "911"},
  };
  for (const auto& c : cases) {
    application.shared.NumberToDial.clear();
    ui->windows.clear();
    EXPECT_EQ(FinalPass(c.reply, "call", true), c.expected);
    EXPECT_EQ(application.shared.NumberToDial, c.dialed);
    EXPECT_EQ(ui->windows.size(), c.dialed.empty() ? 0u : 1u);
    if (!c.dialed.empty()) {
      EXPECT_EQ(vel::trim(application.shared.DialReply), c.expected);
    }
  }
}

TEST_F(ReplyTagsTest, FinalPassOpensWindowsAndFillsPlaceholders) {
  // The clock is fixed so <TIME> and <DATE> give known text. tm_year counts from 1900, which is
  // the year the <DATE> check looks for. 15:05 shows in 12-hour form as 03:05 PM.
  application.localNow = [] {
    std::tm t{};
    t.tm_year = 103, t.tm_mon = 11, t.tm_mday = 25, t.tm_hour = 15, t.tm_min = 5;
    return t;
  };
  struct Case {
    std::string reply, expected;
    std::vector<std::string> windows;
  };
  // Window tags open their form and vanish, and [ReadAppointment] is replaced by a fixed sentence.
  // <QUOTE>, &quot; and '' each become a double quote, and <BR> a line end. Contractions are
  // expanded, a lone i is capitalised, and "MR" becomes "Mr.". A TOPIC pair in reverse order stays
  // as text.
  const Case cases[] = {
      {"[ReadAppointment]", "Here is your calendar.", {"frmVelCal"}},
      {"Look <SHOWCALENDAR>here", "Look here", {"frmVelCal"}},
      {"<EDITPHONE>Edit away.", "Edit away.", {"frmEditPhone"}},
      {"Options <OPTION>", "Options", {"frmOptions1"}},
      {"Hi <NAME>, I am <VELNAME>.", "Hi Ann, I am Vel.", {}},
      {"It is <TIME>.", "It is 03:05 PM.", {}},
      {"Say <QUOTE>hi&quot; and ''bye''", "Say \"hi\" and \"bye\"", {}},
      {"one<BR>two", "One\ntwo", {}},
      {"yes i can, i'm sure you're right", "Yes I can, I am sure you are right", {}},
      {"ask MR smith", "Ask Mr. smith", {}},
      {"</TOPIC>kept<TOPIC> <NAME>", "</TOPIC>kept<TOPIC> Ann", {}},
  };
  for (const auto& c : cases) {
    ui->windows.clear();
    EXPECT_EQ(FinalPass(c.reply, "x", true), c.expected) << c.reply;
    EXPECT_EQ(ui->windows, c.windows) << c.reply;
  }
  EXPECT_NE(FinalPass("<DATE>", "x", true).find("2003"), std::string::npos);
}

TEST_F(ReplyTagsTest, StockNamesBecomeTheUsersName) {
  struct Case {
    std::string reply, expected;
  };
  const Case cases[] = {
      {"Hello Vel, how are you?", "Hello Ann, how are you?"},
      {"My name is Vel", "My name is Vel"},
      {"Thanks Vel.", "Thanks Ann."},
      {"Brivo Vel Assistant rocks", "Ann  rocks"},
      {"I am Vel", "I am Vel"},
  };
  for (const auto& c : cases) EXPECT_EQ(FinalPass(c.reply, "x", true), c.expected) << c.reply;
}

TEST(CapSent, TrimsAndCapitalises) {
  EXPECT_EQ(CapSent("  hello"), "Hello");
  EXPECT_EQ(CapSent(""), "");
  // Text of only blanks trims to empty.
  EXPECT_EQ(CapSent("   "), "");
}

// The passes of one call skip the text an earlier pass left, yet give what a pass over the whole
// reply gives, for appended answers with and without tags, blanks, line ends and rude words.
TEST_F(ReplyTagsTest, PassesOfACallGiveWhatWholePassesGive) {
  const char* const pieces[] = {"Fine.\n",
                                "  spaced   out  \n",
                                " <L>\n",
                                "",
                                "\n\n",
                                "x",
                                " ",
                                "<R",
                                "UN>",
                                "calc</RUN>",
                                "mail me<AT>x.org\n",
                                "you are stupid\n",
                                "ass ",
                                "[H.ok\n",
                                "<MAKECOMPLIMENT>"};
  // Seed 7 makes every round repeat. Resetting Compliment and queueing the same draw before each
  // pass keeps the compliment ladder and the random choices equal on both sides.
  std::mt19937 random(7);
  for (bool filter : {false, true}) {
    application.options.VulgarFilter = filter;
    for (int round = 0; round < 300; ++round) {
      SentenceTagPasses passes;
      std::string incremental, whole;
      for (int sentence = 0; sentence < 6; ++sentence) {
        std::string piece = pieces[random() % std::size(pieces)];
        application.conversation.Compliment = 0;
        draws({0.5f});
        incremental += piece;
        // passes.run rewrites the growing text in place, while whole is one SentenceTagPass over
        // everything so far. Pieces such as "<R" and "UN>" split a tag across two appends.
        passes.run(incremental);
        application.conversation.Compliment = 0;
        draws({0.5f});
        whole = SentenceTagPass(whole + piece);
        ASSERT_EQ(incremental, whole) << "round " << round << " sentence " << sentence;
      }
    }
  }
}
