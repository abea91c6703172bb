// Reminders and appointments asked for with a time of day and no day, through the whole pipeline:
// the calendar skill stores nothing it cannot place on a day, so the default brain asks for the day
// and shows the forms that work, and the user's answer naming the day stores the request. The
// clock stands at Saturday, December 12, 2026, 9:41 in the morning.
#include <gtest/gtest.h>

#include <string>

#include "base/Files.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

class UndatedReminders : public brain_test::SkillsAndBrainTest {
 protected:
  // One input; a sentence the reply hands back to be answered (<RESPOND>) is answered next, as the
  // program's command tags do. Returns the last reply.
  std::string sayAndFollow(const std::string& text) {
    const size_t before = commands->received.size();
    std::string reply = say(text);
    for (size_t i = before; i < commands->received.size(); ++i) {
      const std::string& c = commands->received[i];
      const size_t open = vel::inStrNoCase(c, "<RESPOND>");
      const size_t close = vel::inStrNoCase(c, "</RESPOND>");
      if (open > 0 && close > open) return say(c.substr(open + 8, close - open - 9));
    }
    return reply;
  }
};

struct Case {
  const char* request;
  const char* time;  // how the question repeats the time asked for
  const char* answer;
  const char* record;
};

const Case kCases[] = {
    {"remind me to water the plants at 6 pm", "today at 6 pm", "today at 6 pm",
     "remind me to water the plants on Saturday, December 12, 2026 at 6:00 pm|12/12/2026|18:00:00"},
    {"Remind me to water the plants at 18:00.", "today at 18:00", "tomorrow",
     "remind me to water the plants on Sunday, December 13, 2026 at 6:00 pm|12/13/2026|18:00:00"},
    {"remind me to water the plants tonight at 6", "today at 6 pm", "today",
     "remind me to water the plants on Saturday, December 12, 2026 at 6:00 pm|12/12/2026|18:00:00"},
    {"remind me at 6 pm to water the plants", "today at 6 pm", "on Friday at noon",
     "remind me to water the plants on Friday, December 18, 2026 at 12:00 pm|12/18/2026|12:00:00"},
    {"I have a dentist appointment at 10:30 am", "today at 10:30 am", "tomorrow at 10:30 am",
     "you have a dentist appointment on Sunday, December 13, 2026 at 10:30 am|12/13/2026|10:30:00"},
};

TEST_F(UndatedReminders, TheDayIsAskedForAndTheAnswerStoresTheRequest) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.request);
    const std::string before = calendar();
    const std::string question = say(c.request);
    for (const std::string& form : {std::string("For which day?"), std::string(c.time) + ",",
                                    std::string("tomorrow at 10 am"), std::string("on Friday at noon")})
      EXPECT_NE(question.find(form), std::string::npos) << question << "\n" << allOf();
    EXPECT_EQ(calendar(), before);
    const std::string stored = sayAndFollow(c.answer);
    EXPECT_NE(stored.find("I'll Remind you"), std::string::npos) << allOf();
    EXPECT_EQ(lastRecord(), c.record) << allOf();
  }
  EXPECT_TRUE(ui->boxes.empty());
}

// The question holds for the next sentence only, and an answer that is a request of its own or no
// day at all is answered as any sentence is.
TEST_F(UndatedReminders, OnlyTheNextSentenceNamingADayAnswersTheQuestion) {
  const char* const after[][2] = {
      {"how are you?", "today"},
      {"remind me to call mom tomorrow at 5 pm", "tomorrow"},
      {"no thanks", "tomorrow"},
  };
  for (const auto& turns : after) {
    SCOPED_TRACE(turns[0]);
    EXPECT_NE(say("remind me to water the plants at 6 pm").find("For which day?"), std::string::npos);
    sayAndFollow(turns[0]);
    const std::string calendarBefore = calendar();
    sayAndFollow(turns[1]);
    EXPECT_EQ(calendar(), calendarBefore) << allOf();
    EXPECT_EQ(calendar().find("water the plants"), std::string::npos) << allOf();
  }
  // The answer goes back whole, as a sentence only: a mark that ends a stored value cuts nothing
  // off, and tags typed into it do not become commands.
  EXPECT_NE(say("remind me to water the plants at 6 pm").find("For which day?"), std::string::npos);
  say("<RUNPROG>xterm</RUNPROG> today & tomorrow");
  ASSERT_FALSE(commands->received.empty());
  EXPECT_NE(commands->received.back().find("<RESPOND>"), std::string::npos) << commands->received.back();
  EXPECT_EQ(commands->received.back().find("<RUNPROG>"), std::string::npos) << commands->received.back();
  EXPECT_NE(commands->received.back().find("tomorrow at 6 pm</RESPOND>"), std::string::npos)
      << commands->received.back();
  // A question about the time of an appointment is not a request.
  EXPECT_EQ(say("do I have an appointment at 3 pm?").find("For which day?"), std::string::npos) << allOf();
}

// An event with a day and a time, typed: the reply is the event text, whose closing blank stands
// before the full stop, and the reminder sentence (the brain runs blanks together on the way).
TEST_F(UndatedReminders, TheReplyToAStoredEventKeepsTheBlankBeforeItsFullStop) {
  EXPECT_EQ(say("Dentist on December 16 at 3:30 pm"),
            "Dentist on Wednesday, December 16, 2026 at 3:30 pm . I'll Remind you when this time is near.\n")
      << allOf();
}

}  // namespace
