// Date serial arithmetic: serials and parts, the negative-date rule, DateSerial, DateAdd,
// DateDiff, DatePart and Weekday with their first-day and first-week rules.
#include "script/builtins/DateMath.h"

#include <gtest/gtest.h>

#include "script/ScriptError.h"

using namespace script::datemath;

namespace {

// Serial of a calendar date and time through serialOf. The time parts default to zero, so
// ymd(1899, 12, 30) is midnight of serial zero.
double ymd(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return serialOf({y, m, d, h, n, s});
}

TEST(DateMath, SerialsOfKnownDays) {
  struct Case {
    int y, m, d;
    double serial;
  };
  // Serial 0 is 30 Dec 1899 and each day adds one, so 1 Jan 1900 is 2. The far ends, 1 Jan 100 and
  // 31 Dec 9999, are checked too, and partsOf must turn each serial back into the same date.
  const Case cases[] = {{1899, 12, 30, 0},    {1899, 12, 31, 1},      {1900, 1, 1, 2},
                        {1899, 12, 29, -1},   {2000, 2, 29, 36585},   {2026, 12, 12, 46368},
                        {100, 1, 1, -657434}, {9999, 12, 31, 2958465}};
  for (const Case& c : cases) {
    EXPECT_EQ(ymd(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    const DateParts p = partsOf(c.serial);
    EXPECT_EQ(p.year, c.y);
    EXPECT_EQ(p.month, c.m);
    EXPECT_EQ(p.day, c.d);
  }
}

TEST(DateMath, NegativeSerialsKeepAPositiveTimeFraction) {
  // -1.25 is 29 Dec 1899 at 06:00, not 28 Dec at 18:00.
  const DateParts p = partsOf(-1.25);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 6);
  EXPECT_DOUBLE_EQ(ymd(1899, 12, 29, 6), -1.25);
  EXPECT_DOUBLE_EQ(toLinear(-1.25), -0.75);
  EXPECT_DOUBLE_EQ(fromLinear(-0.75), -1.25);
  // Adding six hours to 29 Dec 18:00 crosses into the day before serial zero... and back.
  EXPECT_DOUBLE_EQ(dateAdd(Interval::Hour, 12, -1.25), -1.75);
  // Twelve hours after 29 Dec 06:00 is 29 Dec 18:00, serial -1.75, linear -0.25. A further 24
  // hours reaches linear 0.75, which is 30 Dec 18:00, whose serial is also 0.75.
  EXPECT_DOUBLE_EQ(dateAdd(Interval::Hour, 24, -1.75), 0.75);
}

// 0.99999999 of a day is under a thousandth of a second before midnight. Rounding to the second
// therefore carries into 31 Dec at hour 0 instead of giving 23:59:59.
TEST(DateMath, TimeRoundsToTheSecondAndCarries) {
  const DateParts p = partsOf(0.99999999);
  EXPECT_EQ(p.day, 31);
  EXPECT_EQ(p.hour, 0);
  const DateParts q = partsOf(ymd(2026, 1, 1, 13, 45, 59));
  EXPECT_EQ(q.hour, 13);
  EXPECT_EQ(q.minute, 45);
  EXPECT_EQ(q.second, 59);
}

// Out-of-range months and days roll over. Month 0 is the December before, day 0 is the last day of
// the month before, and negative values count further back, so day -30 of January 2026 is 1 Dec
// 2025. Years 0 to 29 land in the 2000s and 30 to 99 in the 1900s.
TEST(DateMath, DateSerialRollsMonthsAndDaysAndWindowsYears) {
  struct Case {
    int y, m, d;
    int ey, em, ed;
  };
  const Case cases[] = {
      {2026, 13, 1, 2027, 1, 1},  {2026, 0, 1, 2025, 12, 1},   {2026, 1, 0, 2025, 12, 31},
      {2026, 3, 0, 2026, 2, 28},  {2024, 3, 0, 2024, 2, 29},   {2026, 12, 32, 2027, 1, 1},
      {2026, -1, 1, 2025, 11, 1}, {2026, 1, -30, 2025, 12, 1}, {29, 1, 1, 2029, 1, 1},
      {30, 1, 1, 1930, 1, 1},     {99, 12, 31, 1999, 12, 31},  {0, 6, 15, 2000, 6, 15},
      {2026, 24, 1, 2027, 12, 1},
  };
  for (const Case& c : cases) {
    const DateParts p = partsOf(dateSerial(c.y, c.m, c.d));
    EXPECT_EQ(p.year, c.ey) << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(p.month, c.em) << c.y << "/" << c.m << "/" << c.d;
    EXPECT_EQ(p.day, c.ed) << c.y << "/" << c.m << "/" << c.d;
  }
  // Year 10000 is past the range, and (100, 1, 0) would fall on 31 Dec 99, before it.
  EXPECT_THROW(dateSerial(10000, 1, 1), script::ScriptError);
  EXPECT_THROW(dateSerial(100, 1, 0), script::ScriptError);
}

// Sunday is 1 by default, and a first-day argument of 0 gives the same result here; with Monday
// (2) or Saturday (7) first the numbers shift. For -1.5 the day is 29 Dec under the negative-date
// rule, not 28 Dec.
TEST(DateMath, WeekdayFromEachFirstDay) {
  const double sat = ymd(2026, 12, 12);  // a Saturday
  EXPECT_EQ(weekday(sat), 7);
  EXPECT_EQ(weekday(sat, 0), 7);
  EXPECT_EQ(weekday(sat, 2), 6);  // Monday first
  EXPECT_EQ(weekday(sat, 7), 1);  // Saturday first
  EXPECT_EQ(weekday(0), 7);       // 30 Dec 1899 was a Saturday
  EXPECT_EQ(weekday(-1.5), 6);    // 29 Dec 1899, Friday
}

// Months, quarters and years keep the day when it exists and otherwise clamp to the month's last
// day, so 31 Jan plus one month is 28 Feb, or 29 Feb in 1996. "y" and "w" add days like "d", "ww"
// adds seven, and interval letters are read case-blind ("M").
TEST(DateMath, DateAddClampsToTheMonthEnd) {
  struct Case {
    const char* interval;
    double n;
    double from;
    double expected;
  };
  const Case cases[] = {
      {"m", 1, ymd(2010, 1, 31), ymd(2010, 2, 28)},
      {"m", 1, ymd(1996, 1, 31), ymd(1996, 2, 29)},
      {"m", -1, ymd(2010, 1, 31), ymd(2009, 12, 31)},
      {"q", 1, ymd(2010, 1, 31), ymd(2010, 4, 30)},
      {"yyyy", 1, ymd(2024, 2, 29), ymd(2025, 2, 28)},
      {"d", 1, ymd(2010, 1, 31), ymd(2010, 2, 1)},
      {"y", 1, ymd(2010, 12, 31), ymd(2011, 1, 1)},
      {"w", 1, ymd(2010, 1, 31), ymd(2010, 2, 1)},
      {"ww", 1, ymd(2010, 1, 31), ymd(2010, 2, 7)},
      {"h", 1, ymd(2010, 1, 31, 8, 50), ymd(2010, 1, 31, 9, 50)},
      {"n", 1, ymd(2010, 1, 31, 8, 50), ymd(2010, 1, 31, 8, 51)},
      {"s", 1, ymd(2010, 12, 31, 23, 59, 59), ymd(2011, 1, 1)},
      {"M", 13, ymd(2026, 12, 12), ymd(2028, 1, 12)},
      {"d", 1.5, ymd(2026, 1, 1), ymd(2026, 1, 3)},  // the count rounds half to even
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(dateAdd(parseInterval(c.interval), c.n, c.from), c.expected) << c.interval << " " << c.n;
  // Minus 2000 years from 2000 leaves year 0, outside the range; an unknown interval letter raises
  // too.
  EXPECT_THROW(dateAdd(Interval::Year, -2000, ymd(2000, 1, 1)), script::ScriptError);
  EXPECT_THROW(parseInterval("x"), script::ScriptError);
}

// DateDiff counts boundaries crossed, not elapsed spans: two minutes across midnight is one day,
// and 31 Dec to 1 Jan is one year. "w" counts whole seven-day spans (13 days gives 1), while "ww"
// counts week starts, Sunday by default.
TEST(DateMath, DateDiffCountsBoundaries) {
  struct Case {
    const char* interval;
    double a, b;
    int64_t expected;
  };
  const Case cases[] = {
      {"yyyy", ymd(2026, 12, 31), ymd(2027, 1, 1), 1},
      {"m", ymd(2026, 1, 31), ymd(2026, 2, 1), 1},
      {"m", ymd(2026, 2, 1), ymd(2026, 1, 31), -1},
      {"q", ymd(2026, 3, 31), ymd(2026, 4, 1), 1},
      {"d", ymd(2026, 1, 1, 23, 59), ymd(2026, 1, 2, 0, 1), 1},
      {"d", ymd(2026, 1, 1), ymd(2026, 12, 31), 364},
      {"d", -1.75, 0.25, 1},
      {"w", ymd(2026, 1, 1), ymd(2026, 1, 14), 1},
      {"w", ymd(2026, 1, 14), ymd(2026, 1, 1), -1},
      {"ww", ymd(2026, 12, 12), ymd(2026, 12, 13), 1},  // Saturday to Sunday crosses a week
      {"h", ymd(2026, 1, 1, 10, 59), ymd(2026, 1, 1, 11, 0), 1},
      {"n", ymd(2026, 1, 1, 10, 59, 59), ymd(2026, 1, 1, 11, 0, 0), 1},
      {"s", ymd(2026, 1, 1), ymd(2026, 1, 2), 86400},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dateDiff(parseInterval(c.interval), c.a, c.b), c.expected) << c.interval;
  // With Saturday as the first day, a Saturday and the Sunday after it lie in the same week, so no
  // boundary is crossed.
  EXPECT_EQ(dateDiff(Interval::Week, ymd(2026, 12, 12), ymd(2026, 12, 13), 7), 0);  // Saturday first
}

TEST(DateMath, DatePartWithWeekRules) {
  const double d = ymd(2026, 12, 12, 18, 9, 45);
  EXPECT_EQ(datePart(Interval::Year, d), 2026);
  EXPECT_EQ(datePart(Interval::Quarter, d), 4);
  // Day 346 is the 334 days through November plus 12.
  EXPECT_EQ(datePart(Interval::DayOfYear, d), 346);
  EXPECT_EQ(datePart(Interval::Hour, d), 18);
  EXPECT_EQ(datePart(Interval::Minute, d), 9);
  EXPECT_EQ(datePart(Interval::Second, d), 45);
  EXPECT_EQ(datePart(Interval::Weekday, d, 2), 6);
  // 1 Jan 2021 was a Friday.
  EXPECT_EQ(datePart(Interval::Week, ymd(2021, 1, 1)), 1);
  EXPECT_EQ(datePart(Interval::Week, ymd(2021, 1, 3)), 2);
  // With Monday first and the first-four-days rule, the week holding 1 Jan 2021 has only three
  // days of that year, Friday to Sunday, so it is not week 1.
  EXPECT_EQ(datePart(Interval::Week, ymd(2021, 1, 1), 2, 2), 53);  // belongs to 2020's last week
  EXPECT_EQ(datePart(Interval::Week, ymd(2021, 1, 4), 2, 2), 1);
  EXPECT_EQ(datePart(Interval::Week, ymd(2021, 1, 3), 1, 3), 1);  // first full week from Sunday 3 Jan
  // Under the first-full-week rule with Sunday first, 2 Jan 2021 comes before the first full week
  // and counts in the previous year's last week.
  EXPECT_EQ(datePart(Interval::Week, ymd(2021, 1, 2), 1, 3), 52);
  // 1 Jan 2026 is a Thursday, so Sunday-based week 2 starts on 4 Jan. 31 Dec is 361 days later, 51
  // weeks and 4 days, which puts it in week 53.
  EXPECT_EQ(datePart(Interval::Week, ymd(2026, 12, 31)), 53);
}

}  // namespace
