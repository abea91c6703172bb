/*
 * Converts calendar days and date serials to and from day numbers counted from 30 December 1899.
 * Day numbers pass through a days-since-1970 core, shifted by kUnixDay, that counts in 400-year
 * eras beginning in March. Serials are first mapped onto a straight time line and then split into
 * whole seconds, days and a time of day. floorDiv rounds every division toward minus infinity, so
 * dates before either epoch come out right.
 */
#include "base/Calendar.h"

#include <array>
#include <cmath>

namespace vel::calendar {

namespace {

constexpr int64_t kUnixDay = 25569;  // day number of 1 Jan 1970

// Rounds toward minus infinity, unlike C++ division: floorDiv(-7, 2) has q = -3 and remainder -1
// with differing signs, so it gives -4.
int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1 Jan 1970 of a calendar day (month 1..12).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years count from March, so January and February belong to the year before and the leap day
  // falls last; 146097 is the day count of 400 Gregorian years.
  y -= m <= 2;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // March gives (0 + 2) / 5 = 0 and January (153 * 10 + 2) / 5 = 306. Tracing 1 Jan 1970 gives y
  // 1969, era 4, yoe 369, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};

}  // namespace

bool isLeapYear(int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t dayNumber(int64_t year, int64_t month, int64_t day) {
  const int64_t m0 = month - 1;
  // Month overflow moves into the year first: month 13 of 2024 gives year 2025, month 1, and month
  // 0 gives year 2023, month 12. Day overflow is then just the addition of day - 1.
  const int64_t y = year + floorDiv(m0, 12);
  const int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
  return daysFromCivil(y, m, 1) + kUnixDay + (day - 1);
}

void civilFromDay(int64_t dayNum, int& year, int& month, int& day) {
  const int64_t z = dayNum - kUnixDay + 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so mp 10 and 11 are January and February, which fall in the next
  // civil year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// The + 7 keeps a negative remainder positive: day -1 gives (-1 + 13) % 7 = 5, so 6, Friday.
int weekdayOfDay(int64_t dayNum) {
  // Day 0 (30 Dec 1899) was a Saturday.
  return static_cast<int>((dayNum % 7 + 7 + 6) % 7) + 1;
}

double toLinear(double serial) {
  // Only the whole part carries the sign: -2.5 becomes -2 + 0.5 = -1.5. Serials between -1 and 0
  // truncate to day zero, so -0.5 and 0.5 both give 0.5.
  const double whole = std::trunc(serial);
  return whole + std::fabs(serial - whole);
}

double fromLinear(double linear) {
  const double day = std::floor(linear);
  const double frac = linear - day;
  return day >= 0 ? day + frac : day - frac;
}

int64_t linearSeconds(double serial) {
  return static_cast<int64_t>(std::llround(toLinear(serial) * kSecondsPerDay));
}

double fromLinearSeconds(int64_t seconds) {
  const int64_t day = floorDiv(seconds, kSecondsPerDay);
  const double frac = static_cast<double>(seconds - day * kSecondsPerDay) / kSecondsPerDay;
  return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}

DateTime partsOf(double serial) {
  const int64_t secs = linearSeconds(serial);
  // floorDiv keeps the time of day non-negative: -1.25 is -64800 seconds, which gives day -1 and
  // rest 21600, that is 29 Dec 1899 at 06:00.
  const int64_t day = floorDiv(secs, kSecondsPerDay);
  const int64_t rest = secs - day * kSecondsPerDay;
  DateTime p;
  civilFromDay(day, p.year, p.month, p.day);
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  return p;
}

double serialOf(const DateTime& parts) {
  const int64_t day = dayNumber(parts.year, parts.month, parts.day);
  const double frac = timeFraction(parts.hour, parts.minute, parts.second);
  // The fraction is subtracted from a negative day, as in fromLinear, so the time of day still
  // runs forward.
  return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}

double timeFraction(int64_t hour, int64_t minute, int64_t second) {
  return static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
}

std::string_view monthName(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[static_cast<size_t>(month - 1)] : std::string_view();
}

std::string_view weekdayName(int weekday) {
  return weekday >= 1 && weekday <= 7 ? kWeekdayNames[static_cast<size_t>(weekday - 1)] : std::string_view();
}

}  // namespace vel::calendar
