// Reminder passes over a fixed clock: what is announced, which command tags run, and the file
// afterwards, byte for byte.
#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/Text.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

using organizer::ReminderEngine;
using organizer_test::OrganizerFixture;
using organizer_test::RecordingHost;

// Records as "text|date|time" rows, written with CR LF.
std::string file(const std::vector<std::string>& rows) {
  // Splits each row on | into its lines, so one row becomes text, date and time lines. The after
  // lists are built the same way, an empty list included.
  std::vector<std::string> lines;
  for (const std::string& row : rows)
    for (const std::string& part : vel::split(row, "|")) lines.push_back(part);
  return vel::joinLines(lines);
}

// One pass: the file and rules before it, the clock, the tick count, and what the pass must
// announce, run and leave behind.
struct PassCase {
  // Becomes the test instance's name, so it must be a valid test name.
  const char* name;
  // Rows in file()'s form, text|date|time, with ':' as the time when untimed.
  std::vector<std::string> before;
  const char* rules;         // "UserEvnt.dat", "" for none
  int day, hour, minute;     // December 2026
  long long ticks;           // passes before this one: 0 is a day pass
  const char* announcement;  // as shown
  // Texts handed to the host as commands. In these cases only events due this minute run,
  // lowercased after their first letter with any tags kept.
  std::vector<std::string> commands;
  // Rows expected afterwards; an empty list means every record was crossed off.
  std::vector<std::string> after;
};

// Clock and file pairs sit at the edges. 9:41 against 11:41 is 2 hours away, and events due at
// 9:41 run and leave the file. On a day pass a daily event moves from December 11 to 12. Elsewhere
// a weekly one moves from the 5th to the 12th, a monthly one from October 31 to November 30, and
// week days from Friday to Monday. A yearly one moves to 2027. 23:55 does not reach 12:05 am the
// next day, and equal records are announced once but both move.
const PassCase kPasses[] = {
    {"TwoHoursAhead",
     {"dentist on Saturday, December 12, 2026 at 11:41 am|12/12/2026|11:41:00"},
     "",
     12,
     9,
     41,
     1,
     "Dentist today at 11:41 am. It's 2 hours away. ",
     {},
     {"dentist on Saturday, December 12, 2026 at 11:41 am|12/12/2026|11:41:00"}},
    {"ThreeDueInOneMinute",
     {"call Ann on Saturday, December 12, 2026 at 9:41 am|12/12/2026|09:41:00",
      "call Bob on Saturday, December 12, 2026 at 9:41 am|12/12/2026|09:41:00",
      "call Cy on Saturday, December 12, 2026 at 9:41 am|12/12/2026|09:41:00"},
     "",
     12,
     9,
     41,
     1,
     "Call ann today at 9:41 am. That's right now. I crossed this event off of my calender. Call bob today at 9:41 "
     "am. That's right now. I crossed this event off of my calender. Call cy today at 9:41 am. That's right now. I "
     "crossed this event off of my calender. ",
     {"Call ann today at 9:41 am", "Call bob today at 9:41 am", "Call cy today at 9:41 am"},
     {}},
    {"CommandTagsRunAndAreCutOut",
     {"backup <VelCommand><SHOWCAL></VelCommand> on Saturday, December 12, 2026 at 9:41 am|12/12/2026|09:41:00"},
     "",
     12,
     9,
     41,
     1,
     "Backup  today at 9:41 am. That's right now. I crossed this event off of my calender. ",
     {"Backup <velcommand><showcal></velcommand> today at 9:41 am"},
     {}},
    {"DailyMovesOnADayPass",
     {"gym on Friday, December 11, 2026|12/11/2026|:"},
     "gym  (895)\r\n",
     12,
     0,
     5,
     0,
     "Gym on Friday, December 11. That event was some time ago. I hope you were not late. I will remind you of "
     "this event again tomorrow. ",
     {},
     {"gym on Saturday, December 12, 2026|12/12/2026|:"}},
    {"WeeklyPastOutsideADayPass",
     {"class on Saturday, December 5, 2026 at 6:00 pm|12/5/2026|18:00:00"},
     "class  (793)\r\n",
     12,
     9,
     41,
     7,
     "I will remind you of this event again next week. ",
     {},
     {"class on Saturday, December 12, 2026 at 6:00 pm|12/12/2026|18:00:00"}},
    {"MonthlyFromAMonthEnd",
     {"rent on Saturday, October 31, 2026|10/31/2026|:"},
     "rent  (892)\r\n",
     12,
     9,
     41,
     3,
     "Rent on Saturday, October 31. I will remind you of this event again next month. ",
     {},
     {"rent on Monday, November 30, 2026|11/30/2026|:"}},
    {"YearlyAMonthAhead",
     {"Ann's birthday on Friday, January 15, 2027|1/15/2027|:"},
     "birthday  (191)\r\n",
     12,
     9,
     41,
     0,
     "Ann's birthday on Friday, January 15, 2027. It's 1 month. ",
     {},
     {"Ann's birthday on Friday, January 15, 2027|1/15/2027|:"}},
    {"YearlyOnItsDay",
     {"Bob's birthday on Saturday, December 12, 2026|12/12/2026|:"},
     "birthday  (191)\r\n",
     12,
     9,
     41,
     1440,
     "Bob's birthday. I will remind you of this event again next year. ",
     {},
     {"Bob's birthday on Sunday, December 12, 2027|12/12/2027|:"}},
    {"WeekDaysFromFridayToMonday",
     {"standup on Friday, December 11, 2026 at 9:00 am|12/11/2026|09:00:00"},
     "standup  (884)\r\n",
     12,
     9,
     41,
     1,
     "Standup on Friday, December 11 at 9:00 am. That was some time ago. I hope you were not late. I will remind "
     "you of this event again next week day. ",
     {},
     {"standup on Monday, December 14, 2026 at 9:00 am|12/14/2026|09:00:00"}},
    {"LastMinuteOfTheDay",
     {"toast on Saturday, December 12, 2026 at 11:59 pm|12/12/2026|23:59:00"},
     "",
     12,
     23,
     59,
     1,
     "Toast today at 11:59 pm. That's right now. I crossed this event off of my calender. ",
     {"Toast today at 11:59 pm"},
     {}},
    {"FirstMinuteOfTheDay",
     {"fireworks on Sunday, December 13, 2026 at 12:00 am|12/13/2026|00:00:00"},
     "",
     13,
     0,
     0,
     1,
     "Fireworks today at 12:00 am. That's right now. I crossed this event off of my calender. ",
     {"Fireworks today at 12:00 am"},
     {}},
    {"NotAcrossMidnight",
     {"fireworks on Sunday, December 13, 2026 at 12:05 am|12/13/2026|00:05:00"},
     "",
     12,
     23,
     55,
     1,
     "",
     {},
     {"fireworks on Sunday, December 13, 2026 at 12:05 am|12/13/2026|00:05:00"}},
    {"PassedBeforeStart",
     {"meeting on Saturday, December 12, 2026 at 8:00 am|12/12/2026|08:00:00"},
     "",
     12,
     9,
     41,
     0,
     "Meeting today at 8:00 am. Meeting today at 8:00 am. That was some time ago. I hope you were not late. I "
     "crossed this event off of my calender. ",
     {},
     {}},
    {"AWeekAheadOnADayPass",
     {"party on Saturday, December 19, 2026|12/19/2026|:"},
     "",
     12,
     9,
     41,
     0,
     "Party on Saturday, December 19. It's 1 week away. ",
     {},
     {"party on Saturday, December 19, 2026|12/19/2026|:"}},
    {"EarlierMonthOutsideADayPass",
     {"review on Monday, November 30, 2026 at 3:00 pm|11/30/2026|15:00:00"},
     "",
     12,
     9,
     41,
     1,
     "I crossed this event off of my calender. ",
     {},
     {}},
    {"NoMinuteRemindersWithCodeNine",
     {"lunch on Saturday, December 12, 2026 at 9:41 am|12/12/2026|09:41:00"},
     "lunch  (396)\r\n",
     12,
     9,
     41,
     1,
     "",
     {},
     {"lunch on Saturday, December 12, 2026 at 9:41 am|12/12/2026|09:41:00"}},
    {"UntimedLaterTheSameDay",
     {"pay bills on Saturday, December 12, 2026|12/12/2026|:"},
     "",
     12,
     9,
     41,
     1,
     "Pay bills. This event already happened, no specific time was given to me. Pay bills. I crossed this event off "
     "of my calender. ",
     {},
     {}},
    {"EqualRecordsAsOne",
     {"gym on Friday, December 11, 2026|12/11/2026|:", "gym on Friday, December 11, 2026|12/11/2026|:",
      "swim on Sunday, December 20, 2026|12/20/2026|:"},
     "gym  (895)\r\n",
     12,
     9,
     41,
     1,
     "Gym on Friday, December 11. This event already happened, no specific time was given to me. Gym on Friday, "
     "December 11. I will remind you of this event again tomorrow. ",
     {},
     {"gym on Saturday, December 12, 2026|12/12/2026|:", "gym on Saturday, December 12, 2026|12/12/2026|:",
      "swim on Sunday, December 20, 2026|12/20/2026|:"}},
};

// Each PassCase gets a fresh fixture, so files from one case never reach the next.
class ReminderPassTest : public OrganizerFixture, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ReminderPassTest, AnnouncesRunsAndRewrites) {
  const PassCase& c = GetParam();
  // The before rows go on disk in the same CR LF form the after rows are compared in.
  dir.write("apptmnts.dat", file(c.before));
  // Only a non-empty rules string writes UserEvnt.dat; an empty one leaves the file absent.
  if (*c.rules) dir.write("UserEvnt.dat", c.rules);
  setNow(2026, 12, c.day, c.hour, c.minute);
  RecordingHost host;
  ReminderEngine engine(host);
  // Presets the pass count; 0 and 1440 make this a day pass, as the cases with those counts show.
  engine.ReminderTicks = c.ticks;
  // One call is one pass: the file is read, announced, acted on and rewritten by the time it
  // returns.
  engine.Appointments_Timer();
  // The reply holds the text as shown, with tags already cut out, as the
  // CommandTagsRunAndAreCutOut case expects.
  EXPECT_EQ(host.reply, c.announcement);
  EXPECT_EQ(host.commands, c.commands);
  // The file must match byte for byte, line ends included, even when nothing changed.
  EXPECT_EQ(appointments(), file(c.after));
  // Every pass counts one tick, whether it announces or not.
  EXPECT_EQ(engine.ReminderTicks, c.ticks + 1);
  // No case may fall into the damaged-file question.
  EXPECT_TRUE(ui->boxes.empty());
}

// Names each instance after its case, so a failure names the scenario.
INSTANTIATE_TEST_SUITE_P(Passes, ReminderPassTest, ::testing::ValuesIn(kPasses),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
