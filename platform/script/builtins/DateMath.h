// Date serial arithmetic of the script language: a date is a double counting days since
// 30 December 1899, its fraction the time of day (taken as a positive fraction also for dates
// before that day), and the calendar rules of DateSerial, DateAdd, DateDiff, DatePart, Weekday.
#pragma once

#include <cstdint>
#include <string_view>

namespace script::datemath {

// The first and last days a date may hold: 1 January 100 and 31 December 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.0;

struct DateParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Day number (days since 30 Dec 1899) of a calendar day; months and days outside their range
// roll over into the neighbouring months and years.
int64_t dayNumber(int64_t year, int64_t month, int64_t day);
// The calendar day of a day number.
void civilFromDay(int64_t dayNum, int& year, int& month, int& day);

// A serial read on a straight time line: the day before 30 Dec 1899 at 06:00 (serial -1.25)
// becomes -0.75, so that adding and comparing work across day zero.
double toLinear(double serial);
double fromLinear(double linear);
// Whole seconds since 30 Dec 1899 00:00 on the straight time line (rounded to the second).
int64_t linearSeconds(double serial);
double fromLinearSeconds(int64_t seconds);

DateParts partsOf(double serial);
// Serial of the given parts; the time is added with the sign rule above.
double serialOf(const DateParts& parts);
// Serial of a time of day alone (fraction of a day), for h:m:s that may overflow.
double timeFraction(int64_t hour, int64_t minute, int64_t second);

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
