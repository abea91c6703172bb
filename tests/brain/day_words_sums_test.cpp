// Questions about the user's own day, word meanings, sums and what the user told about himself or
// herself, through the whole pipeline: the real skills, the default brain, the WordNet database and
// a calendar file in a temporary program folder. The clock stands at Saturday, December 12, 2026,
// 9:41 in the morning.
#include <gtest/gtest.h>

#include <string>

#include "base/Files.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

// One question and a piece that its reply must hold; the check is a plain substring, so a fragment
// such as "nurse" is enough.
struct Question {
  const char* say;
  const char* told;  // the reply holds this
};

// Builds on SkillsAndBrainTest, which supplies the say, lastRecord, calendar, allOf and folder
// used by the tests.
class DayWordsSums : public brain_test::SkillsAndBrainTest {
 protected:
  // A missing text fails the test but does not stop it, and the reply is returned so callers can
  // check more in it.
  std::string expectReply(const Question& q) {
    const std::string reply = say(q.say);
    EXPECT_NE(reply.find(q.told), std::string::npos) << q.say << " -> " << reply;
    return reply;
  }
  // Takes the array by reference, so N is its count, and asks each question in turn in the array's
  // order.
  template <size_t N>
  void expectReplies(const Question (&questions)[N]) {
    for (const Question& q : questions) expectReply(q);
  }
};

// A statement and the record lastRecord must give back after it: the event text, the date as
// M/D/YYYY and the time as HH:MM:SS, or ":" alone when no time was said.
struct Statement {
  const char* say;
  const char* record;
};

// Statements keep being stored as they always were.
const Statement kStatements[] = {
    {"I have a dentist appointment on Monday at 10:30 am",
     "you have a dentist appointment on Monday, December 14, 2026 at 10:30 am|12/14/2026|10:30:00"},
    {"dentist tomorrow at 3:30 pm", "dentist on Sunday, December 13, 2026 at 3:30 pm|12/13/2026|15:30:00"},
    {"Meeting with Anna on Friday at 2 pm",
     "meeting with Anna on Friday, December 18, 2026 at 2:00 pm|12/18/2026|14:00:00"},
    {"remind me to call mom tomorrow at 5:00 pm",
     "remind me to call mom on Sunday, December 13, 2026 at 5:00 pm|12/13/2026|17:00:00"},
    {"Lunch with the team on December 20 at noon",
     "lunch with the team on Sunday, December 20, 2026 at 12:00 pm|12/20/2026|12:00:00"},
    {"Team meeting in 3 days at 9:00 am",
     "team meeting on Tuesday, December 15, 2026 at 9:00 am|12/15/2026|09:00:00"},
    {"Birthday party on December 27", "birthday party on Sunday, December 27, 2026|12/27/2026|:"},
    {"Pick up the car on Thursday", "pick up the car on Thursday, December 17, 2026|12/17/2026|:"},
    {"Parents evening on Tuesday at 6:30 pm",
     "parents evening on Tuesday, December 15, 2026 at 6:30 pm|12/15/2026|18:30:00"},
    {"Water the plants today at 4:00 pm",
     "water the plants on Saturday, December 12, 2026 at 4:00 pm|12/12/2026|16:00:00"},
    // "in", "at" and "on" inside a word are no markers.
    {"Job interview on Wednesday at 11:00 am",
     "job interview on Wednesday, December 16, 2026 at 11:00 am|12/16/2026|11:00:00"},
    {"Chat with Nathan on Friday at 8:00 am",
     "chat with Nathan on Friday, December 18, 2026 at 8:00 am|12/18/2026|08:00:00"},
    {"Tea with Onyx on Thursday", "tea with Onyx on Thursday, December 17, 2026|12/17/2026|:"},
};

// Asked after the statements above: the day's events, earliest first; the calendar stays as it is.
const Question kQuestions[] = {
    {"what do I have tomorrow",
     "On Sunday, December 13, 2026 you have 2 events: dentist at 3:30 pm; remind me to call mom at 5:00 pm."},
    {"What do I have on Monday?",
     "On Monday, December 14, 2026 you have 2 events: a dentist appointment at 10:30 am; "},
    {"do I have any appointments on Tuesday",
     "On Tuesday, December 15, 2026 you have 2 events: team meeting at 9:00 am; parents evening at 6:30 pm."},
    {"what's on my calendar for Friday?",
     "On Friday, December 18, 2026 you have 2 events: chat with Nathan at 8:00 am; meeting with Anna at 2:00 "
     "pm."},
    {"What am I doing on December 20?",
     "On Sunday, December 20, 2026 you have one event: lunch with the team at 12:00 pm."},
    {"Anything planned for today?",
     "On Saturday, December 12, 2026 you have one event: water the plants at 4:00 pm."},
    {"what do I have tonight", "water the plants at 4:00 pm"},
    {"Do I have anything booked on Thursday?",
     "On Thursday, December 17, 2026 you have 2 events: pick up the car; tea with Onyx."},
    {"What is my schedule for Wednesday?", "job interview at 11:00 am"},
    {"am I busy on December 27?", "birthday party"},
    {"What do I have on Saturday?", "You have nothing in your calendar for Saturday, December 19, 2026."},
};

// With the clock at Saturday, December 12, "tomorrow" gives 12/13, "in 3 days" gives 12/15 and "on
// Monday" gives 12/14; 3:30 pm is stored as 15:30:00.
TEST_F(DayWordsSums, StatementsStoreTheirEventAndQuestionsTellTheDayWithoutStoring) {
  for (const Statement& s : kStatements) {
    const std::string reply = say(s.say);
    EXPECT_NE(reply.find("I'll Remind you"), std::string::npos) << s.say << " -> " << reply;
    EXPECT_EQ(lastRecord(), s.record) << s.say;
  }
  // A request to write an event down, put as a question, still stores it.
  const std::string request = say("Can you add a haircut on Monday at 5 pm to my calendar?");
  // Put as a question, "Can you add ... to my calendar?" is still stored, since the last record
  // holds "haircut".
  EXPECT_NE(request.find("I'll Remind you"), std::string::npos) << request;
  EXPECT_NE(lastRecord().find("haircut"), std::string::npos) << lastRecord();
  // A copy of the calendar after all statements; each question below must leave it exactly the
  // same.
  const std::string stored = calendar();
  // Events come earliest first, not in the order said: Anna at 2 pm was stored before Nathan at 8
  // am, yet Friday lists Nathan first. "On Saturday" names December 19, not today.
  for (const Question& q : kQuestions) {
    const std::string reply = expectReply(q);
    // A question is never taken as a new event, so its reply may not hold "Remind".
    EXPECT_EQ(reply.find("Remind"), std::string::npos) << q.say << " -> " << reply;
    EXPECT_EQ(calendar(), stored) << q.say;
  }
}

// Each day asked about is worked out from the same clock and gets "nothing in your calendar" with
// its full date.
TEST_F(DayWordsSums, QuestionsOnAnEmptyCalendarSayThereIsNothingAndWriteNoFile) {
  const Question questions[] = {
      {"What do I have tomorrow?", "You have nothing in your calendar for Sunday, December 13, 2026."},
      {"whats on my schedule for monday", "You have nothing in your calendar for Monday, December 14, 2026."},
      {"do I have any appointments today?",
       "You have nothing in your calendar for Saturday, December 12, 2026."},
  };
  expectReplies(questions);
  // Answering these questions creates no calendar file when none existed.
  EXPECT_FALSE(std::filesystem::exists(folder / "apptmnts.dat"));
  // Without a day the calendar window answers, as before.
  EXPECT_NE(say("What is my schedule?").find("calendar"), std::string::npos) << allOf();
}

// A reply names the word with a capital first letter and gives one meaning; a word not in the
// dictionary is quoted back in the reply.
TEST_F(DayWordsSums, WordMeaningsComeFromTheDictionary) {
  const Question questions[] = {
      {"what does serendipity mean?",
       "Serendipity means good luck in making unexpected and fortunate discoveries."},
      {"Define ubiquitous.", "Ubiquitous means being present everywhere at once."},
      // The most used part of speech: the adjective, not the rarer noun.
      {"What is the meaning of the word ephemeral?", "Ephemeral means lasting a very short time."},
      {"what's the definition of circadian",
       "Circadian means of or relating to biological processes occurring at 24-hour intervals."},
      {"could you define ice cream for me?",
       "Ice cream means frozen dessert containing cream and sugar and flavoring."},
      {"what does blorptastic mean", "I could not find the word \"blorptastic\" in my dictionary."},
  };
  expectReplies(questions);
  // Not a word to look up.
  for (const char* other : {"what does it mean?", "What is the meaning of life?"})
    EXPECT_EQ(say(other).find(" means "), std::string::npos) << allOf();
}

// Numbers may be digits or words, so "seven plus five" is read as "7 plus 5", and "x" is read as
// times.
TEST_F(DayWordsSums, SumsAreWorkedOut) {
  const Question questions[] = {
      {"what's 12 times 12", "12 times 12 is 144."},
      {"what is 15% of 80", "15 percent of 80 is 12."},
      {"7 plus 5", "7 plus 5 is 12."},
      {"what is seven plus five?", "7 plus 5 is 12."},
      {"What is 100 minus 58?", "100 minus 58 is 42."},
      {"10 divided by 4", "10 divided by 4 is 2.5."},
      {"6 x 7", "6 times 7 is 42."},
      {"how much is 2.5 times 4", "2.5 times 4 is 10."},
      {"what is 1 divided by 3", "1 divided by 3 is 0.3333."},
      {"what is 5 divided by 0", "Dividing by zero is one thing even I cannot do."},
  };
  // Whole results show no decimals, so 2.5 times 4 gives 10, and 1 divided by 3 shows 0.3333;
  // dividing by zero gets its own reply.
  expectReplies(questions);
  // Numbers in a sentence that is no sum.
  EXPECT_EQ(say("I have two kids plus a dog").find(" is "), std::string::npos) << allOf();
}

// The order of the turns matters: the first two are asked before anything is told, and the later
// questions read back what was stored in between.
TEST_F(DayWordsSums, WhatTheUserToldIsAskedBack) {
  const Question turns[] = {
      {"where do I live?", "You have not told me where you live."},
      {"what do I do for a living?", "You have not told me what you do for a living."},
      {"I live in Leeds.", "You live in Leeds."},
      {"I am a nurse and I work night shifts", "nurse"},
      {"I like gardening", "You like gardening."},
      {"I love old films", "You love old films."},
      {"where do I live", "You told me: You live in Leeds."},
      {"what do I do?", "You are a nurse and you work night shifts."},
      {"where do I work", "You are a nurse and you work night shifts."},
      {"what do I like", "You told me: You like gardening. You love old films."},
  };
  expectReplies(turns);
}

}  // namespace
