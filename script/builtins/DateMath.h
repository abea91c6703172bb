// Date serial arithmetic of the script language: a date is a double counting days since
// 30 December 1899, its fraction the time of day (taken as a positive fraction also for dates
// before that day), and the calendar rules of DateSerial, DateAdd, DateDiff, DatePart, Weekday.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Calendar.h"

namespace script::datemath {

// The calendar and the serial conversions are the program's one calendar.
constexpr double kMinDate = vel::calendar::kMinSerial;
constexpr double kMaxDate = vel::calendar::kMaxSerial;
using DateParts = vel::calendar::DateTime;
using vel::calendar::civilFromDay;
using vel::calendar::dayNumber;
using vel::calendar::fromLinear;
using vel::calendar::fromLinearSeconds;
using vel::calendar::linearSeconds;
using vel::calendar::partsOf;
using vel::calendar::serialOf;
using vel::calendar::timeFraction;
using vel::calendar::toLinear;

// True when the serial lies inside the range of dates the language can hold.
bool inRange(double serial);

// Years 0 to 29 mean 2000 to 2029, years 30 to 99 mean 1930 to 1999; others stay.
int windowYear(int year);

// DateSerial: months and days out of range roll over. Throws VelError 5 outside the date range.
double dateSerial(int year, int month, int day);

// Weekday 1..7 counted from firstDayOfWeek (1 = Sunday ... 7 = Saturday, 0 = system: Sunday).
int weekday(double serial, int firstDayOfWeek = 1);

// Interval codes of DateAdd, DateDiff and DatePart.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };
// Reads "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any case). Throws VelError 5.
Interval parseInterval(std::string_view text);

// Throws VelError 5 when the result falls outside the date range.
double dateAdd(Interval interval, double number, double serial);
// Number of interval boundaries between the two dates (negative when date2 is earlier).
int64_t dateDiff(Interval interval, double date1, double date2, int firstDayOfWeek = 1,
                 int firstWeekOfYear = 1);
// firstWeekOfYear: 0 or 1 = week of 1 January, 2 = first week with four days, 3 = first full week.
int datePart(Interval interval, double serial, int firstDayOfWeek = 1, int firstWeekOfYear = 1);

// Throws VelError 5 unless 0 <= value <= 7 (day) or 0 <= value <= 3 (week).
void checkFirstDayOfWeek(int value);
void checkFirstWeekOfYear(int value);

}  // namespace script::datemath
