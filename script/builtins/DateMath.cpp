// Date serial arithmetic: conversions between serials and calendar parts, and the interval rules.
#include "script/builtins/DateMath.h"

#include <cmath>

#include "base/Text.h"
#include "script/ScriptError.h"

namespace script::datemath {

namespace {

using vel::calendar::kSecondsPerDay;

// C++ division truncates toward zero, so when there is a remainder and the signs differ the
// quotient steps down one. For example, floorDiv(-1, 7) truncates to 0 and is corrected to -1.
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

[[noreturn]] void invalidCall() {
  raise(kErrInvalidCall);
}

// Day number of the first day of week 1 of `year`.
int64_t weekOneStart(int year, int firstDayOfWeek, int firstWeekOfYear) {
  const int64_t jan1 = dayNumber(year, 1, 1);
  // wd is 0..6 for any firstDayOfWeek, because weekday returns 1..7 counted from that day.
  const int wd = weekday(static_cast<double>(jan1), firstDayOfWeek) - 1;  // days since week start
  switch (firstWeekOfYear) {
    // Rule 2 takes the first week with at least four days in the new year. If 1 January has wd 4,
    // its week holds only 3 of those days, so week one starts at jan1 + 3.
    case 2:
      return 7 - wd >= 4 ? jan1 - wd : jan1 - wd + 7;
    case 3:
      // Rule 3 takes the first full week, which starts on 1 January only when that day begins a
      // week.
      return wd == 0 ? jan1 : jan1 - wd + 7;
    default:
      // Rules 0 and 1 take the week that holds 1 January, so week one may start in December.
      return jan1 - wd;
  }
}

int weekOfYear(double serial, int firstDayOfWeek, int firstWeekOfYear) {
  const DateParts p = partsOf(serial);
  const int64_t day = dayNumber(p.year, p.month, p.day);
  int64_t start = weekOneStart(p.year, firstDayOfWeek, firstWeekOfYear);
  // A day before week one of its own year is counted from the previous year's week one. Under
  // rules 2 and 3 this is how early January can fall in week 52 or 53.
  if (day < start) start = weekOneStart(p.year - 1, firstDayOfWeek, firstWeekOfYear);
  return static_cast<int>(floorDiv(day - start, 7) + 1);
}

int normalizedFirstDay(int firstDayOfWeek) {
  // 0 stands for the system setting and is taken as Sunday.
  return firstDayOfWeek == 0 ? 1 : firstDayOfWeek;
}

// Calendar day number of a serial (its date part on the straight time line).
int64_t dayOf(double serial) {
  // linearSeconds runs straight through day zero, so flooring gives the right calendar day for
  // negative serials as well.
  return floorDiv(linearSeconds(serial), kSecondsPerDay);
}

double addMonths(double serial, int64_t months) {
  const DateParts p = partsOf(serial);
  // Months are counted on one line from year 0. For example, 31 January 2026 plus 1 gives total
  // 2026 * 12 + 1, so year 2026 and month 2, and the day is then clipped to 28.
  const int64_t total = static_cast<int64_t>(p.year) * 12 + (p.month - 1) + months;
  const int64_t year = floorDiv(total, 12);
  if (year < 100 || year > 9999) invalidCall();
  const int month = static_cast<int>(total - year * 12) + 1;
  // Clipping keeps a month-end date on the target month's last day instead of rolling into the
  // next month.
  const int day = std::min(p.day, vel::calendar::daysInMonth(year, month));
  // Copying p keeps the time of day unchanged.
  DateParts q = p;
  q.year = static_cast<int>(year);
  q.month = month;
  q.day = day;
  return serialOf(q);
}

}  // namespace

bool inRange(double serial) {
  return serial > kMinDate - 1 && serial < kMaxDate + 1;
}

int windowYear(int year) {
  // For example, 29 gives 2029 and 30 gives 1930. Negative years and years of 100 or more are
  // returned unchanged.
  if (year >= 0 && year < 30) return year + 2000;
  if (year >= 30 && year < 100) return year + 1900;
  return year;
}

double dateSerial(int year, int month, int day) {
  // dayNumber rolls months and days over, and the range check is made on the resulting civil year.
  // So (2026, 13, 1) gives 1 January 2027.
  const int64_t num = dayNumber(windowYear(year), month, day);
  int y, m, d;
  civilFromDay(num, y, m, d);
  if (y < 100 || y > 9999) invalidCall();
  return static_cast<double>(num);
}

int weekday(double serial, int firstDayOfWeek) {
  // The subtraction makes Sunday 0. Shifting by the first day then counts from there; for example,
  // Wednesday (3) with fdow 2 gives (3 - 1 + 7) % 7 + 1 = 3.
  const int sunday = vel::calendar::weekdayOfDay(dayOf(serial)) - 1;  // 0 = Sunday
  const int first = normalizedFirstDay(firstDayOfWeek) - 1;
  return (sunday - first + 7) % 7 + 1;
}

Interval parseInterval(std::string_view text) {
  // Codes are compared lower-cased, so "YYYY" works. Any other text raises invalid call, and that
  // call never returns.
  const std::string t = vel::toLower(text);
  if (t == "yyyy") return Interval::Year;
  if (t == "q") return Interval::Quarter;
  if (t == "m") return Interval::Month;
  if (t == "y") return Interval::DayOfYear;
  if (t == "d") return Interval::Day;
  if (t == "w") return Interval::Weekday;
  if (t == "ww") return Interval::Week;
  if (t == "h") return Interval::Hour;
  if (t == "n") return Interval::Minute;
  if (t == "s") return Interval::Second;
  invalidCall();
}

double dateAdd(Interval interval, double number, double serial) {
  // nearbyint rounds with the current floating-point rounding mode, which by default is to
  // nearest, ties to even, so 2.5 days adds 2.
  const int64_t n = static_cast<int64_t>(std::nearbyint(number));
  if (std::fabs(number) > 1e10) invalidCall();
  double result = 0;
  switch (interval) {
    case Interval::Year:
      // Year, Quarter and Month go through addMonths, which clips the day and raises itself when
      // the year leaves 100..9999.
      return addMonths(serial, n * 12);
    case Interval::Quarter:
      return addMonths(serial, n * 3);
    case Interval::Month:
      return addMonths(serial, n);
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
      // DayOfYear, Day and Weekday all add whole days, on the linear second scale so the result
      // crosses day zero correctly.
      result = fromLinearSeconds(linearSeconds(serial) + n * kSecondsPerDay);
      break;
    case Interval::Week:
      result = fromLinearSeconds(linearSeconds(serial) + n * 7 * kSecondsPerDay);
      break;
    case Interval::Hour:
      result = fromLinearSeconds(linearSeconds(serial) + n * 3600);
      break;
    case Interval::Minute:
      result = fromLinearSeconds(linearSeconds(serial) + n * 60);
      break;
    case Interval::Second:
      result = fromLinearSeconds(linearSeconds(serial) + n);
      break;
  }
  // The result's calendar year must stay within 100..9999, otherwise invalid call is raised.
  const int year = partsOf(result).year;
  if (year < 100 || year > 9999) invalidCall();
  return result;
}

int64_t dateDiff(Interval interval, double date1, double date2, int firstDayOfWeek, int /*firstWeekOfYear*/) {
  const DateParts a = partsOf(date1);
  const DateParts b = partsOf(date2);
  const int64_t s1 = linearSeconds(date1);
  const int64_t s2 = linearSeconds(date2);
  switch (interval) {
    case Interval::Year:
      // Year, Quarter and Month count calendar boundaries, not elapsed time. For example, 31
      // December 2025 to 1 January 2026 gives 1 year.
      return b.year - a.year;
    case Interval::Quarter:
      return (b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3);
    case Interval::Month:
      return (int64_t{b.year} * 12 + b.month) - (int64_t{a.year} * 12 + a.month);
    case Interval::DayOfYear:
    case Interval::Day:
      return dayOf(date2) - dayOf(date1);
    case Interval::Weekday:
      // Weekday counts whole seven-day spans. Integer division truncates toward zero, so -10 days
      // gives -1.
      return (dayOf(date2) - dayOf(date1)) / 7;
    case Interval::Week: {
      const int64_t offset = normalizedFirstDay(firstDayOfWeek) - 1;  // day 1 is a Sunday
      // Day numbers are shifted so weeks begin on the chosen day, then the floored week indexes
      // are subtracted. Each week start crossed counts one.
      return floorDiv(dayOf(date2) - 1 - offset, 7) - floorDiv(dayOf(date1) - 1 - offset, 7);
    }
    case Interval::Hour:
      // floorDiv makes hour and minute boundaries count the same way on both sides of day zero.
      return floorDiv(s2, 3600) - floorDiv(s1, 3600);
    case Interval::Minute:
      return floorDiv(s2, 60) - floorDiv(s1, 60);
    case Interval::Second:
      return s2 - s1;
  }
  return 0;
}

int datePart(Interval interval, double serial, int firstDayOfWeek, int firstWeekOfYear) {
  const DateParts p = partsOf(serial);
  switch (interval) {
    case Interval::Year:
      return p.year;
    case Interval::Quarter:
      return (p.month - 1) / 3 + 1;
    case Interval::Month:
      return p.month;
    case Interval::DayOfYear:
      // Day of year comes from the difference of two day numbers plus one. For example, 1 March of
      // a leap year gives 60 + 1 = 61.
      return static_cast<int>(dayNumber(p.year, p.month, p.day) - dayNumber(p.year, 1, 1) + 1);
    case Interval::Day:
      return p.day;
    case Interval::Weekday:
      return weekday(serial, firstDayOfWeek);
    case Interval::Week:
      return weekOfYear(serial, firstDayOfWeek, firstWeekOfYear);
    case Interval::Hour:
      return p.hour;
    case Interval::Minute:
      return p.minute;
    case Interval::Second:
      return p.second;
  }
  return 0;
}

void checkFirstDayOfWeek(int value) {
  // 0 is accepted and means the system setting.
  if (value < 0 || value > 7) invalidCall();
}

void checkFirstWeekOfYear(int value) {
  if (value < 0 || value > 3) invalidCall();
}

}  // namespace script::datemath
