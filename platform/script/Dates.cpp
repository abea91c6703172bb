// Dates as the language keeps them: days since 30 Dec 1899, with the time as the fraction.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/script/Value.h"
#include "platform/script/builtins/DateText.h"
#include "platform/script/builtins/LibSupport.h"

namespace script {

namespace {

// Days from 1970-01-01 for a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before, and a leap
  // day falls at the year's end.
  y -= m <= 2;
  // An era is 400 years of 146097 days. The adjustment makes the division round down for negative
  // years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The day of the year counts from 1 March: 1 March gives (153·0 + 2) / 5 + 0 = 0, and 1 April
  // gives 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the count of days from 1 March of year 0 to 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// This is the inverse of daysFromCivil: the day count is shifted to 1 March of year 0, split into
// eras and years, and the March-based month is mapped back.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

// This is the count of days from 1970 back to the language's day zero; it is negative (-25569).
const int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Leap years are those divisible by 4 but not by 100, plus those divisible by 400.
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return days[m - 1];
}

}  // namespace

bool dateFromParts(const DateParts& p, double& out) {
  // Only years 100 to 9999 are accepted.
  if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12) return false;
  if (p.day < 1 || p.day > daysInMonth(p.year, p.month)) return false;
  if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59)
    return false;
  double days = static_cast<double>(daysFromCivil(p.year, static_cast<unsigned>(p.month),
                                                  static_cast<unsigned>(p.day)) -
                                    kEpochOffset);
  double frac = (p.hour * 3600 + p.minute * 60 + p.second) / 86400.0;
  // Before day zero the time moves the value away from zero: 29 Dec 1899 at 06:00 gives -1 - 0.25
  // = -1.25, not -0.75.
  out = days < 0 ? days - frac : days + frac;
  return true;
}

DateParts partsFromDate(double date) {
  double whole = std::trunc(date);
  // The time is read from the fraction's magnitude, so -1.25 gives day -1 at 06:00, matching
  // dateFromParts.
  double frac = std::fabs(date - whole);
  int64_t secs = static_cast<int64_t>(std::llround(frac * 86400.0));
  int64_t day = static_cast<int64_t>(whole);
  // Rounding up to a whole day carries into the next day, away from zero: 0.9999999 becomes
  // 12/31/1899 at 0:00:00.
  if (secs >= 86400) {
    secs -= 86400;
    day += date < 0 ? -1 : 1;
  }
  DateParts p;
  civilFromDays(day + kEpochOffset, p.year, p.month, p.day);
  p.hour = static_cast<int>(secs / 3600);
  p.minute = static_cast<int>(secs / 60 % 60);
  p.second = static_cast<int>(secs % 60);
  return p;
}

std::string dateToString(double date) {
  DateParts p = partsFromDate(date);
  // The value 0 prints as "12/30/1899", and 0.5 prints only "12:00:00 PM".
  bool hasTime = p.hour || p.minute || p.second;
  bool hasDate = std::trunc(date) != 0 || !hasTime;
  char buf[64];
  std::string s;
  if (hasDate) {
    std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
    s = buf;
  }
  if (hasTime) {
    // Hour 0 shows as 12 AM and hour 13 as 1 PM.
    int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, p.minute, p.second, p.hour < 12 ? "AM" : "PM");
    if (!s.empty()) s += ' ';
    s += buf;
  }
  return s;
}

// One reader of date texts for the whole engine: literals, implicit conversions and CDate.
bool parseDate(std::string_view text, double& out) {
  std::optional<double> date = datetext::parseDate(text, lib::currentYear());
  // When the text cannot be read, `out` is left untouched.
  if (!date) return false;
  out = *date;
  return true;
}

}  // namespace script
