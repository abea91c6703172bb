// The add-entry window's behaviour: typed times, the composed sentence and what the skill stores.
#include <gtest/gtest.h>

#include "organizer/logic/AddEntry.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

using organizer::AddEntryStatus;
using organizer_test::OrganizerFixture;

// Each pair is a typed time and the 24-hour text entryTime must return, with null meaning it must
// be rejected. The rows show that the hour has no leading zero, missing seconds become 00 and
// blanks around the text are ignored. 12 AM becomes hour 0 and 12 PM stays 12. Hours or minutes
// out of range, a bare number, a 24-hour time with a suffix and trailing words are all refused.
TEST(AddEntryTimeTest, ReadsClockTimes) {
  const std::pair<const char*, const char*> kTimes[] = {
      {"3:30 p.m.", "15:30:00"},
      {"3:30PM", "15:30:00"},
      {"15:30", "15:30:00"},
      {"7 pm", "19:00:00"},
      {"12:15 AM", "0:15:00"},
      {"12:00 pm", "12:00:00"},
      {"0:45", "0:45:00"},
      {" 9:05:30 a.m. ", "9:05:30"},
      {"25:00", nullptr},
      {"soon", nullptr},
      {"7", nullptr},
      {"13:00 pm", nullptr},
      {"9:60", nullptr},
      {"9:30 tonight", nullptr},
  };
  for (const auto& [typed, time] : kTimes) {
    // value_or("none") turns a wrongly refused time into a readable mismatch. Streaming the typed
    // text names the failing row.
    auto read = organizer::entryTime(typed);
    if (time)
      EXPECT_EQ(read.value_or("none"), time) << typed;
    else
      EXPECT_FALSE(read) << typed;
  }
}

using AddEntryTest = OrganizerFixture;

TEST_F(AddEntryTest, StoresWhatTheWindowAdds) {
  struct Case {
    const char* event;
    const char* time;
    AddEntryStatus status;
    const char* sentence;
    const char* stored;  // the record added, "" for none
  };
  // The sentence repeats the event as typed with the date and the time; only the 12:15 AM row
  // keeps the 12-hour form. The stored record is three CRLF lines: the event in lower case with
  // the long date and a 12-hour time, then the date, then the zero-padded time or a lone colon
  // when no time was typed. Refused rows add nothing.
  const Case kCases[] = {
      {"Dentist", "3:30 p.m.", AddEntryStatus::Added, "Dentist on 12/15/2026 at 15:30:00",
       "dentist on Tuesday, December 15, 2026 at 3:30 pm\r\n12/15/2026\r\n15:30:00\r\n"},
      {"Dentist", "", AddEntryStatus::Added, "Dentist on 12/15/2026",
       "dentist on Tuesday, December 15, 2026\r\n12/15/2026\r\n:\r\n"},
      {"Night shift", "12:15 AM", AddEntryStatus::Added, "Night shift on 12/15/2026 at 12:15 am",
       "night shift on Tuesday, December 15, 2026 at 12:15 am\r\n12/15/2026\r\n00:15:00\r\n"},
      {"Cancel dentist", "", AddEntryStatus::Added, "Cancel dentist on 12/15/2026",
       "cancel dentist on Tuesday, December 15, 2026\r\n12/15/2026\r\n:\r\n"},
      {"Dentist", "25:00", AddEntryStatus::InvalidTime, "", ""},
      {"Dentist", "soon", AddEntryStatus::InvalidTime, "", ""},
      {"  ", "3:00 pm", AddEntryStatus::NoEvent, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.event) + " / " + c.time);
    // Emptying the file before each case keeps records from earlier rows out of appointments().
    dir.write("apptmnts.dat", "");
    auto result = organizer::addEntry(c.event, c.time, "12/15/2026");
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.sentence, c.sentence);
    EXPECT_EQ(appointments(), c.stored);
  }
}

// A leading request word such as "Cancel" stays part of the new event and removes nothing. With a
// record already on that day, the reply quotes it as a possible conflict, and both records remain,
// old first.
TEST_F(AddEntryTest, ARequestWordNeverDeletesAndTheConflictIsReported) {
  dir.write("apptmnts.dat", "dentist on Tuesday, December 15, 2026 at 3:30 pm\r\n12/15/2026\r\n15:30:00\r\n");
  auto result = organizer::addEntry("Cancel the dentist", "4:00 pm", "12/15/2026");
  EXPECT_EQ(result.status, AddEntryStatus::Added);
  EXPECT_NE(result.reply.find("This event may have a conflict with another event. dentist on Tuesday"),
            std::string::npos)
      << result.reply;
  EXPECT_EQ(appointments(),
            "dentist on Tuesday, December 15, 2026 at 3:30 pm\r\n12/15/2026\r\n15:30:00\r\n"
            "cancel the dentist on Tuesday, December 15, 2026 at 4:00 pm\r\n12/15/2026\r\n16:00:00\r\n");
}

}  // namespace
