/*
 * Tests the phone skill through its three entry points. LearnPhone turns a sentence that gives a
 * number into keyword records in userphone.dat. CallPerson reads those records to answer call
 * requests and number questions. VelDialer dials digits, or names looked up in PhoneBook.Dat. Each
 * test first writes the files it needs into the fixture's directory, then checks the reply text
 * and what was written or dialed; the values handed to draws select among the reply wordings the
 * expected texts show.
 */
#include <gtest/gtest.h>

#include "skills/AssistantPhone.h"
#include "tests/skills/SkillFixture.h"

using namespace Assistant;
using core::KeywordRecord;
using testing_support::SkillFixture;

namespace {

class PhoneTest : public SkillFixture {
 protected:
  // Overwrites userphone.dat with exactly these records, so a case never sees records left by an
  // earlier one.
  void phoneFile(const std::vector<KeywordRecord>& list) {
    KeywordRecord::writeFile(dir / "userphone.dat", list);
  }
  // Builds one record with an upper-case name in SearchText, the kind in AdditionalText (empty for
  // an untyped entry) and the stored number in Response2; Priority keeps its default.
  static KeywordRecord person(const std::string& name, const std::string& kind, const std::string& number) {
    KeywordRecord r;
    r.SearchText = name;
    r.AdditionalText = kind;
    r.Response1 = " WHAT " + name + " SAID ";
    r.Response2 = number;
    return r;
  }
};

}  // namespace

// A typed sentence yields two records, typed first with priority 1 and then untyped with priority
// 2. The name is upper-cased without its 's, and the number loses its hyphen: 555-1234 becomes
// 5551234.
TEST_F(PhoneTest, LearnedNumbersBecomeTypedAndUntypedRecords) {
  EXPECT_EQ(LearnPhone("Anna's home phone number is 555-1234", ""),
            "I wrote down that number in your phone book.\n");
  auto list = records("userphone.dat");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].SearchText, "ANNA");
  EXPECT_EQ(list[0].AdditionalText, "home");
  EXPECT_EQ(list[0].Response1, " ANNA'S HOME PHONE NUMBER IS 5551234 ");
  EXPECT_EQ(list[0].Response2, "5551234");
  EXPECT_EQ(list[0].Priority, 1);
  EXPECT_EQ(list[1].AdditionalText, "");
  EXPECT_EQ(list[1].Priority, 2);
  // A typed sentence passes the existence test again; an untyped one for a known name does not.
  LearnPhone("Anna's home phone number is 555-1234", "");
  EXPECT_EQ(records("userphone.dat").size(), 4u);
  // An untyped sentence for a name already in the file is refused with a request for a kind, and
  // nothing is written.
  EXPECT_EQ(LearnPhone("Anna's phone number is 555-9999", ""),
            "This person already exists, please name another identifying field for this person such as home, "
            "office, or mobile.");
  EXPECT_EQ(records("userphone.dat").size(), 4u);
}

TEST_F(PhoneTest, NamesAndNumbersOfLearnedSentences) {
  struct Case {
    std::string sentence, name, number;
  };
  // Spelled digits are read as digits, and (555) 222-3333 loses its brackets, space and hyphen. A
  // name without an apostrophe loses a trailing s (James becomes JAME), while James's stays JAMES.
  // The sentences with 1000, with Isaac's and about the weather write nothing.
  const Case cases[] = {
      {"My number is five five five one two one two", "MY", "5551212"},
      {"my number is 1000", "", ""},
      {"James phone number is 5551234", "JAME", "5551234"},
      {"James's phone number is 5551234", "JAMES", "5551234"},
      {"Isaac's phone number is 5551234", "", ""},
      {"Bob's office telephone is (555) 222-3333", "BOB", "5552223333"},
      {"The weather is nice today", "", ""},
  };
  for (const auto& c : cases) {
    // Removing the file first makes list.back() the record written by this sentence alone.
    std::filesystem::remove(dir / "userphone.dat");
    std::string reply = LearnPhone(c.sentence, "");
    auto list = records("userphone.dat");
    // A reply must come exactly when a record is expected.
    EXPECT_EQ(reply.empty(), c.name.empty()) << c.sentence;
    if (c.name.empty()) continue;
    ASSERT_FALSE(list.empty()) << c.sentence;
    EXPECT_EQ(list.back().SearchText, c.name) << c.sentence;
    EXPECT_EQ(list.back().Response2, c.number) << c.sentence;
  }
}

// An untyped sentence writes a single record; the quotes in the name must leave the number field
// intact.
TEST_F(PhoneTest, AQuoteInTheSentenceCannotSpoilTheRecord) {
  LearnPhone("Bob \"the builder\"'s phone number is 5551234", "");
  auto list = records("userphone.dat");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Response2, "5551234");
}

TEST_F(PhoneTest, CallsPickTheRightRecord) {
  struct Case {
    std::vector<KeywordRecord> file;
    std::string sentence;
    std::vector<float> draws;
    std::string reply;
  };
  // Typed and untyped records with one number: the typed one is used, reply at home. Two or three
  // different kinds: the reply lists them and asks for more detail. At the office: the office
  // record is used, number shown as 555-2222. Only untyped: the name and the grouped number. Call
  // A friend and Hello Anna: empty replies. A lone cell record: dialed by the name alone.
  const Case cases[] = {
      {{person("ANNA", "home", "5551111"), person("ANNA", "", "5551111")},
       "Call Anna",
       {0.3f},
       " I\x92m calling Anna at home. <dial>5551111</dial>"},
      {{person("ANNA", "home", "5551111"), person("ANNA", "office", "5552222")},
       "Call Anna",
       {},
       "I have multiple entries for this person, including  home, and office. Please be more specific."},
      {{person("ANNA", "home", "1"), person("ANNA", "office", "2"), person("ANNA", "mobile", "3")},
       "call anna",
       {},
       "I have multiple entries for this person, including  home,  office, and mobile. Please be more specific."},
      {{person("ANNA", "home", "5551111"), person("ANNA", "office", "5552222")},
       "Call Anna at the office",
       {0.0f},
       " I\x92m putting you through to 555-2222. <dial>5552222</dial>"},
      {{person("ANNA", "", "5551111")},
       "Call Anna",
       {0.6f},
       " I\x92m getting Anna at 555-1111. <dial>5551111</dial>"},
      {{person("A", "", "5551111")}, "Call A friend", {}, ""},
      {{person("ANNA", "cell", "5550000")},
       "Call Anna",
       {0.9f},
       " I\x92m connecting you to Anna. <dial>5550000</dial>"},
      {{person("ANNA", "", "5551111")}, "Hello Anna", {}, ""},
  };
  for (const auto& c : cases) {
    // The file is rewritten and the draws queued before each call, so no case depends on an
    // earlier one.
    phoneFile(c.file);
    draws(c.draws);
    EXPECT_EQ(CallPerson(c.sentence, ""), c.reply) << c.sentence;
  }
}

// A question about a number answers with the grouped number, then a YES/NO offer whose YES part
// carries the dial tag with the stored digits.
TEST_F(PhoneTest, QuestionsAnswerWithTheNumberInASentenceAndOfferToDial) {
  phoneFile({person("ANNA", "", "5551111")});
  draws({0.0f});
  std::string reply = CallPerson("What is Anna's phone number?", "");
  EXPECT_EQ(
      reply,
      "Anna's phone number is 555-1111. Would you like me to call this person for you?<YES>I\x92m putting "
      "you through. <dial>5551111</dial></YES><NO>Ok, How can I help you?</NO>");
}

TEST_F(PhoneTest, TheAnswerKeepsTheNameAsWrittenAndShowsTheNumberInGroups) {
  struct Case {
    std::vector<KeywordRecord> file;
    std::string sentence, answer;
  };
  // The name takes the question's spelling (McKay), or a leading capital when the question is all
  // lower or all upper case. Robert's finds ROB and answers with Rob's, and James's finds JAME.
  // The word my answers with Your. Numbers group as 3-4, 3-3-4 or 1-3-3-4 digits. 44207946000 and
  // a stored text containing ext are shown unchanged.
  const Case cases[] = {
      {{person("ROB", "", "5558331019")},
       "What is Rob's phone number?",
       "Rob's phone number is 555-833-1019."},
      {{person("ROB", "", "5558331019")},
       "what is rob's phone number",
       "Rob's phone number is 555-833-1019."},
      {{person("ROB", "", "5558331019")},
       "WHAT IS ROB'S PHONE NUMBER",
       "Rob's phone number is 555-833-1019."},
      {{person("MCKAY", "", "15558331019")},
       "What is McKay's phone number?",
       "McKay's phone number is 1-555-833-1019."},
      {{person("ANNA", "mobile", "5551234"), person("ANNA", "", "5551234")},
       "what's Anna's phone number",
       "Anna's mobile phone number is 555-1234."},
      {{person("JAME", "", "5551234")}, "What is James's phone number?", "James's phone number is 555-1234."},
      {{person("ROB", "", "5558331019")},
       "What is Robert's phone number?",
       "Rob's phone number is 555-833-1019."},
      {{person("MY", "", "5551212")}, "What is my phone number?", "Your phone number is 555-1212."},
      {{person("BOB", "office", "44207946000")},
       "What is Bob's office phone?",
       "Bob's office phone number is 44207946000."},
      {{person("EVE", "", "555-0142 ext 7")},
       "What is Eve's phone number?",
       "Eve's phone number is 555-0142 ext 7."},
  };
  for (const auto& c : cases) {
    phoneFile(c.file);
    draws({0.3f});
    const std::string reply = CallPerson(c.sentence, "");
    // Only the text before the offer is compared; the dial tag must carry Response2 exactly as
    // stored, the ext entry included.
    EXPECT_EQ(reply.substr(0, reply.find(" Would you like")), c.answer) << c.sentence;
    EXPECT_NE(reply.find("<dial>" + c.file.front().Response2 + "</dial>"), std::string::npos) << reply;
  }
}

// With no userphone.dat, a call request gets the not-found message, double space and trailing
// space included.
TEST_F(PhoneTest, CallWithoutAPhoneFileSaysSo) {
  EXPECT_EQ(
      CallPerson("call Anna", ""),
      "I could not find the person you are talking about in your phone book.  Please add this person to your "
      "phone book first. ");
}

TEST_F(PhoneTest, DialerDialsNumbersAndPhoneBookNames) {
  // PhoneBook.Dat holds quoted name and number pairs, separated by commas and ended by CRLF.
  dir.write("PhoneBook.Dat", "\"Mommy\",\"5553333\"\r\n\"411 Info\",\"5554111\"\r\n");
  struct Case {
    std::string sentence, reply, number;
  };
  // Call Mom finds the Mommy entry, and Call 411 finds the 411 Info entry by name instead of
  // dialing 411. Sentences with no number or known name dial nothing and reply with an empty
  // string.
  const Case cases[] = {
      {"Dial 555-1234 please", "I will now dial: 5551234\n", "5551234"},
      {"Call Mom", "I'm now dialing.", "5553333"},
      {"Call 411", "I'm now dialing.", "5554111"},
      {"my phone is broken", "", ""},
      {"call", "", ""},
      {"Call Zed", "", ""},
      {"Please dial extension 2000", "I will now dial: 2000\n", "2000"},
  };
  for (const auto& c : cases) {
    // Shared dial state and the window list are cleared so each case's checks see only its own
    // effects.
    app.shared.NumberToDial.clear();
    ui->windows.clear();
    EXPECT_EQ(VelDialer(c.sentence), c.reply) << c.sentence;
    EXPECT_EQ(app.shared.NumberToDial, c.number) << c.sentence;
    // Exactly one window opens when a number is dialed, and DialReply then holds the same text as
    // the reply.
    EXPECT_EQ(ui->windows.size(), c.number.empty() ? 0u : 1u) << c.sentence;
    if (!c.number.empty()) {
      EXPECT_EQ(app.shared.DialReply, c.reply);
    }
  }
}

TEST_F(PhoneTest, CallWordsCountOnlyAsWholeWordsAndRemindersAreNotCalls) {
  struct Case {
    const char* sentence;
    bool dials;
  };
  // Inflected or embedded forms do not count as call words, nor does call me. A reminder with a
  // day or time is not a call; without one it is.
  const Case cases[] = {
      {"Call Maya", true},
      {"please phone maya", true},
      {"telephone Maya for me", true},
      {"can you reach Maya", true},
      {"connect me to Maya", true},
      {"get me Maya", true},
      {"call Maya, it's urgent", true},
      {"remind me to call Maya", true},  // no date or time: a call now
      {"my sister is called Maya", false},
      {"please call me Maya", false},
      {"What should I call you, Maya?", false},
      {"Can I call you Maya?", false},
      {"Call me Frank from now on", false},
      {"Maya called me yesterday", false},
      {"I recalled what Maya said", false},
      {"Maya phoned this morning", false},
      {"the callers liked Maya", false},
      {"I reconnected with Maya", false},
      {"remind me to call Maya tomorrow at 5:00 pm", false},
      {"Remind me to phone Maya on Friday", false},
      {"remember to call Maya at 6 pm", false},
      {"please remind me to call maya tonight", false},
  };
  // The pass without a file shows that dialing sentences still end in the not-found message, while
  // the others stay silent.
  for (bool withFile : {true, false}) {
    std::filesystem::remove(dir / "userphone.dat");
    if (withFile) phoneFile({person("MAYA", "", "5551111")});
    for (const auto& c : cases) {
      draws({0.0f});
      const std::string reply = CallPerson(c.sentence, "");
      if (!c.dials) {
        EXPECT_EQ(reply, "") << c.sentence;
      } else if (withFile) {
        EXPECT_NE(reply.find("<dial>5551111</dial>"), std::string::npos) << c.sentence << " -> " << reply;
      } else {
        EXPECT_NE(reply.find("could not find the person"), std::string::npos)
            << c.sentence << " -> " << reply;
      }
    }
  }
}

TEST_F(PhoneTest, DialWordsCountOnlyAsWholeWords) {
  // The two entries share the word Maya, so Call Maya must pick the exact name, 5553333.
  dir.write("PhoneBook.Dat", "\"Maya\",\"5553333\"\r\n\"Ed Maya\",\"5554444\"\r\n");
  struct Case {
    const char* sentence;
    const char* number;
  };
  const Case cases[] = {
      {"Call Maya", "5553333"},
      {"dial 555-1234", "5551234"},
      {"phone 555-1234", "5551234"},
      {"Dial: 555-1234", "5551234"},
      {"called Maya", ""},
      {"please call me Maya", ""},
      {"What should I call you, Maya?", ""},
      {"I recalled Maya", ""},
      {"dialog 555 1234", ""},
      {"phoned 555 1234 twice", ""},
      {"remind me to call 555 1234 tomorrow", ""},
      {"remember to dial 555 1234 at 6 pm", ""},
  };
  for (const auto& c : cases) {
    app.shared.NumberToDial.clear();
    ui->windows.clear();
    const std::string reply = VelDialer(c.sentence);
    EXPECT_EQ(app.shared.NumberToDial, c.number) << c.sentence;
    // An empty expected number means nothing was dialed, and then the reply must be empty too.
    EXPECT_EQ(reply.empty(), !*c.number) << c.sentence << " -> " << reply;
  }
}
