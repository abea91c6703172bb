// Canonical date text under month-day-year, day-month-year and year-month-day locales.
#include "core/Y2KFix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/App.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUi.h"

namespace {

using namespace core::Y2KFix;

// The default clock of 9:41:07 is what TodayAndNow expects Y2KNow to print.
std::tm fixedTime(int year, int month, int day, int hour = 9, int minute = 41, int second = 7) {
  return testing_support::localTime(year, month, day, hour, minute, second);
}

// Each test runs once per locale order, stored in DatePartOrder, with the clock pinned to
// 12/12/2026.
class Y2KFixTest : public ::testing::TestWithParam<std::array<std::string, 3>> {
 protected:
  Y2KFixTest() : m_app(std::make_shared<testing_support::RecordingUi>()) {
    m_app.shared.DatePartOrder = GetParam();
    m_app.localNow = [] { return fixedTime(2026, 12, 12); };
  }
  core::App m_app;
};

const std::array<std::string, 3> kMdy{"MM", "DD", "YYYY"};
const std::array<std::string, 3> kDmy{"DD", "MM", "YYYY"};
const std::array<std::string, 3> kYmd{"YYYY", "MM", "DD"};

// ToLocalDate reorders a canonical month/day/year date into the locale order and ToCanonicalDate
// undoes it; text with a time stays canonical, time alone passes through, and dateless text is
// returned as is but makes ToCanonicalDate throw.
TEST_P(Y2KFixTest, LocalFormFollowsTheLocaleOrder) {
  std::string local = ToLocalDate("12/25/2003");
  const char* expected = GetParam() == kMdy ? "12/25/2003" : GetParam() == kDmy ? "25/12/2003" : "2003/12/25";
  EXPECT_EQ(local, expected);
  EXPECT_EQ(ToCanonicalDate(local), "12/25/2003");
  EXPECT_EQ(ToLocalDate("12/11/2026 15:30:00"), "12/11/2026 15:30:00");
  EXPECT_EQ(ToCanonicalDate("15:30:00"), "15:30:00");
  EXPECT_EQ(ToLocalDate("no date"), "no date");
  EXPECT_THROW(ToCanonicalDate("no date"), std::exception);
}

// Parts are read in canonical order whatever the locale; weekdays run 1 for Sunday to 7 for
// Saturday, and dashes work as separators.
TEST_P(Y2KFixTest, ReadingGivesTheCanonicalParts) {
  EXPECT_EQ(Y2KMonth("1/2/2004"), 1);
  EXPECT_EQ(Y2KDay("1/2/2004"), 2);
  EXPECT_EQ(Y2KYear("1/2/2004"), 2004);
  EXPECT_EQ(Y2KWeekday("1/4/2004"), 1);    // a Sunday
  EXPECT_EQ(Y2KWeekday("12/12/2026"), 7);  // a Saturday
  EXPECT_EQ(Y2KMonth("12-25-2003"), 12);
}

// Adding months clamps to the month's last day (1/31 plus one month gives 2/28 in 2003, 2/29 in
// 2004), and a leap day plus a year gives 2/28/2029. Differences count boundaries crossed, not
// whole periods: 12/31 to 1/1 is one year, and weeks start on Sunday.
TEST_P(Y2KFixTest, ArithmeticOnCanonicalText) {
  EXPECT_EQ(Y2KDateAdd("m", 1, "1/31/2003"), "2/28/2003");
  EXPECT_EQ(Y2KDateAdd("m", 1, "1/31/2004"), "2/29/2004");
  EXPECT_EQ(Y2KDateAdd("d", 7, "12/28/2003"), "1/4/2004");
  EXPECT_EQ(Y2KDateAdd("ww", 2, "12/28/2003"), "1/11/2004");
  EXPECT_EQ(Y2KDateAdd("yyyy", 1, "2/29/2028"), "2/28/2029");
  EXPECT_EQ(Y2KDateDiff("d", "12/12/2026", "1/2/2027"), 21);
  EXPECT_EQ(Y2KDateDiff("d", "1/2/2027", "12/12/2026"), -21);
  EXPECT_EQ(Y2KDateDiff("m", "1/31/2026", "2/1/2026"), 1);
  EXPECT_EQ(Y2KDateDiff("yyyy", "12/31/2026", "1/1/2027"), 1);
  EXPECT_EQ(Y2KDateDiff("ww", "1/3/2004", "1/4/2004"), 1);  // Saturday to Sunday crosses a week
  EXPECT_EQ(Y2KDateDiff("ww", "1/4/2004", "1/10/2004"), 0);
}

TEST_P(Y2KFixTest, TimeBearingTextIsReadDirectly) {
  // The "n" unit counts minutes: 10:00 to 11:01 gives 61, and a later start gives a negative
  // count.
  EXPECT_EQ(Y2KDateDiff("n", "10:00:00", "11:01:00"), 61);
  EXPECT_EQ(Y2KDateDiff("n", "12/11/2026 10:00:00", "12/11/2026 9:55:00"), -5);
  // A date with a time keeps its canonical reading whatever the locale's order.
  EXPECT_EQ(Y2KDateDiff("d", "12/11/2026 15:30:00", "12/11/2026"), 0);
  // Only two minutes apart, but midnight is crossed, so the day difference is 1.
  EXPECT_EQ(Y2KDateDiff("d", "12/11/2026 23:59:00", "12/12/2026 0:01:00"), 1);
  // "3:30 PM" reads as 15:30, one minute before 15:31.
  EXPECT_EQ(Y2KDateDiff("n", "12/11/2026 3:30 PM", "12/11/2026 15:31:00"), 1);
}

// Files keep canonical text: it reads the same under every locale, days past the twelfth too.
TEST_P(Y2KFixTest, CanonicalTextReadsTheSameWhateverTheOrder) {
  struct Case {
    const char* text;
    int year, month, day, hour, minute;
  };
  const Case kCases[] = {{"12/16/2026", 2026, 12, 16, 0, 0},
                         {"1/2/2004", 2004, 1, 2, 0, 0},
                         {"12/16/2026 15:30:00", 2026, 12, 16, 15, 30}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const auto read = readCanonicalDate(c.text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->year, c.year);
    EXPECT_EQ(read->month, c.month);
    EXPECT_EQ(read->day, c.day);
    EXPECT_EQ(read->hour, c.hour);
    EXPECT_EQ(read->minute, c.minute);
  }
  // "16/12/2026" fails because 16 is no month, and 2/29/2027 because 2027 has no leap day.
  for (const std::string bad : {"", "dentist", "16/12/2026", "2/29/2027"})
    EXPECT_FALSE(readCanonicalDate(bad)) << bad;
}

// "hh" pads the hour to two digits while "h" does not; "am/pm" gives a twelve-hour clock in
// lowercase, and a date with no time counts as midnight, "12:00am".
TEST_P(Y2KFixTest, Formats) {
  EXPECT_EQ(Y2KFormat("1/2/2004", "m/d/yyyy"), "1/2/2004");
  EXPECT_EQ(Y2KFormat("12/11/2026", "Long Date"), "Friday, December 11, 2026");
  EXPECT_EQ(Y2KFormat("15:5", "hh:mm:ss"), "15:05:00");
  EXPECT_EQ(Y2KFormat("9:30", "hh:mm:ss"), "09:30:00");
  EXPECT_EQ(Y2KFormat("9:30", "h:mm:ss"), "9:30:00");
  EXPECT_EQ(Y2KFormat("12/11/2026 15:30:00", "h:mmam/pm"), "3:30pm");
  EXPECT_EQ(Y2KFormat("12/11/2026", "h:mmam/pm"), "12:00am");
}

TEST_P(Y2KFixTest, TodayAndNow) {
  EXPECT_EQ(Y2KDate(), "12/12/2026");
  // Y2KNow pads the time's fields while the date part stays unpadded.
  EXPECT_EQ(Y2KNow(), "12/12/2026 09:41:07");
  EXPECT_EQ(Y2KDateDiff("d", Y2KNow(), "12/13/2026"), 1);
}

TEST_P(Y2KFixTest, NoDateGivesEmptyResults) {
  // Invalid days, months and hours give 0 or "" rather than throwing.
  for (const std::string bad : {"", "dentist", "4/31/2026", "13/1/2026", "2/29/2027", "25:00"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Y2KMonth(bad), 0);
    EXPECT_EQ(Y2KDay(bad), 0);
    EXPECT_EQ(Y2KYear(bad), 0);
    EXPECT_EQ(Y2KWeekday(bad), 0);
    EXPECT_EQ(Y2KDateAdd("d", 1, bad), "");
    EXPECT_EQ(Y2KFormat(bad, "m/d/yyyy"), "");
    EXPECT_EQ(Y2KDateDiff("d", bad, "1/1/2026"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, Y2KFixTest, ::testing::Values(kMdy, kDmy, kYmd));

// The order follows the day, month and year conversions in a strftime pattern: %D counts as
// month/day/year, %F as year-month-day, %e as day, %b as month, %Ey as year; separators of any
// kind are skipped, and a missing or repeated part gives no result.
TEST(DatePartOrder, FromTheLocalesShortDatePattern) {
  using Order = std::array<std::string, 3>;
  EXPECT_EQ(datePartOrderFromFormat("%m/%d/%y"), Order(kMdy));
  EXPECT_EQ(datePartOrderFromFormat("%d.%m.%Y"), Order(kDmy));
  EXPECT_EQ(datePartOrderFromFormat("%d/%m/%y"), Order(kDmy));
  EXPECT_EQ(datePartOrderFromFormat("%Y-%m-%d"), Order(kYmd));
  EXPECT_EQ(datePartOrderFromFormat("%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5"), Order(kYmd));
  EXPECT_EQ(datePartOrderFromFormat("%D"), Order(kMdy));
  EXPECT_EQ(datePartOrderFromFormat("%F"), Order(kYmd));
  EXPECT_EQ(datePartOrderFromFormat("%e-%b-%Ey"), Order(kDmy));
  EXPECT_FALSE(datePartOrderFromFormat("%d/%m"));
  EXPECT_FALSE(datePartOrderFromFormat("%d/%d/%Y"));
}

// Only checks for a permutation of the three parts, since the machine's locale decides the actual
// order.
TEST(DatePartOrder, SetFromTheSystemLocale) {
  core::App app(std::make_shared<testing_support::RecordingUi>());
  app.shared.DatePartOrder = {"", "", ""};
  setDatePartOrderFromLocale();
  auto order = app.shared.DatePartOrder;
  std::sort(order.begin(), order.end());
  EXPECT_EQ(order, (std::array<std::string, 3>{"DD", "MM", "YYYY"}));
}

}  // namespace
