// The one calendar of the program: civil days of the proleptic Gregorian calendar, the date
// serials of the script language and the settings (days since 30 December 1899, the time of day as
// the fraction), and the English month and day names. The script values, the script's date
// functions and the date texts of the core all count days here.
#pragma once

#include <cstdint>
#include <string_view>

namespace vel::calendar {

// A calendar day with a time of day.
struct DateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The first and last days a date serial may hold: 1 January 100 and 31 December 9999.
constexpr double kMinSerial = -657434.0;
constexpr double kMaxSerial = 2958465.0;
constexpr int64_t kSecondsPerDay = 86400;

bool isLeapYear(int64_t year);
// Days of a month (1..12) of a year; 0 for a month outside 1..12.
int daysInMonth(int64_t year, int month);

// Day number (days since 30 Dec 1899) of a calendar day; months and days outside their range
// roll over into the neighbouring months and years (month 13 is January of the next year,
// day 0 the last day of the month before).
int64_t dayNumber(int64_t year, int64_t month, int64_t day);
// The calendar day of a day number.
void civilFromDay(int64_t dayNum, int& year, int& month, int& day);
// 1 = Sunday .. 7 = Saturday.
int weekdayOfDay(int64_t dayNum);

// Date serials. A negative serial counts whole days back while its fraction still runs forward:
// -1.25 is the day before 30 Dec 1899 at 06:00. On the straight time line that is -0.75, where
// adding and comparing work across day zero.
double toLinear(double serial);
double fromLinear(double linear);
// Whole seconds since 30 Dec 1899 00:00 on the straight time line, rounded to the nearest second
// (so 23:59:59.6 is midnight of the next day).
int64_t linearSeconds(double serial);
double fromLinearSeconds(int64_t seconds);
// Calendar day and time of a serial, and back (months and days of `parts` roll over).
DateTime partsOf(double serial);
double serialOf(const DateTime& parts);
// Fraction of a day of a time, for hours, minutes and seconds that may overflow.
double timeFraction(int64_t hour, int64_t minute, int64_t second);

// English names: month 1..12, weekday 1 = Sunday .. 7 = Saturday; empty outside the range.
std::string_view monthName(int month);
std::string_view weekdayName(int weekday);

}  // namespace vel::calendar
