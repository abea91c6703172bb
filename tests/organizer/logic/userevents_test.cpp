// User-defined event rules: the stored line, the look-up of an event's codes, and the file.
#include <gtest/gtest.h>

#include "organizer/logic/UserEventRecord.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

using organizer::EventRules;
using organizer::UserEventRecord;
using organizer_test::OrganizerFixture;

// Formatting trims the keyword, adds two spaces, and puts the three codes in parentheses. Parsing
// trims the line and the keyword, and takes the digits as days, minutes and repeat, in that order.
// A line with no keyword is rejected.
TEST(UserEventRecordTest, LineFormatBothWays) {
  EXPECT_EQ(organizer::formatEventLine({"Dentist", 2, 3, 6}), "Dentist  (236)");
  EXPECT_EQ(organizer::formatEventLine({" birthday ", 1, 9, 1}), "birthday  (191)");
  auto rule = organizer::parseEventLine("  team meeting  (473)  ");
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->Keyword, "team meeting");
  EXPECT_EQ(rule->DaysCode, 4);
  EXPECT_EQ(rule->MinutesCode, 7);
  EXPECT_EQ(rule->RepeatCode, 3);
  EXPECT_FALSE(organizer::parseEventLine("  (191)  "));
}

TEST(UserEventRecordTest, FirstMatchingRuleGivesTheCodes) {
  // "short" and "x(12)" are not valid rules.
  const EventRules rules({"birthday  (191)", "Birthday party  (555)", "at  (876)", "short", "x(12)"});
  struct Case {
    const char* text;
    int days, minutes, repeat;
  };
  // The text matches without regard to case and anywhere in a word. "Ann's BIRTHDAY party" matches
  // both "birthday" and "Birthday party", and the first rule wins with 1, 9, 1.
  const Case kCases[] = {
      {"Ann's BIRTHDAY party", 1, 9, 1},
      {"Lunch with Pat", 8, 7, 6},  // "at" inside a word
      {"Dentist", 0, 0, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(rules.GetEventData(c.text, 1), c.days) << c.text;
    EXPECT_EQ(rules.GetEventData(c.text, 2), c.minutes) << c.text;
    EXPECT_EQ(rules.GetEventData(c.text, 3), c.repeat) << c.text;
    // Selectors 1 to 3 pick days, minutes and repeat; selector 4 gives 0.
    EXPECT_EQ(rules.GetEventData(c.text, 4), 0) << c.text;
  }
}

using UserEventsFileTest = OrganizerFixture;

// Reading trims lines and accepts both LF and CR LF. Empty lines and lines that do not parse, such
// as "(12)", are dropped. Writing drops the same kind of lines, trims the rest and ends each with
// CR LF; an empty list gives an empty file.
TEST_F(UserEventsFileTest, ReadsLongLinesAndWritesThemWithCrLf) {
  EXPECT_TRUE(organizer::readEventLines().empty());
  dir.write("userevnt.dat", "birthday  (191)\n(12)\n  gym  (995)  \r\n\r\n");
  EXPECT_EQ(organizer::readEventLines(), (std::vector<std::string>{"birthday  (191)", "gym  (995)"}));
  organizer::writeEventLines({" caf\xe9  (236) ", "(123)", "abcde", "ab(c)"});
  EXPECT_EQ(dir.read("userevnt.dat"), "caf\xe9  (236)\r\n");
  organizer::writeEventLines({});
  EXPECT_EQ(dir.read("userevnt.dat"), "");
}

}  // namespace
