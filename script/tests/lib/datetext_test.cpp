// Reading date texts and the named date formats.
#include "script/builtins/DateText.h"

#include <gtest/gtest.h>

#include "script/builtins/DateMath.h"

using namespace script;

namespace {

// Same serial helper as in the date math tests.
double ymd(int y, int m, int d, int h = 0, int n = 0, int s = 0) {
  return datemath::serialOf({y, m, d, h, n, s});
}

TEST(DateText, ReadsTheUsualDateAndTimeTexts) {
  struct Case {
    const char* text;
    double expected;
  };
  // parseDate gets 2026 as the year for texts without one, as "12/31" shows. "31/12/2026" is read
  // day first because 31 cannot be a month. A time alone gives just its day fraction.
  const Case cases[] = {
      {"12/31/2026", ymd(2026, 12, 31)},
      {"12-31-2026", ymd(2026, 12, 31)},
      {"2026-12-31", ymd(2026, 12, 31)},
      {"2026/1/2", ymd(2026, 1, 2)},
      {"31-Jan-10", ymd(2010, 1, 31)},
      {"Jan 31, 2010", ymd(2010, 1, 31)},
      {"January 31 2010", ymd(2010, 1, 31)},
      {"31 December 1999", ymd(1999, 12, 31)},
      {"Saturday, December 12, 2026", ymd(2026, 12, 12)},
      {"1/2/30", ymd(1930, 1, 2)},
      {"1/2/29", ymd(2029, 1, 2)},
      {"31/12/2026", ymd(2026, 12, 31)},
      {"12/31", ymd(2026, 12, 31)},
      {"12/2026", ymd(2026, 12, 1)},
      {"Dec 2026", ymd(2026, 12, 1)},
      {"10:30", datemath::timeFraction(10, 30, 0)},
      {"10:30:15 PM", datemath::timeFraction(22, 30, 15)},
      {"12:00 AM", 0},
      {"12 PM", 0.5},
      {"12/31/2026 10:30:00 AM", ymd(2026, 12, 31, 10, 30)},
      {"10:30 12/31/2026", ymd(2026, 12, 31, 10, 30)},
      {" 2/29/2024 ", ymd(2024, 2, 29)},
      {"12/29/1899 6:00", -1.25},
  };
  for (const Case& c : cases) {
    const auto v = datetext::parseDate(c.text, 2026);
    ASSERT_TRUE(v.has_value()) << c.text;
    // Time fractions are not exact in binary, so serials are compared within 1e-9 of a day.
    EXPECT_NEAR(*v, c.expected, 1e-9) << c.text;
  }
}

TEST(DateText, RejectsWhatIsNotADate) {
  // Among these are a bare year, a day that does not exist (30 Feb), a minute of 61, four date
  // fields, two month names and an hour above 12 with AM or PM.
  for (const char* text : {"", "  ", "hello", "2026", "13/13/2026", "2/30/2026", "25:00", "10:61", "1/2/3/4",
                           "Jan Feb 2", "12:30 13 PM", "$5", "13 AM"}) {
    EXPECT_FALSE(datetext::parseDate(text, 2026).has_value()) << text;
  }
}

TEST(DateText, NamedFormats) {
  using F = datetext::NamedFormat;
  const double d = ymd(2026, 12, 12, 18, 9, 5);
  // The general format leaves out the time at midnight and the date when the whole part is zero.
  // Hour 0 prints as 12 AM, and the short time uses a 24-hour clock.
  EXPECT_EQ(datetext::formatDate(d), "12/12/2026 6:09:05 PM");
  EXPECT_EQ(datetext::formatDate(d, F::LongDate), "Saturday, December 12, 2026");
  EXPECT_EQ(datetext::formatDate(d, F::ShortDate), "12/12/2026");
  EXPECT_EQ(datetext::formatDate(d, F::LongTime), "6:09:05 PM");
  EXPECT_EQ(datetext::formatDate(d, F::ShortTime), "18:09");
  EXPECT_EQ(datetext::formatDate(ymd(2026, 1, 5)), "1/5/2026");
  EXPECT_EQ(datetext::formatDate(0), "12:00:00 AM");
  EXPECT_EQ(datetext::formatDate(0.5), "12:00:00 PM");
  EXPECT_EQ(datetext::formatDate(-1.25), "12/29/1899 6:00:00 AM");
  EXPECT_EQ(datetext::formatDate(ymd(2026, 1, 1, 0, 5)), "1/1/2026 12:05:00 AM");
}

TEST(DateText, Names) {
  EXPECT_EQ(datetext::monthName(1), "January");
  // The second argument true asks for the abbreviated name.
  EXPECT_EQ(datetext::monthName(12, true), "Dec");
  EXPECT_EQ(datetext::weekdayName(1), "Sunday");
  EXPECT_EQ(datetext::weekdayName(7, true), "Sat");
}

}  // namespace

namespace {

// Texts made of date characters in random order: the reader never fails hard, and whatever it
// accepts is a date the language can hold.
TEST(DateText, RandomTextsAreReadSafely) {
  const std::string alphabet = "0123456789/-:., APMapmJanDecSat#\t";
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    // The seed steps as a linear congruential generator from a fixed start, so every run reads the
    // same 20000 texts. The bits above 16 pick lengths of 0 to 23 and characters from the
    // alphabet.
    seed = seed * 1103515245 + 12345;
    const size_t length = (seed >> 16) % 24;
    for (size_t j = 0; j < length; ++j) {
      seed = seed * 1103515245 + 12345;
      text += alphabet[(seed >> 16) % alphabet.size()];
    }
    const auto v = script::datetext::parseDate(text, 2026);
    // Rejected texts are fine. An accepted one must be a serial that inRange accepts, and an
    // exception escaping parseDate fails the test.
    if (v) {
      EXPECT_TRUE(script::datemath::inRange(*v)) << text;
    }
  }
}

}  // namespace
