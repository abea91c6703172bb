// The appointment book's months and its deletion from the appointment file.
#include <gtest/gtest.h>

#include <array>

#include "organizer/logic/AppointmentBook.h"
#include "organizer/logic/AppointmentStore.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

using organizer::CalendarMonth;
using organizer_test::OrganizerFixture;

using AppointmentBookTest = OrganizerFixture;

// first is day 1's cell, so it equals the weekday offset with Sunday at 0. last - first + 1 is the
// month's length: for August 2026, 36 - 6 + 1 = 31, and for leap February 2028, 30 - 2 + 1 = 29.
TEST_F(AppointmentBookTest, MonthsFillTheirCells) {
  struct Case {
    int year, month;
    int first, last;  // cells of day 1 and of the last day
  };
  const Case kCases[] = {
      {2026, 8, 6, 36},   // starts on a Saturday, 31 days
      {2026, 11, 0, 29},  // starts on a Sunday
      {2028, 2, 2, 30},   // leap February from a Tuesday
      {2026, 2, 0, 27},
  };
  for (const Case& c : kCases) {
    CalendarMonth cal = organizer::MakeCal(c.year, c.month);
    SCOPED_TRACE(cal.Label8);
    EXPECT_EQ(cal.captions[c.first], " 1");
    EXPECT_EQ(organizer::leadingNumber(cal.captions[c.last]), c.last - c.first + 1);
    // Every cell before day 1 or after the last day must have an empty caption, so no neighbouring
    // month's days appear as text.
    for (int cell = 0; cell < organizer::kDayCells; ++cell)
      EXPECT_EQ(cal.captions[cell].empty(), cell < c.first || cell > c.last) << cell;
  }
  // The label is the month name, two blanks and the year.
  EXPECT_EQ(organizer::MakeCal(2004, 12).Label8, "December  2004");
}

// The file keeps canonical dates: a locale putting the day first changes none of the cells.
TEST_F(AppointmentBookTest, EntriesStandInTheirDaysInFileOrder) {
  // The January 2027 and March 2026 records lie outside December 2026 and must stay out of its
  // cells. entriesOnDay still finds the March record by its own date.
  dir.write("apptmnts.dat",
            "dentist on Saturday, December 12, 2026 at 3:30 pm\r\n12/12/2026\r\n15:30:00\r\n"
            "gym on Monday, December 14, 2026 at 6:00 pm\r\n12/14/2026\r\n18:00:00\r\n"
            "pay rent on Monday, December 14, 2026\r\n12/14/2026\r\n:\r\n"
            "party on Friday, January 1, 2027\r\n1/1/2027\r\n:\r\n"
            "school on Thursday, March 12, 2026\r\n3/12/2026\r\n:\r\n");
  for (const auto& order :
       {std::array<std::string, 3>{"MM", "DD", "YYYY"}, {"DD", "MM", "YYYY"}, {"YYYY", "MM", "DD"}}) {
    SCOPED_TRACE(order[0]);
    app.shared.DatePartOrder = order;
    CalendarMonth cal = organizer::MakeCal(2026, 12);
    // An offset of 2 puts day d in cell d + 1, written below as 2 + (d - 1).
    EXPECT_EQ(cal.offset, 2);
    EXPECT_EQ(cal.captions[2 + 11], " 12 -Dentist today at 3:30 pm");
    // One day's entries follow file order, each added as " -" with the event capitalised and a
    // 12-hour time but no date; a record with no time adds only its event.
    EXPECT_EQ(cal.captions[2 + 13], " 14 -Gym at 6:00 pm -Pay rent");
    EXPECT_EQ(cal.captions[2 + 14], " 15");
    // The add-entry date is built as M/D/YYYY without zero padding, from the shown month and the
    // given day, whatever the part order.
    EXPECT_EQ(organizer::addEntryDateText(cal, 5), "12/5/2026");
    EXPECT_EQ(organizer::entriesOnDay(2026, 12, 14).size(), 2u);
    EXPECT_EQ(organizer::entriesOnDay(2026, 3, 12).size(), 1u);
    EXPECT_TRUE(organizer::entriesOnDay(2026, 12, 3).empty());
  }
}

// When one choice matches two identical records, only the first is removed. A choice with no match
// removes nothing, the trailing line too short to be a record is kept unchanged, and an empty
// choice list leaves the file as it was.
TEST_F(AppointmentBookTest, RemovesEachChosenRecordOnceAndKeepsTheRest) {
  const std::string gym = "gym\r\n12/14/2026\r\n18:00:00\r\n";
  const std::string rent = "pay rent <b>\r\n12/14/2026\r\n:\r\n";
  const std::string other = "party\r\n1/1/2027\r\n:\r\n";
  dir.write("apptmnts.dat", gym + rent + gym + other + "left over\r\n");
  organizer::removeEntries({{"gym", "12/14/2026", "18:00:00"}, {"not there", "12/14/2026", ":"}});
  EXPECT_EQ(appointments(), rent + gym + other + "left over\r\n");
  // Removing entries leaves RemindersAllowed set.
  EXPECT_TRUE(app.shared.RemindersAllowed);
  organizer::removeEntries({});
  EXPECT_EQ(appointments(), rent + gym + other + "left over\r\n");
}

}  // namespace

namespace {

// LF, CR and CRLF each end a line. Each full group of three lines becomes a record, and any
// leftover lines, empty ones included, go to rest. storedText writes everything back with CRLF
// endings. An empty text gives no records.
TEST(AppointmentStoreTest, ReadsEveryLineEndAndKeepsWhatIsLeftOver) {
  auto stored = organizer::storedAppointments("a\nb\rc\r\nd\r\n\r\n");
  ASSERT_EQ(stored.records.size(), 1u);
  EXPECT_EQ(stored.records[0].EventText, "a");
  EXPECT_EQ(stored.records[0].Date, "b");
  EXPECT_EQ(stored.records[0].Time, "c");
  EXPECT_EQ(stored.rest, (std::vector<std::string>{"d", ""}));
  EXPECT_EQ(organizer::storedText(stored), "a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_TRUE(organizer::storedAppointments("").records.empty());
}

}  // namespace
