// The appointment sentence parser, its finishing step, and spoken times.
#include "skills/AppointmentParser.h"

#include <gtest/gtest.h>

#include "skills/AssistantTimeWords.h"
#include "tests/skills/AppointmentFixture.h"

namespace {

using testing_support::AppointmentFixture;

// One parser case: the sentence, the date expected from it, the hour it finally stores and the
// description expected to be left once date and time words are taken out.
struct ParseCase {
  const char* text;  // after the marker "-VELTEMP- "
  const char* date;  // "m/d/yyyy", or "" for no result
  int storedHour;    // -1 without a time
  // The description keeps a leading blank before the marker. Cases whose leftover words differ
  // override it; for example "GYM NEXT TUESDAY" keeps "NEXT" in the description.
  const char* description = " -VELTEMP- GYM";
};

// Today is Saturday, December 12, 2026.
const ParseCase kParses[] = {
    {"GYM TOMORROW AT 5:00 PM", "12/13/2026", 17},
    {"GYM TOMORROW AT 5:00", "12/13/2026", 17},
    {"GYM TOMORROW AT 9:00", "12/13/2026", 9},
    {"GYM TOMORROW AT 5", "12/13/2026", -1},
    {"GYM TOMORROW AT 5PM", "12/13/2026", -1},
    {"GYM TOMORROW AT NOON", "12/13/2026", 12},
    {"GYM TOMORROW AT 12:00", "12/13/2026", 12},
    {"GYM TOMORROW AT 12:30 AM", "12/13/2026", 0},
    {"GYM TOMORROW AT 12:30 PM", "12/13/2026", 12},
    {"GYM TOMORROW AT 0:30", "12/13/2026", 12},
    {"GYM TOMORROW AT 7:15 A.M.", "12/13/2026", 7},
    {"GYM TOMORROW AT 7:15 P.M.", "12/13/2026", 19},
    {"TEAM MEETING TOMORROW AT 3:00", "12/13/2026", 15, " -VELTEMP- TEAM MEETING"},
    {"TEAM MEETING TOMORROW AT 12:00", "12/13/2026", 12, " -VELTEMP- TEAM MEETING"},
    {"SHIPMENT TOMORROW AT 3:00 PM", "12/13/2026", 15, " -VELTEMP- SHIPMENT"},
    {"GYM IN 3 DAYS", "12/15/2026", -1},
    {"GYM IN THREE DAYS", "12/15/2026", -1},
    {"GYM IN A WEEK", "12/19/2026", -1},
    {"GYM IN 2 MONTHS", "2/12/2027", -1},
    {"GYM NEXT TUESDAY", "12/15/2026", -1, " -VELTEMP- GYM NEXT"},
    {"GYM ON SATURDAY", "12/19/2026", -1},
    {"GYM IN TWO HOURS", "", -1},
    {"GYM ON MARCH TWENTY FIRST", "3/21/2026", -1},
    {"GYM ON MARCH TWENTIETH", "3/20/2026", -1},
    {"GYM ON MARCH 20 AT ONE", "3/20/2026", -1},
    {"GYM ON MARCH THIRTY FIRST", "3/31/2026", -1},
    {"GYM ON MARCH FOURTEENTH", "3/14/2026", -1},
    {"GYM ON THE FOURTEENTH OF MARCH", "", -1},
    {"GYM ON 12/25/98", "12/25/1998", -1},
    {"GYM ON 12/25/2027", "12/25/2027", -1},
    {"GYM ON 12/25/05", "12/25/2026", -1},
    {"DENTIST APRIL 5 AT 10:15", "4/5/2026", 10, " -VELTEMP- DENTIST"},
    {"TENNIS ON MONDAY AT 10:00", "12/14/2026", 10, " -VELTEMP- TENNIS"},
    {"FORTY FIVE MINUTES RUN ON MONDAY", "12/14/2026", -1, " -VELTEMP- FORTY5 MINUTES RUN"},
    {"GYM SOON", "", -1},
    {"MEETING AT 5", "", -1},
};

class AppointmentParser : public AppointmentFixture {};

TEST_F(AppointmentParser, DatesTimesAndDescriptions) {
  for (const auto& c : kParses) {
    SCOPED_TRACE(c.text);
    // The marker is put back in front of each sentence before parsing, so every description is
    // expected to contain it.
    auto parsed = Assistant::ParseAppointment(std::string("-VELTEMP- ") + c.text);
    // An empty expected date means the parser must give no result at all, as for "IN TWO HOURS" or
    // "THE FOURTEENTH OF MARCH".
    if (!*c.date) {
      EXPECT_FALSE(parsed);
      continue;
    }
    ASSERT_TRUE(parsed);
    // Month, day and year are joined without zero padding, so February 12 compares as "2/12/2027".
    EXPECT_EQ(std::to_string(parsed->Month) + "/" + std::to_string(parsed->Day) + "/" +
                  std::to_string(parsed->Year),
              c.date);
    EXPECT_EQ(parsed->Description, c.description);
    EXPECT_EQ(parsed->HasTime, c.storedHour >= 0);
    if (c.storedHour >= 0) {
      // The hour is checked as FinishAppointmentText settles it, not as parsed: "5:00" with no AM
      // or PM gives 17, "9:00" stays 9, and "0:30" becomes 12.
      EXPECT_EQ(Assistant::FinishAppointmentText("", *parsed).Hour, c.storedHour);
    }
  }
}

// Said on Monday, December 14, "ON MONDAY" is expected to give the following Monday, the 21st, not
// the same day.
TEST_F(AppointmentParser, MondaySaidOnAMondayIsAWeekLater) {
  setToday(2026, 12, 14);
  auto parsed = Assistant::ParseAppointment("-VELTEMP- GYM ON MONDAY");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Day, 21);
}

TEST_F(AppointmentParser, ToPartAndTail) {
  auto parsed = Assistant::ParseAppointment("-VELTEMP- MEETING ON MONDAY AT 5:00 TO 6:00");
  ASSERT_TRUE(parsed);
  // The to-part keeps its words with two trailing blanks, and the start hour 5:00 still becomes
  // 17.
  EXPECT_EQ(parsed->ToPart, "TO 6:00  ");
  EXPECT_EQ(parsed->Hour, 17);
  parsed = Assistant::ParseAppointment("-VELTEMP- GYM TOMORROW AT 9:00 WITH THE TEAM");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Tail, "WITH THE TEAM");
  // Minutes are kept as text, so the leading zero of "00" survives.
  EXPECT_EQ(parsed->Minutes, "00");
}

// The parsed result is built by hand here, so only the finishing step is tested.
TEST_F(AppointmentParser, FinishingAddsTimeTailAndCapitals) {
  Assistant::ParsedAppointment p;
  p.HasTime = true;
  p.Hour = 15;
  p.Minutes = "05";
  p.Tail = "WITH SAM";
  auto done = Assistant::FinishAppointmentText("-VELTEMP- DENTIST ON SUNDAY, DECEMBER 13, 2026 ", p);
  // The text is lowered except for the day and month names, and "at 3:05 pm" and the lowered tail
  // are added after the date.
  EXPECT_EQ(done.Text, "-veltemp- dentist on Sunday, December 13, 2026 at 3:05 pm with sam");
  EXPECT_EQ(done.Hour, 15);
  EXPECT_EQ(done.Minutes, "05");
  // The reset clears HasTime, so the second finish adds no time, only the tail's effect.
  p = {};
  p.Tail = "Y.";
  // "YOU'VE" is expected to become "You have", the month name keeps its capital, and a full stop
  // ends the sentence.
  EXPECT_EQ(Assistant::FinishAppointmentText("YOU'VE A MAY DATE", p).Text, "You have a May date.");
}

struct RewriteCase {
  const char* said;
  const char* rewritten;
};

TEST(SpokenTimes, RewrittenIntoDigits) {
  const RewriteCase cases[] = {
      {"three thirty", "3:30"},
      {"eleven fifteen", "11:15"},
      {"three five", "3:5"},
      {"five o'clock", "5:00"},
      {"Five OClock", "5:00"},
      {"five pm", "5:00 pm"},
      {"5 pm", "5:00 pm"},
      {"5 p.m.", "5:00 pm"},
      {"seven a.m.", "7:00 am"},
      {"5pm", "5pm"},
      {"three twenty five", "three 20:5"},
      {"twenty one thirty", "21:30"},
      {"someone five", "someone five"},
      {"tennis at ten", "tennis at ten"},
      {"12:15 pm", "12:15:00 pm"},
      {"forty five", "forty five"},
      {"I have a meeting at two pm", "You have a meeting at 2:00 pm"},
      {"I'm late", "I'm late"},
      {"I a", "I a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Assistant::RewriteAppointment(c.said), c.rewritten) << c.said;
}

TEST(SpokenTimes, SmallNumbersInWords) {
  const std::pair<int16_t, const char*> cases[] = {
      {0, "zero"},         {7, "seven"},       {19, "nineteen"},
      {20, "twenty"},      {21, "twenty one"}, {40, "fourty"},
      {45, "fourty five"}, {60, "sixty"},      {69, "sixty nine"},
      {71, " one"},        {70, ""},           {-1, ""},
      {100, ""},           {123, " three"},
  };
  // ReadSmallNum spells "fourty". Seventy and up, and negatives, give no tens word: 70 and 100
  // give "", while 71 and 123 give only a ones word with a leading blank.
  for (const auto& [n, words] : cases) EXPECT_EQ(Assistant::ReadSmallNum(n), words) << n;
}

}  // namespace
