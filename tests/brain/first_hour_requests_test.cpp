// What a new user asks of the assistant in the first hour, through the default brain and the
// real skills: programs to open that the computer lacks, a greeting with a question in one
// sentence, events to delete without their time, and a number from the phone book. Each reply is
// checked for what a user would call sensible: it answers what was asked, tells the truth about
// what happened and says what to do next.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <vector>

#include "base/Files.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

bool holdsAny(const std::string& text, const std::vector<const char*>& parts) {
  for (const char* part : parts)
    if (vel::inStrNoCase(text, part) > 0) return true;
  return false;
}

// The replies the brain gives to sentences it has no answer for.
const std::vector<const char*> kNoAnswer = {"Interesting", "Tell me more", "Teach me",     "cannot tell you",
                                            "not sure",    "no idea",      "I do not know"};

class FirstHourRequests : public brain_test::SkillsAndBrainTest {
 protected:
  // The programs the start-up scan found on this desktop.
  void programs(const std::vector<std::string>& titles) {
    std::string list;
    for (const auto& title : titles) {
      auto entry =
          folder.write("apps/" + title + ".desktop", "[Desktop Entry]\nType=Application\nExec=/bin/true\n");
      list += title + "\r\n\"" + entry.string() + "\"\r\n";
    }
    folder.write("shortcut.dat", list);
  }
};

}  // namespace

TEST_F(FirstHourRequests, AProgramTheComputerLacksIsNamedAndTheListOfProgramsOffered) {
  programs({"Text Editor", "Firefox Web Browser", "Terminal"});
  struct Case {
    const char* say;
    const char* program;  // as the reply names it
  };
  const Case cases[] = {
      {"open the calculator", "calculator"},
      {"Open Calculator", "Calculator"},
      {"Please run the calculator.", "calculator"},
      {"Can you start the calculator for me?", "calculator"},
      {"launch calculator", "calculator"},
      {"Vel, open photoshop", "photoshop"},
      {"could you please open the spotify app", "spotify"},
      {"start minecraft", "minecraft"},
  };
  for (const auto& c : cases) {
    const std::string reply = say(c.say);
    const std::string context = std::string(c.say) + " -> " + reply;
    EXPECT_TRUE(holdsAny(reply, {"no program"})) << context;
    EXPECT_TRUE(holdsAny(reply, {(std::string("\"") + c.program + "\"").c_str()})) << context;
    EXPECT_TRUE(holdsAny(reply, {"Which programs can you open?"})) << context;
    EXPECT_FALSE(holdsAny(reply, kNoAnswer)) << context;
    EXPECT_FALSE(holdsAny(reply, {"I will now run"})) << context;
  }
  EXPECT_TRUE(host.recorder.launches.empty());

  // The list it points to.
  for (const char* asked : {"Which programs can you open?", "what programs do you know", "What can you open?",
                            "list my programs", "Show me the programs you know"}) {
    const std::string reply = say(asked);
    EXPECT_TRUE(holdsAny(reply, {"Firefox Web Browser"})) << asked << " -> " << reply;
    EXPECT_TRUE(holdsAny(reply, {"Terminal"})) << asked << " -> " << reply;
    EXPECT_TRUE(holdsAny(reply, {"Text Editor"})) << asked << " -> " << reply;
  }
  EXPECT_TRUE(host.recorder.launches.empty());

  // A request that names no program is asked which one.
  for (const char* asked : {"open", "Run a program, please", "Can you launch an app?"}) {
    const std::string reply = say(asked);
    EXPECT_TRUE(holdsAny(reply, {"Which program"})) << asked << " -> " << reply;
  }
  EXPECT_TRUE(host.recorder.launches.empty());

  // What the list holds still opens, under any of the words.
  const std::string reply = say("launch firefox");
  EXPECT_TRUE(holdsAny(reply, {"I will now run \"Firefox Web Browser\""})) << reply;
  EXPECT_EQ(host.recorder.launches.size(), 1u);
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
}

TEST_F(FirstHourRequests, WithoutAListOfProgramsTheReplySaysTheListIsEmpty) {
  std::string reply = say("open the calculator");
  EXPECT_TRUE(holdsAny(reply, {"no program"})) << reply;
  EXPECT_TRUE(holdsAny(reply, {"\"calculator\""})) << reply;
  reply = say("Which programs can you open?");
  EXPECT_TRUE(holdsAny(reply, {"no programs", "list of programs is empty"})) << reply;
  EXPECT_TRUE(host.recorder.launches.empty());
}

// A program the list lacks is told against the list as it stands: empty, or holding one program or
// more, which the reply then points to.
TEST_F(FirstHourRequests, AProgramTheListLacksIsToldAgainstTheListAsItStands) {
  struct Case {
    const char* say;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {"open the calculator", {}},
      {"start photoshop", {"Text Editor"}},
      {"launch minecraft", {"Text Editor", "Terminal"}},
  };
  for (const Case& c : cases) {
    programs(c.titles);
    const std::string reply = say(c.say);
    const std::string context =
        std::string(c.say) + " with " + std::to_string(c.titles.size()) + " -> " + reply;
    EXPECT_TRUE(holdsAny(reply, {"no program"})) << context;
    EXPECT_EQ(holdsAny(reply, {"list of programs is empty"}), c.titles.empty()) << context;
    EXPECT_EQ(holdsAny(reply, {"Which programs can you open?"}), !c.titles.empty()) << context;
  }
  EXPECT_TRUE(host.recorder.launches.empty());
}

// A farewell that names a day is answered as a farewell, and nothing is written in the calendar.
TEST_F(FirstHourRequests, AFarewellNamingADayIsAnsweredAsOneAndStoresNothing) {
  for (const char* said : {"Goodbye Vel, see you tomorrow", "ok bye, talk to you on Monday"}) {
    const std::string reply = say(said);
    EXPECT_TRUE(holdsAny(reply, {"bye", "see you", "talk to you"})) << said << " -> " << reply;
    EXPECT_FALSE(holdsAny(reply, {"Remind"})) << said << " -> " << reply;
  }
  EXPECT_EQ(calendar(), "");
}

TEST_F(FirstHourRequests, SentencesAboutOpeningThatAskForNoProgramAreLeftToTheConversation) {
  programs({"Text Editor"});
  for (const char* said : {"How do I open a program?", "I want to start a new hobby",
                           "The shop opens at nine", "Can you open up to me?", "Let us start over"}) {
    const std::string reply = say(said);
    EXPECT_FALSE(holdsAny(reply, {"no program", "I will now run"})) << said << " -> " << reply;
  }
  EXPECT_TRUE(host.recorder.launches.empty());
}

TEST_F(FirstHourRequests, AGreetingWithAQuestionAnswersBoth) {
  struct Case {
    const char* say;
    std::vector<const char*> greeting;
    std::vector<const char*> answer;
  };
  const Case cases[] = {
      {"Hi Vel, how are you today?", {"Hi", "Hello"}, {"well", "great", "good", "fine", "smoothly", "happy"}},
      {"Hello, how are you?", {"Hi", "Hello"}, {"well", "great", "good", "fine", "smoothly", "happy"}},
      {"Good morning Vel, what time is it?", {"Good morning"}, {"09:41 AM"}},
      {"Hello there, what is your name?", {"Hi", "Hello"}, {"Vel"}},
      {"Hi, what can you do?", {"Hi", "Hello"}, {"appointment"}},
      {"Good evening! What's the date today?", {"Good evening"}, {"Saturday, December 12, 2026"}},
      {"Hello Vel, what can you do for me?", {"Hi", "Hello"}, {"appointment"}},
      {"Good morning Vel, did you sleep well?", {"Good morning"}, {"tired", "rest", "nap", "awake"}},
      {"hey vel how r u", {"Hi", "Hey", "Hello"}, {"well", "great", "good", "fine", "smoothly", "happy"}},
      {"Hi Vel, my name is Maya", {"Hi", "Hello"}, {"Maya"}},
  };
  for (const auto& c : cases) {
    const std::string reply = say(c.say);
    const std::string context = std::string(c.say) + " -> " + reply;
    EXPECT_TRUE(holdsAny(reply, c.greeting)) << context;
    EXPECT_TRUE(holdsAny(reply, c.answer)) << context;
    EXPECT_FALSE(holdsAny(reply, kNoAnswer)) << context;
  }
  // A greeting alone is still answered as one, and a greeting said over greets once.
  std::string reply = say("Hi Vel");
  EXPECT_TRUE(holdsAny(reply, {"Hi", "Hello"})) << reply;
  for (const char* said : {"hey vel, hey vel, how are you", "Hello, hello, hello"}) {
    reply = say(said);
    const std::string named = app.options.UsersName + "!";
    EXPECT_EQ(vel::inStrNoCase(reply, named, vel::inStrNoCase(reply, named) + 1), 0u)
        << said << " -> " << reply;
  }
  EXPECT_TRUE(holdsAny(transcript.back(), {"Hello"})) << allOf();
  EXPECT_TRUE(
      holdsAny(transcript[transcript.size() - 2], {"well", "great", "good", "fine", "smoothly", "happy"}))
      << allOf();
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
}

namespace {

// The skills and the brain on the computer's own clock, so that the day the calendar skill
// gives a date and the day the brain counts from are one.
class DeleteRequests : public FirstHourRequests {
 protected:
  DeleteRequests() {
    app.localNow = [] {
      std::time_t now = std::time(nullptr);
      std::tm local{};
      localtime_r(&now, &local);
      return local;
    };
  }

  // "Month day" of the day `days` ahead of today.
  static std::string dayAhead(int days) {
    std::time_t when = std::time(nullptr) + days * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    return std::string(kMonths[local.tm_mon]) + " " + std::to_string(local.tm_mday);
  }

  int events() { return static_cast<int>(vel::splitLines(calendar()).size() / 3); }
};

// The sentence in double quotes that the reply offers.
std::string quoted(const std::string& reply) {
  size_t open = reply.find('"');
  size_t close = open == std::string::npos ? open : reply.find('"', open + 1);
  if (close == std::string::npos) return {};
  return reply.substr(open + 1, close - open - 1);
}

}  // namespace

TEST_F(DeleteRequests, ADeleteRequestWithoutATimeNamesTheEventsThatMatchAndTheSentenceThatRemovesOne) {
  const std::string dentistDay = dayAhead(3);
  const std::string meetingDay = dayAhead(5);
  EXPECT_TRUE(holdsAny(say("I have a dentist appointment on " + dentistDay + " at 10:00 am"), {"Remind"}));
  EXPECT_TRUE(holdsAny(say("Team meeting on " + meetingDay + " at 2:30 pm"), {"Remind"}));
  ASSERT_EQ(events(), 2) << allOf();

  struct Case {
    std::string say;
    const char* names;     // the event the reply names
    const char* notNamed;  // and the one it does not
    std::string removes;   // the day and time of the sentence it offers
  };
  const Case cases[] = {
      {"Delete my dentist appointment", "dentist", "meeting", dentistDay + " at 10:00 am"},
      {"Please cancel the dentist.", "dentist", "meeting", dentistDay + " at 10:00 am"},
      {"Delete the appointment on " + meetingDay, "meeting", "dentist", meetingDay + " at 2:30 pm"},
      {"cancel my team meeting", "meeting", "dentist", meetingDay + " at 2:30 pm"},
      {"Remove the meeting from my calendar", "meeting", "dentist", meetingDay + " at 2:30 pm"},
      {"Oops, please remove the dentist appointment", "dentist", "meeting", dentistDay + " at 10:00 am"},
      {"I want to cancel my team meeting", "meeting", "dentist", meetingDay + " at 2:30 pm"},
      {"Delete my appointment on " + dentistDay + " at 11 am", "dentist", "meeting",
       dentistDay + " at 10:00 am"},
  };
  for (const auto& c : cases) {
    const std::string reply = say(c.say);
    const std::string context = c.say + " -> " + reply;
    EXPECT_TRUE(holdsAny(reply, {c.names})) << context;
    EXPECT_FALSE(holdsAny(reply, {c.notNamed})) << context;
    EXPECT_TRUE(holdsAny(quoted(reply), {c.removes.c_str()})) << context;
    EXPECT_TRUE(vel::startsWithNoCase(quoted(reply), "Delete")) << context;
    EXPECT_FALSE(holdsAny(reply, kNoAnswer)) << context;
    EXPECT_EQ(events(), 2) << context;
  }

  // The offered sentence removes the event it was offered for, and only that one.
  const std::string offer = quoted(say("Delete my dentist appointment"));
  EXPECT_TRUE(holdsAny(say(offer), {"removed", "dentist"})) << allOf();
  EXPECT_EQ(events(), 1) << allOf();
  EXPECT_TRUE(holdsAny(calendar(), {"meeting"}));

  // Nothing matches: said so, with the way to see the calendar.
  for (const char* asked : {"Delete my haircut appointment", "cancel the dentist"}) {
    const std::string reply = say(asked);
    EXPECT_TRUE(holdsAny(reply, {"no event", "nothing"})) << asked << " -> " << reply;
    EXPECT_TRUE(holdsAny(reply, {"What is my schedule?"})) << asked << " -> " << reply;
  }
  EXPECT_EQ(events(), 1) << allOf();
  // What is not the calendar's is left to the conversation.
  for (const char* asked : {"Delete Rob's phone number", "Remove the file from my desktop"}) {
    const std::string reply = say(asked);
    EXPECT_FALSE(holdsAny(reply, {"no event", "I found", "calendar"})) << asked << " -> " << reply;
  }
  EXPECT_EQ(events(), 1) << allOf();
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
}

TEST_F(DeleteRequests, AnEventWithoutATimeIsToldWithTheWayToDeleteItInTheAppointmentBook) {
  EXPECT_TRUE(holdsAny(say("Please remind me to renew my passport on " + dayAhead(4)), {"Remind"}))
      << allOf();
  ASSERT_EQ(events(), 1) << allOf();
  const std::string reply = say("Delete the passport reminder");
  EXPECT_TRUE(holdsAny(reply, {"passport"})) << reply;
  EXPECT_TRUE(holdsAny(reply, {"Appointment Book"})) << reply;
  EXPECT_TRUE(quoted(reply).empty()) << reply;
  EXPECT_EQ(events(), 1);
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
}

// A request that matches an event with a time and one without offers the sentence that removes
// the one with a time, whichever of the two comes later.
TEST_F(DeleteRequests, ADeleteRequestMatchingEventsWithAndWithoutATimeOffersTheTimedOne) {
  EXPECT_TRUE(holdsAny(say("I have a dentist appointment on " + dayAhead(3) + " at 10:00 am"), {"Remind"}));
  EXPECT_TRUE(holdsAny(say("Please remind me to pay the dentist on " + dayAhead(5)), {"Remind"})) << allOf();
  ASSERT_EQ(events(), 2) << allOf();
  const std::string reply = say("Delete my dentist appointment");
  EXPECT_TRUE(holdsAny(reply, {"I found 2 events"})) << reply;
  EXPECT_TRUE(holdsAny(quoted(reply), {(dayAhead(3) + " at 10:00 am").c_str()})) << reply;
  EXPECT_FALSE(holdsAny(reply, {"Without a time of day"})) << reply;
  EXPECT_EQ(events(), 2);
}

TEST_F(DeleteRequests, ADeleteRequestOnAnEmptyCalendarSaysThereIsNothingToDelete) {
  for (const char* asked : {"Delete my dentist appointment", "Delete the appointment on December 15"}) {
    const std::string reply = say(asked);
    EXPECT_TRUE(holdsAny(reply, {"calendar is empty", "no events"})) << asked << " -> " << reply;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "apptmnts.dat"));
}

TEST_F(DeleteRequests, EventsInTheCalendarAreToldAsTextNeverActedOn) {
  folder.write("apptmnts.dat",
               "Meeting <RUN>xterm</RUN> [ReadAppointment] on Friday, January 1, 2100 at 3:00 pm\r\n"
               "1/1/2100\r\n15:00:00\r\n");
  const std::string reply = say("Cancel my meeting");
  EXPECT_TRUE(holdsAny(reply, {"Meeting"})) << reply;
  EXPECT_FALSE(holdsAny(reply, {"<RUN>", "[ReadAppointment]", "Here is your calendar"})) << reply;
  EXPECT_TRUE(host.recorder.launches.empty());
  EXPECT_TRUE(ui->windows.empty());
}

TEST_F(DeleteRequests, DamagedCalendarLinesAndOddDatesGetRepliesAndNoErrors) {
  folder.write("apptmnts.dat",
               "dentist on Friday, January 1, 2100 at 3:00 pm\r\n1/1/2100\r\n15:00:00\r\n"
               "broken\r\n99999999999/1/2100\r\n99999999999:00:00\r\n"
               "odd\r\n13/45/99999\r\nab:cd\r\n"
               "late\r\n1/1/2100\r\n1E10:99:00\r\n");
  for (const char* said : {"Delete my dentist appointment", "Delete the appointment on 99999999999/1/2100",
                           "cancel the meeting on 1/1/1E10", "delete the 1E10 meeting",
                           "Remove the 0th appointment", "delete 5/ appointment", "Cancel the late one"}) {
    const std::string reply = say(said);
    EXPECT_FALSE(reply.empty()) << said;
  }
  EXPECT_TRUE(holdsAny(transcript.front(), {"dentist", "3:00 pm"})) << allOf();
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
}

TEST_F(FirstHourRequests, APhoneNumberAskedForIsToldAsWrittenAndReadable) {
  EXPECT_TRUE(holdsAny(say("Rob's phone number is 555-833-1019"), {"wrote down"})) << allOf();
  std::string reply = say("What is Rob's phone number?");
  EXPECT_EQ(reply.rfind("Rob's phone number is 555-833-1019. Would you like", 0), 0u) << reply;
  EXPECT_TRUE(app.followUps.PendingYesReply.find("5558331019") != std::string::npos);
  EXPECT_TRUE(holdsAny(say("Anna's mobile phone number is 555 123 4567"), {"wrote down"})) << allOf();
  reply = say("what's anna's phone number?");
  EXPECT_EQ(reply.rfind("Anna's mobile phone number is 555-123-4567. Would you like", 0), 0u) << reply;
}

// A sentence is called a repeat only when it is the user's previous one, whoever answered the
// sentences between; a request for the calendar said again shows the calendar again.
TEST_F(FirstHourRequests, TheCalendarAskedForAgainIsShownAndOnlyChatSaidTwiceInARowIsARepeat) {
  const std::vector<const char*> repeatRemarks = {"just said", "repeating",         "first time",
                                                  "echo",      "said that already", "Same as before"};
  const char* const appointment = "I have a dentist appointment tomorrow at 3 pm";
  struct Case {
    std::vector<const char*> said;
    bool calendarShown;  // the last sentence shows the calendar; otherwise chat is answered
    bool repeat;         // the last sentence gets the repeat remark
  };
  const Case cases[] = {
      {{"show my calendar", appointment, "show my calendar"}, true, false},
      {{"show my calendar", "show my calendar"}, true, false},
      {{"What's on my calendar?", "What's on my calendar?"}, true, false},
      {{"Tell me about your brother", appointment, "Tell me about your brother"}, false, false},
      {{"Tell me about your brother", "Tell me about your brother"}, false, true},
      {{appointment, "Tell me about your brother", "Tell me about your brother"}, false, true},
      // Replies that name the user or tell the time are still known as the brain's own.
      {{"How are you doing today?", "How are you doing today?"}, false, true},
      {{"What time is it now?", "What time is it now?"}, false, true},
      // In one input the last sentence is the previous one, whoever answered those before it.
      {{"I have a dentist appointment tomorrow at 3 pm. Tell me about your brother",
        "Tell me about your brother"},
       false,
       true},
      {{"Tell me about your brother. I have a dentist appointment tomorrow at 3 pm",
        "Tell me about your brother"},
       false,
       false},
  };
  for (const Case& c : cases) {
    app.conversation = {};
    std::filesystem::remove(folder / "apptmnts.dat");
    transcript.clear();
    std::string reply;
    for (const char* sentence : c.said) {
      ui->windows.clear();
      reply = say(sentence);
    }
    if (vel::inStrNoCase(vel::join(std::vector<std::string>(c.said.begin(), c.said.end()), " "),
                         appointment) > 0)
      EXPECT_TRUE(holdsAny(calendar(), {"dentist"})) << allOf();
    EXPECT_EQ(holdsAny(reply, repeatRemarks), c.repeat) << allOf();
    EXPECT_EQ(ui->windows,
              c.calendarShown ? std::vector<std::string>{"frmVelCal"} : std::vector<std::string>{})
        << allOf();
  }
}

TEST_F(FirstHourRequests, TheCalendarAndNumbersAskedForInOtherWordsAreAnswered) {
  for (const char* asked : {"What's on my calendar?", "show me my schedule"}) {
    ui->windows.clear();
    const std::string reply = say(asked);
    EXPECT_TRUE(holdsAny(reply, {"Here is your calendar"})) << asked << " -> " << reply;
    EXPECT_EQ(ui->windows, std::vector<std::string>{"frmVelCal"}) << asked;
  }
  ui->windows.clear();
  EXPECT_TRUE(holdsAny(say("Tom's phone number is 555-867-5309"), {"wrote down"})) << allOf();
  std::string reply = say("What's Tom's number?");
  EXPECT_TRUE(holdsAny(reply, {"Tom's phone number is 555-867-5309."})) << reply;
  EXPECT_TRUE(holdsAny(reply, {"call Tom"})) << reply;
  reply = say("do you know Zed's number?");
  EXPECT_TRUE(holdsAny(reply, {"do not have Zed's number"})) << reply;
  EXPECT_TRUE(holdsAny(reply, {"Zed's phone number is"})) << reply;
  EXPECT_TRUE(ui->windows.empty());
  EXPECT_TRUE(app.shared.NumberToDial.empty());
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
}

TEST_F(FirstHourRequests, AFavoriteIsTakenFromTheBareAnswerAndTheNameAndVoiceQuestionsAreAnswered) {
  EXPECT_TRUE(holdsAny(say("What's my favorite color?"), {"not told me"})) << allOf();
  EXPECT_TRUE(holdsAny(say("Blue"), {"blue"})) << allOf();
  EXPECT_TRUE(holdsAny(say("What is my favorite color?"), {"blue"})) << allOf();
  EXPECT_TRUE(holdsAny(say("What should I call you?"), {"Vel"})) << allOf();
  const std::string reply = say("Can you change your voice?");
  EXPECT_TRUE(holdsAny(reply, {"Options"})) << reply;
  EXPECT_TRUE(holdsAny(reply, {"voice"})) << reply;
}
