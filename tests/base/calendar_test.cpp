/*
 * Checks the serial-day calendar, where day 0 is 30 Dec 1899. dayNumber turns a date into a serial
 * and lets months and days outside their range roll over, while civilFromDay and weekdayOfDay go
 * back from a serial. partsOf and serialOf split and join fractional serials whose fraction always
 * runs forward, even below zero, and toLinear, fromLinear and linearSeconds convert them to and
 * from a straight time line.
 */
#include "base/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using namespace vel::calendar;
namespace chr = std::chrono;

// Every day a serial may hold, against the standard library's calendar.
TEST(Calendar, EveryDayOfTheSerialRangeMatchesTheStandardCalendar) {
  // 25569 is the serial of 1 Jan 1970, the std::chrono epoch, so subtracting it turns each serial
  // into a sys_days value.
  const int64_t unixDay = dayNumber(1970, 1, 1);
  ASSERT_EQ(unixDay, 25569);
  for (int64_t day = static_cast<int64_t>(kMinSerial); day <= static_cast<int64_t>(kMaxSerial); ++day) {
    const chr::sys_days reference{chr::days(day - unixDay)};
    const chr::year_month_day ymd(reference);
    int y = 0, m = 0, d = 0;
    civilFromDay(day, y, m, d);
    // c_encoding counts Sunday as 0, so adding 1 matches weekdayOfDay's Sunday-is-1 numbering;
    // dayNumber must also lead back to the same serial.
    if (y != int(ymd.year()) || m != int(unsigned(ymd.month())) || d != int(unsigned(ymd.day())) ||
        weekdayOfDay(day) != int(chr::weekday(reference).c_encoding()) + 1 || dayNumber(y, m, d) != day) {
      // FAIL returns from the test, so only the first wrong day of the range is reported.
      FAIL() << "day " << day << " reads " << y << "-" << m << "-" << d;
    }
  }
}

TEST(Calendar, DayNumbersRollOverAndMonthsHaveTheirLengths) {
  struct Case {
    int64_t year, month, day, number;
  };
  // Month 13 of 1899 is January 1900 (serial 2), and day 0 of January 1900 is 31 Dec 1899 (1).
  // Month 0 of 1900 is December 1899, whose 1st lies 29 days before day 0, and day 0 of March 2000
  // is 29 Feb.
  const Case cases[] = {
      {1899, 12, 30, 0}, {1899, 12, 31, 1},    {1900, 1, 0, 1},         {1899, 13, 1, 2},
      {1900, 0, 1, -29}, {100, 1, 1, -657434}, {9999, 12, 31, 2958465}, {2000, 3, 0, 36585},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dayNumber(c.year, c.month, c.day), c.number) << c.year << "-" << c.month << "-" << c.day;
  // 2000 is a leap year as a multiple of 400, and 1900 is not, being a multiple of 100 only.
  // Months 0 and 13 have no length.
  const std::tuple<int, int, int> lengths[] = {{2000, 2, 29}, {1900, 2, 28},  {2024, 2, 29}, {2023, 2, 28},
                                               {2023, 4, 30}, {2023, 12, 31}, {2023, 0, 0},  {2023, 13, 0}};
  for (const auto& [year, month, days] : lengths)
    EXPECT_EQ(daysInMonth(year, month), days) << year << "/" << month;
}

// Negative serials count days back while the time runs forward; rounding to the second may
// carry into the next day on the straight time line.
TEST(Calendar, SerialsAndTheirParts) {
  struct Case {
    double serial;
    DateTime parts;
  };
  // For -1.25, the whole part -1 is 29 Dec and its 0.25 runs forward to 06:00. -1.9999999 rounds
  // to midnight and carries into 30 Dec.
  const Case cases[] = {
      {0, {1899, 12, 30, 0, 0, 0}},      {1.5, {1899, 12, 31, 12, 0, 0}},
      {-1.25, {1899, 12, 29, 6, 0, 0}},  {-1.9999999, {1899, 12, 30, 0, 0, 0}},
      {-0.5, {1899, 12, 30, 12, 0, 0}},  {0.99999999, {1899, 12, 31, 0, 0, 0}},
      {-2.75, {1899, 12, 28, 18, 0, 0}}, {46004.75, {2025, 12, 13, 18, 0, 0}},
      {-657434, {100, 1, 1, 0, 0, 0}},   {2958465.9999884, {9999, 12, 31, 23, 59, 59}},
  };
  for (const auto& c : cases) {
    const DateTime p = partsOf(c.serial);
    EXPECT_EQ(
        std::tie(p.year, p.month, p.day, p.hour, p.minute, p.second),
        std::tie(c.parts.year, c.parts.month, c.parts.day, c.parts.hour, c.parts.minute, c.parts.second))
        << c.serial;
  }
  EXPECT_EQ(serialOf({1899, 12, 29, 6, 0, 0}), -1.25);
  EXPECT_EQ(serialOf({2025, 12, 13, 18, 0, 0}), 46004.75);
  // On the straight line, 29 Dec 06:00 lies 0.75 day before day 0.
  EXPECT_EQ(toLinear(-1.25), -0.75);
  EXPECT_EQ(fromLinear(-0.75), -1.25);
  EXPECT_EQ(fromLinearSeconds(linearSeconds(-1.25)), -1.25);
}

// Day zero itself counts forward like every later day: its fraction adds, it is never taken away.
// The days on either side of it show where the sign of the fraction turns.
TEST(Calendar, TheFractionOfDayZeroAndItsNeighboursKeepsItsSign) {
  struct Case {
    DateTime parts;
    double serial;
    double linear;
  };
  const Case cases[] = {
      {{1899, 12, 30, 0, 0, 0}, 0.0, 0.0},     {{1899, 12, 30, 6, 0, 0}, 0.25, 0.25},
      {{1899, 12, 30, 18, 0, 0}, 0.75, 0.75},  {{1899, 12, 31, 12, 0, 0}, 1.5, 1.5},
      {{1899, 12, 29, 6, 0, 0}, -1.25, -0.75}, {{1899, 12, 29, 0, 0, 0}, -1.0, -1.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serialOf(c.parts), c.serial) << c.serial;
    EXPECT_EQ(toLinear(c.serial), c.linear) << c.serial;
    EXPECT_EQ(fromLinear(c.linear), c.serial) << c.linear;
    // For example, -0.75 is -64800 seconds, which fromLinearSeconds takes back to the serial
    // -1.25.
    EXPECT_EQ(fromLinearSeconds(std::llround(c.linear * kSecondsPerDay)), c.serial) << c.linear;
    EXPECT_EQ(linearSeconds(c.serial), std::llround(c.linear * kSecondsPerDay)) << c.serial;
  }
}

TEST(Calendar, Names) {
  EXPECT_EQ(monthName(1), "January");
  EXPECT_EQ(monthName(12), "December");
  EXPECT_EQ(monthName(13), "");
  EXPECT_EQ(weekdayName(1), "Sunday");
  EXPECT_EQ(weekdayName(7), "Saturday");
  EXPECT_EQ(weekdayName(0), "");
  EXPECT_EQ(weekdayOfDay(0), 7);  // 30 Dec 1899 was a Saturday
}
