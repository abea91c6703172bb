// The appointment skill: sentences said on a fixed day, the replies and the records they store.
#include "skills/AssistantAppointments.h"

#include <gtest/gtest.h>

#include "base/Files.h"
#include "tests/skills/AppointmentFixture.h"

namespace {

using testing_support::AppointmentFixture;

// The sentence added after the reply of every stored event. It opens with the full stop, so a
// reply ending in a blank reads "pm .".
constexpr const char* kRemind = ".  I'll Remind you when this time is near.";

struct SentenceCase {
  // Sentences carry a leading and a trailing blank, as the skill is handed them.
  const char* sentence;
  const char* reply;   // the reply; for a stored event, the part before kRemind
  const char* record;  // the three stored lines joined by '|', or "" when nothing is stored
};

// Said on Saturday, December 12, 2026 at 9:41.
const SentenceCase kSentences[] = {
    // Schedule questions.
    {" what is my schedule ", "[ReadAppointment]", ""},
    {" what appointments do I have ", "[ReadAppointment]", ""},
    {" whatever happened to the appointments ", "[ReadAppointment]", ""},
    // Not for this skill.
    {" hi ", "", ""},
    // Farewells that name a day; asked to be reminded, or of an event, they are events.
    {" Goodbye Vel, see you tomorrow ", "", ""},
    {" ok bye, talk to you on Monday ", "", ""},
    {" good night, see you tomorrow at 8 ", "", ""},
    {" see you on Friday ", "", ""},
    {" bye, remind me to call Rob tomorrow at 9:00 ",
     "bye, remind me to call Rob on Sunday, December 13, 2026 at 9:00 am ",
     "bye, remind me to call Rob on Sunday, December 13, 2026 at 9:00 am|12/13/2026|09:00:00"},
    {" see you at the meeting tomorrow at 9:00 ",
     "see you at the meeting on Sunday, December 13, 2026 at 9:00 am ",
     "see you at the meeting on Sunday, December 13, 2026 at 9:00 am|12/13/2026|09:00:00"},
    {" I feel fine today ", "", ""},
    {" meeting today at 4 ", "", ""},
    {" meeting at 5 ", "", ""},
    {" on Monday at 5 ", "", ""},
    {" call mom in two hours ", "", ""},
    {" dentist on the fourteenth of March ", "", ""},
    {" dentist on April 31 ", "", ""},
    // Times.
    {" dentist tomorrow at 3:30 pm ", "dentist on Sunday, December 13, 2026 at 3:30 pm ",
     "dentist on Sunday, December 13, 2026 at 3:30 pm|12/13/2026|15:30:00"},
    {" gym tomorrow at 5:00 ", "gym on Sunday, December 13, 2026 at 5:00 pm ",
     "gym on Sunday, December 13, 2026 at 5:00 pm|12/13/2026|17:00:00"},
    {" gym tomorrow at 9:00 with the team ", "gym on Sunday, December 13, 2026 at 9:00 am with the team",
     "gym on Sunday, December 13, 2026 at 9:00 am with the team|12/13/2026|09:00:00"},
    {" gym tomorrow at 5 ", "gym on Sunday, December 13, 2026 ",
     "gym on Sunday, December 13, 2026|12/13/2026|:"},
    {" gym tomorrow at 5PM ", "gym on Sunday, December 13, 2026 ",
     "gym on Sunday, December 13, 2026|12/13/2026|:"},
    {" gym tomorrow at 5 pm ", "gym on Sunday, December 13, 2026 at 5:00 pm ",
     "gym on Sunday, December 13, 2026 at 5:00 pm|12/13/2026|17:00:00"},
    {" shipment due tomorrow at 12:30 am ", "shipment due on Sunday, December 13, 2026 at 12:30 am ",
     "shipment due on Sunday, December 13, 2026 at 12:30 am|12/13/2026|00:30:00"},
    {" shipment due tomorrow at 12:30 pm ", "shipment due on Sunday, December 13, 2026 at 12:30 pm ",
     "shipment due on Sunday, December 13, 2026 at 12:30 pm|12/13/2026|12:30:00"},
    {" shipment due tomorrow at 0:30 ", "shipment due on Sunday, December 13, 2026 at 12:30 pm ",
     "shipment due on Sunday, December 13, 2026 at 12:30 pm|12/13/2026|12:30:00"},
    {" lunch at noon tomorrow ", "lunch on Sunday, December 13, 2026 at 12:00 pm ",
     "lunch on Sunday, December 13, 2026 at 12:00 pm|12/13/2026|12:00:00"},
    {" meeting today at 4:00 ", "meeting on Saturday, December 12, 2026 at 4:00 pm ",
     "meeting on Saturday, December 12, 2026 at 4:00 pm|12/12/2026|16:00:00"},
    {" meeting at three thirty tomorrow ", "meeting on Sunday, December 13, 2026 at 3:30 pm ",
     "meeting on Sunday, December 13, 2026 at 3:30 pm|12/13/2026|15:30:00"},
    {" I have a meeting at two pm on Monday ", "you have a meeting on Monday, December 14, 2026 at 2:00 pm ",
     "you have a meeting on Monday, December 14, 2026 at 2:00 pm|12/14/2026|14:00:00"},
    {" on Monday at 5:00 you've got a meeting ",
     "you have got a meeting on Monday, December 14, 2026 at 5:00 pm ",
     "you have got a meeting on Monday, December 14, 2026 at 5:00 pm|12/14/2026|17:00:00"},
    {" gym in 3 days at 9:05 am ", "gym on Tuesday, December 15, 2026 at 9:05 am ",
     "gym on Tuesday, December 15, 2026 at 9:05 am|12/15/2026|09:05:00"},
    {" dentist April 5 at 10:15 ", "dentist on Monday, April 5, 2027 at 10:15 am ",
     "dentist on Monday, April 5, 2027 at 10:15 am|4/5/2027|10:15:00"},
    // As the add-entry window of the appointment book words its fields.
    {" dentist on 12/20/2026 at 15:30:00 ", "dentist on Sunday, December 20, 2026 at 3:30 pm ",
     "dentist on Sunday, December 20, 2026 at 3:30 pm|12/20/2026|15:30:00"},
    {" dentist on 12/20/2026 ", "dentist on Sunday, December 20, 2026 ",
     "dentist on Sunday, December 20, 2026|12/20/2026|:"},
    // AM and PM count only next to the time.
    {" team meeting tomorrow at 3:00 pm ", "team meeting on Sunday, December 13, 2026 at 3:00 pm ",
     "team meeting on Sunday, December 13, 2026 at 3:00 pm|12/13/2026|15:00:00"},
    {" team meeting tomorrow at 3:00 ", "team meeting on Sunday, December 13, 2026 at 3:00 pm ",
     "team meeting on Sunday, December 13, 2026 at 3:00 pm|12/13/2026|15:00:00"},
    {" team meeting tomorrow at 12:00 ", "team meeting on Sunday, December 13, 2026 at 12:00 pm ",
     "team meeting on Sunday, December 13, 2026 at 12:00 pm|12/13/2026|12:00:00"},
    {" shipment arrives tomorrow at 9:00 ", "shipment arrives on Sunday, December 13, 2026 at 9:00 am ",
     "shipment arrives on Sunday, December 13, 2026 at 9:00 am|12/13/2026|09:00:00"},
    // Names keep the capitals the user wrote, unless the whole sentence is in capitals.
    {" lunch with Sam tomorrow at 12:30 ", "lunch with Sam on Sunday, December 13, 2026 at 12:30 pm ",
     "lunch with Sam on Sunday, December 13, 2026 at 12:30 pm|12/13/2026|12:30:00"},
    {" I have a call with MIKE and Ann-Marie O'Neil tomorrow at 9:00 ",
     "you have a call with MIKE and Ann-Marie O'Neil on Sunday, December 13, 2026 at 9:00 am ",
     "you have a call with MIKE and Ann-Marie O'Neil on Sunday, December 13, 2026 at 9:00 am|12/13/2026|09:00:00"},
    {" LUNCH WITH SAM TOMORROW AT 1:30 ", "lunch with sam on Sunday, December 13, 2026 at 1:30 pm ",
     "lunch with sam on Sunday, December 13, 2026 at 1:30 pm|12/13/2026|13:30:00"},
    // Dates.
    {" party on January 2 ", "party on Saturday, January 2, 2027 ",
     "party on Saturday, January 2, 2027|1/2/2027|:"},
    {" report due 12/25/2027 ", "report due on Saturday, December 25, 2027 ",
     "report due on Saturday, December 25, 2027|12/25/2027|:"},
    {" dentist on 12/25/05 ", "dentist on Friday, December 25, 2026 ",
     "dentist on Friday, December 25, 2026|12/25/2026|:"},
    {" call mom in three days ", "call mom on Tuesday, December 15, 2026 ",
     "call mom on Tuesday, December 15, 2026|12/15/2026|:"},
    {" review in 2 months ", "review on Friday, February 12, 2027 months",
     "review on Friday, February 12, 2027 months|2/12/2027|:"},
    {" hike next Tuesday ", "hike next on Tuesday, December 15, 2026 ",
     "hike next on Tuesday, December 15, 2026|12/15/2026|:"},
    {" chess on Saturday ", "chess on Saturday, December 19, 2026 ",
     "chess on Saturday, December 19, 2026|12/19/2026|:"},
    {" lunch on February 29 at 12:30 pm ", "lunch on Sunday, February 28, 2027 at 12:30 pm ",
     "lunch on Sunday, February 28, 2027 at 12:30 pm|2/28/2027|12:30:00"},
    // Number words and tens as whole words.
    {" dinner on March 20 at one ", "dinner on Saturday, March 20, 2027 ",
     "dinner on Saturday, March 20, 2027|3/20/2027|:"},
    {" dinner on March twenty first ", "dinner on Sunday, March 21, 2027 ",
     "dinner on Sunday, March 21, 2027|3/21/2027|:"},
    {" dinner on March twentieth ", "dinner on Saturday, March 20, 2027 ",
     "dinner on Saturday, March 20, 2027|3/20/2027|:"},
    {" dinner on March fourteenth ", "dinner on Sunday, March 14, 2027 ",
     "dinner on Sunday, March 14, 2027|3/14/2027|:"},
    {" tennis on Monday at 10:00 ", "tennis on Monday, December 14, 2026 at 10:00 am ",
     "tennis on Monday, December 14, 2026 at 10:00 am|12/14/2026|10:00:00"},
    // Delete words only as whole words.
    {" buy an eraser on Monday at 10:00 ", "buy an eraser on Monday, December 14, 2026 at 10:00 am ",
     "buy an eraser on Monday, December 14, 2026 at 10:00 am|12/14/2026|10:00:00"},
    {" cancel the meeting on Friday at 10:00 ", " ", ""},
    // The to-part and the marker.
    {" on Monday at 5 to 6:00 ", "on Monday, December 14, 2026 at 6:00 pm TO 6:00  ",
     "on Monday, December 14, 2026 at 6:00 pm|12/14/2026|18:00:00"},
    {" -VelTemp- test tomorrow at 10:00 ", "test on Sunday, December 13, 2026 at 10:00 am ",
     "test on Sunday, December 13, 2026 at 10:00 am|12/13/2026|10:00:00"},
};

std::string expectedReply(const SentenceCase& c) {
  // Without a record the reply is the whole expected answer: "", the schedule tag, or a lone blank
  // for a delete that found nothing.
  if (!*c.record) return c.reply;
  return std::string(c.reply) + kRemind;
}

// Turns "text|date|time" into the file's three lines, each ending in CR LF. For example,
// "a|1/2/2027|:" becomes "a\r\n1/2/2027\r\n:\r\n".
std::string expectedFile(const SentenceCase& c) {
  std::string lines = c.record;
  // No record means no file, and fileOrEmpty reads a missing file as "".
  if (lines.empty()) return lines;
  for (auto& ch : lines) {
    if (ch == '|') ch = '\n';
  }
  std::string out;
  // The extra "\n" gives the third line its own line end before every "\n" is widened to CR LF.
  for (char ch : lines + "\n") out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return out;
}

class AppointmentSkill : public AppointmentFixture {
 protected:
  // A missing or unreadable file reads as "", so "nothing stored" and "an empty file" compare
  // equal.
  std::string fileOrEmpty() const {
    return vel::tryReadWholeFile(dir / "apptmnts.dat").value_or(std::string());
  }
};

// Each case runs on the fixture's Saturday, December 12, 2026.
TEST_F(AppointmentSkill, SentencesGiveTheirRepliesAndRecords) {
  for (const auto& c : kSentences) {
    SCOPED_TRACE(c.sentence);
    // The file is removed before each sentence, so no record from an earlier case is left in the
    // file or draws a conflict warning into this reply.
    std::filesystem::remove(dir / "apptmnts.dat");
    std::string reply = Assistant::GetAppointment(c.sentence, "");
    EXPECT_EQ(reply, expectedReply(c));
    EXPECT_EQ(fileOrEmpty(), expectedFile(c));
    // RemindersAllowed is expected to be set again after every sentence, whether or not anything
    // was stored.
    EXPECT_TRUE(app.shared.RemindersAllowed);
  }
}

// The reply as said for an event without a to-part: the event text ends in a blank, so a blank
// stands before the full stop.
TEST_F(AppointmentSkill, ABlankStandsBeforeTheFullStop) {
  EXPECT_EQ(Assistant::GetAppointment(" dentist tomorrow at 3:30 pm ", ""),
            "dentist on Sunday, December 13, 2026 at 3:30 pm .  I'll Remind you when this time is near.");
  // The capital of the first word is not kept, and "December 16" without a weekday resolves to
  // Wednesday of the same year.
  EXPECT_EQ(Assistant::GetAppointment(" Dentist on December 16 at 3:30 pm ", ""),
            "dentist on Wednesday, December 16, 2026 at 3:30 pm .  I'll Remind you when this time is near.");
}

// Only the month name without a day beeps: the sentence with "March 14" is answered and the beep
// count stays at one.
TEST_F(AppointmentSkill, AMissingDayAfterAMonthNameBeeps) {
  EXPECT_EQ(Assistant::GetAppointment(" dentist on the fourteenth of March ", ""), "");
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(Assistant::GetAppointment(" dentist on March 14 ", "").empty(), false);
  EXPECT_EQ(ui->beeps, 1);
}

// February 29 is kept in a leap year. Said with the year 2028 in March 2027, or without a year in
// December 2027, both give 2/29/2028. Said in 2026, the skill cases instead store 2/28/2027.
TEST_F(AppointmentSkill, LeapDayStaysInALeapYear) {
  setToday(2027, 3, 1);
  Assistant::GetAppointment(" party on February 29 2028 ", "");
  setToday(2027, 12, 12);
  Assistant::GetAppointment(" party on February 29 ", "");
  EXPECT_EQ(appointments(),
            "party on Tuesday, February 29, 2028\r\n2/29/2028\r\n:\r\n"
            "party on Tuesday, February 29, 2028\r\n2/29/2028\r\n:\r\n");
}

// A second event is appended after the first, never sorted by date: December 13 stays above
// January 2.
TEST_F(AppointmentSkill, RecordsAreAppendedInTheOrderSaid) {
  Assistant::GetAppointment(" dentist tomorrow at 3:30 pm ", "");
  Assistant::GetAppointment(" party on January 2 ", "");
  EXPECT_EQ(appointments(),
            "dentist on Sunday, December 13, 2026 at 3:30 pm\r\n12/13/2026\r\n15:30:00\r\n"
            "party on Saturday, January 2, 2027\r\n1/2/2027\r\n:\r\n");
}

// Without a brain object, event sentences and rewording give "", the schedule question still gives
// its tag, and no file is created.
TEST_F(AppointmentSkill, WithoutABrainObjectNothingIsAnswered) {
  app.setBrain(nullptr);
  EXPECT_EQ(Assistant::GetAppointment(" dentist tomorrow at 3:30 pm ", ""), "");
  EXPECT_EQ(Assistant::GetAppointment(" what is my schedule ", ""), "[ReadAppointment]");
  EXPECT_EQ(Assistant::ReformatDate("dentist on Saturday, December 12, 2026", ""), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "apptmnts.dat"));
}

// A line end inside the sentence is not carried into the record, so the file still holds exactly
// three lines, with the text after the line end in the first.
TEST_F(AppointmentSkill, ALineEndInTheSentenceKeepsTheThreeLineRecord) {
  Assistant::GetAppointment(" dentist\r\nbring the x-rays tomorrow at 3:30 pm ", "");
  auto lines = vel::splitLines(appointments());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("bring the x-rays on Sunday"), std::string::npos);
  EXPECT_EQ(lines[1], "12/13/2026");
  EXPECT_EQ(lines[2], "15:30:00");
}

// The dentist at 10:00 is within an hour of the gym at 11:00, so the second reply ends with the
// warning and the dentist's event text.
TEST_F(AppointmentSkill, AnEventWithinAnHourDrawsAWarning) {
  Assistant::GetAppointment(" dentist tomorrow at 10:00 ", "");
  std::string reply = Assistant::GetAppointment(" gym tomorrow at 11:00 ", "");
  EXPECT_EQ(reply, std::string("gym on Sunday, December 13, 2026 at 11:00 am ") + kRemind +
                       " This event may have a conflict with another event. "
                       "dentist on Sunday, December 13, 2026 at 10:00 am");
  // 12:01 pm is 61 minutes after the gym, so no warning is given. Nine lines show that all three
  // events were stored, the warned one as well.
  reply = Assistant::GetAppointment(" lunch tomorrow at 12:01 pm ", "");
  EXPECT_EQ(reply.find("conflict"), std::string::npos);
  EXPECT_EQ(vel::splitLines(appointments()).size(), 9u);
}

TEST_F(AppointmentSkill, ADeleteRequestRemovesTheEventAndStoresNothing) {
  Assistant::GetAppointment(" dentist tomorrow at 10:00 ", "");
  Assistant::GetAppointment(" gym tomorrow at 11:00 ", "");
  // The delete reply quotes the removed event text followed by two blanks, and only the gym record
  // is left.
  std::string reply = Assistant::GetAppointment(" cancel the dentist tomorrow at 10:00 ", "");
  EXPECT_EQ(reply,
            "I have removed the following event from the calendar: "
            "dentist on Sunday, December 13, 2026 at 10:00 am  ");
  EXPECT_EQ(appointments(), "gym on Sunday, December 13, 2026 at 11:00 am\r\n12/13/2026\r\n11:00:00\r\n");
  // Without a time, "erase the gym tomorrow" removes nothing: the reply is a lone blank and the
  // three lines stay.
  EXPECT_EQ(Assistant::GetAppointment(" erase the gym tomorrow ", ""), " ");
  EXPECT_EQ(vel::splitLines(appointments()).size(), 3u);
}

// Questions about a day or time store nothing. Questions that ask to remind or add store an event,
// and a question that asks to cancel removes one.
TEST_F(AppointmentSkill, AQuestionIsNoEventUnlessItAsksToRemindAddOrDelete) {
  for (const char* asked :
       {" What's the weather tomorrow? ", " is it going to rain on Friday ",
        " how about lunch on Friday at noon? ", " What time is sunset on Monday at 5:00 pm? "}) {
    EXPECT_EQ(Assistant::GetAppointment(asked, ""), "") << asked;
  }
  EXPECT_EQ(fileOrEmpty(), "");
  EXPECT_NE(
      Assistant::GetAppointment(" Can you remind me to call mom tomorrow at 5:00 pm? ", "").find("call mom"),
      std::string::npos);
  EXPECT_NE(
      Assistant::GetAppointment(" Could you add lunch with Sam on Friday at 1:00 pm to my calendar? ", "")
          .find("lunch"),
      std::string::npos);
  // Six lines mean the two requests stored two records.
  EXPECT_EQ(vel::splitLines(fileOrEmpty()).size(), 6u);
  EXPECT_NE(
      Assistant::GetAppointment(" Can you cancel my appointment tomorrow at 5:00 pm? ", "").find("removed"),
      std::string::npos);
  // The cancel matched the call-mom record at tomorrow 5:00 pm, leaving only the lunch record.
  EXPECT_EQ(vel::splitLines(fileOrEmpty()).size(), 3u);
}

TEST_F(AppointmentSkill, AFileThatCannotBeWrittenIsNotConfirmed) {
  // VelDir points at a folder that does not exist, so opening the file for writing fails.
  app.shared.VelDir = (dir / "missing-folder").string() + "/";
  std::string reply = Assistant::GetAppointment(" dentist tomorrow at 3:30 pm ", "");
  // On a failed write the reply is the failure message alone, without kRemind, and
  // RemindersAllowed is still set.
  EXPECT_EQ(reply, "I could not write this event to the appointment file.");
  EXPECT_TRUE(app.shared.RemindersAllowed);
}

struct RewordCase {
  const char* sentence;
  const char* format;
  const char* result;
};

// ReformatDate on stored event texts. An empty format drops the date, "h:mmam/pm" says "today" for
// today's date, an unknown format acts like an empty one, and "Long Date" keeps the text. A
// leading date or the marker is dropped, and a text without a date gives "" under "Long Date".
TEST_F(AppointmentSkill, StoredEventsAreReworded) {
  const RewordCase cases[] = {
      {"dentist on Saturday, December 12, 2026 at 3:30 pm", "", "dentist at 3:30 pm"},
      {"dentist on Saturday, December 12, 2026 at 3:30 pm", "h:mmam/pm", "dentist today at 3:30 pm"},
      {"dentist on Saturday, December 12, 2026 at 3:30 pm", "Xh:mmam/pm", "dentist at 3:30 pm"},
      {"dentist on Sunday, December 13, 2026 at 3:30 pm", "Long Date",
       "dentist on Sunday, December 13, 2026 at 3:30 pm"},
      {"party on Saturday, January 2, 2027", "Long Date", "party on Saturday, January 2, 2027"},
      {"party on Saturday, January 2, 2027", "", "party"},
      {"Monday, December 14, 2026 call mom", "", "call mom"},
      {"x", "Long Date", "x"},
      {"", "", ""},
      {"call mom soon", "Long Date", ""},
      {"-VELTEMP- dentist on Saturday, December 12, 2026", "", "dentist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sentence) + " / " + c.format);
    EXPECT_EQ(Assistant::ReformatDate(c.sentence, c.format), c.result);
  }
  // Rewording reads nothing from the file and never creates it.
  EXPECT_FALSE(std::filesystem::exists(dir / "apptmnts.dat"));
}

}  // namespace

namespace {

// Sentences from outside that must neither crash nor leave anything but whole records behind.
TEST_F(AppointmentSkill, HostileSentencesKeepTheFileWhole) {
  // The file is not removed between these sentences, so each check covers the whole file built so
  // far.
  const std::string hostile[] = {
      "",
      " -veltemp- ",
      " : ",
      " meeting on :::: at :: ",
      " meeting in 99999999999999999999 days ",
      " meeting in 1e308 days at 10:00 ",
      " meeting in -5 weeks ",
      " meeting on 99/99/9999 at 99:99 ",
      " meeting on 0/0/0 ",
      " meeting on 12/31/9999 at 11:59 pm ",
      " meeting on 1-1-0100 ",
      " meeting on march march march - - - ",
      " to 1: to 2: to twelve on Monday ",
      std::string(" caf\xE9 \xFC\xFF\x80 tomorrow at 10:00 "),
      " meeting tomorrow at 10:00\r\n\r\n\r\n ",
      std::string(5000, 'x') + " tomorrow at 10:00 ",
      " twenty twenty twenty one one one tomorrow ",
  };
  for (const auto& s : hostile) {
    SCOPED_TRACE(s.substr(0, 60));
    Assistant::GetAppointment(s, "");
    Assistant::ReformatDate(s, "Long Date");
    // A line count that is not a multiple of three would mean a record was written only in part.
    EXPECT_EQ(vel::splitLines(vel::tryReadWholeFile(dir / "apptmnts.dat").value_or("")).size() % 3, 0u);
    EXPECT_TRUE(app.shared.RemindersAllowed);
  }
}

}  // namespace

// Delete words count in any inflection, but longer words built on them ("cancellation", "eraser",
// "removal") do not.
TEST_F(AppointmentSkill, DeleteWordsCountWithTheirInflections) {
  struct Case {
    const char* sentence;
    bool deletes;
  };
  const Case cases[] = {
      {" cancel the plumber in 3 days at 3:30 pm ", true},
      {" I cancelled the plumber visit in 3 days at 3:30 pm ", true},
      {" I canceled the plumber in 3 days at 3:30 pm ", true},
      {" she cancels the plumber in 3 days at 3:30 pm ", true},
      {" cancelling the plumber in 3 days at 3:30 pm ", true},
      {" delete the plumber in 3 days at 3:30 pm ", true},
      {" I deleted the plumber in 3 days at 3:30 pm ", true},
      {" removed the plumber in 3 days at 3:30 pm ", true},
      {" remove the plumber in 3 days at 3:30 pm ", true},
      {" erased the plumber in 3 days at 3:30 pm ", true},
      {" erase the plumber in 3 days at 3:30 pm ", true},
      {" cancellation fee due in 3 days at 3:30 pm ", false},
      {" buy an eraser in 3 days at 3:30 pm ", false},
      {" plumber removal in 3 days at 3:30 pm ", false},
  };
  const std::string plumber =
      "plumber on Tuesday, December 15, 2026 at 3:30 pm\r\n12/15/2026\r\n15:30:00\r\n";
  for (const auto& c : cases) {
    // Each case starts from the single plumber record on Tuesday, December 15, at 3:30 pm.
    dir.write("apptmnts.dat", plumber);
    const std::string reply = Assistant::GetAppointment(c.sentence, "");
    if (c.deletes) {
      // A delete sentence must remove the plumber record and leave the file empty.
      EXPECT_EQ(fileOrEmpty(), "") << c.sentence;
      EXPECT_NE(reply.find("removed"), std::string::npos) << c.sentence << " -> " << reply;
    } else {
      // Stored beside the plumber's visit, with the warning about it.
      EXPECT_EQ(vel::splitLines(fileOrEmpty()).size(), 6u) << c.sentence;
      EXPECT_NE(reply.find("Remind you"), std::string::npos) << c.sentence << " -> " << reply;
    }
  }
}

// AsksForReminder needs a remind or remember word together with a day or time. "tonight" counts as
// one, but a bare "remind me", a question with "remember", and "reminders" do not.
TEST_F(AppointmentSkill, RemindersWithADayOrTimeAreAppointments) {
  struct Case {
    const char* sentence;
    bool asks;
  };
  const Case cases[] = {
      {"remind me to call mom tomorrow at 5:00 pm", true},
      {"Please remind me to buy milk on Friday", true},
      {"remember to water the plants at 6 pm", true},
      {"Remind me to phone Anna tonight", true},
      {"remind me to call mom", false},
      {"do you remember to call", false},
      {"call mom tomorrow at 5:00 pm", false},
      {"reminders at 5 pm", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Assistant::AsksForReminder(c.sentence), c.asks) << c.sentence;
  const std::string reply = Assistant::GetAppointment(" remind me to call mom tomorrow at 5:00 pm ", "");
  EXPECT_NE(reply.find("call mom on Sunday, December 13, 2026 at 5:00 pm"), std::string::npos) << reply;
  EXPECT_NE(fileOrEmpty().find("12/13/2026\r\n17:00:00"), std::string::npos) << fileOrEmpty();
}
