// The date and time functions: Date, Time, Now, Timer, DateAdd, DateDiff, DatePart, DateSerial,
// DateValue, TimeValue, Day, Month, Year, Hour, Minute, Second, Weekday, WeekdayName, MonthName
// and FormatDateTime.
#include <cmath>
#include <ctime>

#include "script/builtins/DateMath.h"
#include "script/builtins/DateText.h"
#include "script/builtins/LibSupport.h"

namespace script::lib {

namespace {

using datemath::Interval;

// A checked serial: error 5 outside the dates the language can hold.
Value dateValue(double serial) {
  // Serials strictly between one day below kMinDate and one day above kMaxDate pass, so any time
  // of day on the first or last day is accepted.
  if (!datemath::inRange(serial)) raise(kErrInvalidCall);
  return Value::date(serial);
}

Value fnDate(Context&, Args) {
  // floor drops the time of day, so Date is today's serial at midnight.
  return Value::date(std::floor(nowSerial()));
}
Value fnTime(Context&, Args) {
  const double now = nowSerial();
  // Only the fraction is kept, giving a serial on day zero that carries the current time.
  return Value::date(now - std::floor(now));
}
Value fnNow(Context&, Args) {
  return Value::date(nowSerial());
}

Value fnTimer(Context&, Args) {
  // Seconds since local midnight, with the nanoseconds cut to hundredths. For example, 10:00:05
  // and 123456789 ns give 36005 + floor(12.3456789) / 100 = 36005.12.
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  const double secs = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return Value::single(static_cast<float>(secs + std::floor(ts.tv_nsec / 1e7) / 100.0));
}

int firstDayArg(Args a, size_t i) {
  // A missing argument means 1. checkFirstDayOfWeek raises invalid call outside 0..7.
  const int v = longArg(a, i, 1);
  datemath::checkFirstDayOfWeek(v);
  return v;
}

int firstWeekArg(Args a, size_t i) {
  // A missing argument means 1. Values outside 0..3 raise invalid call.
  const int v = longArg(a, i, 1);
  datemath::checkFirstWeekOfYear(v);
  return v;
}

// DateAdd(interval, number, date)
Value fnDateAdd(Context& ctx, Args a) {
  // The interval text and the number are read before the Null test, so a bad interval raises even
  // when the date is Null.
  const Interval interval = datemath::parseInterval(TextArg(a[0]));
  const double number = a[1].toDouble();
  if (a[2].isNull()) return Value::null();
  return Value::date(datemath::dateAdd(interval, number, dateArg(a[2], ctx.localeId)));
}

// DateDiff(interval, date1, date2[, firstdayofweek[, firstweekofyear]])
Value fnDateDiff(Context& ctx, Args a) {
  const Interval interval = datemath::parseInterval(TextArg(a[0]));
  // Both optional settings are checked before the Null test, so an out-of-range setting raises
  // even with a Null date.
  const int fdow = firstDayArg(a, 3);
  const int fwoy = firstWeekArg(a, 4);
  if (a[1].isNull() || a[2].isNull()) return Value::null();
  // The count from dateDiff is narrowed to a 32-bit Long.
  return Value::longValue(static_cast<int32_t>(
      datemath::dateDiff(interval, dateArg(a[1], ctx.localeId), dateArg(a[2], ctx.localeId), fdow, fwoy)));
}

// DatePart(interval, date[, firstdayofweek[, firstweekofyear]])
Value fnDatePart(Context& ctx, Args a) {
  const Interval interval = datemath::parseInterval(TextArg(a[0]));
  const int fdow = firstDayArg(a, 2);
  const int fwoy = firstWeekArg(a, 3);
  if (a[1].isNull()) return Value::null();
  return Value::integer(
      static_cast<int16_t>(datemath::datePart(interval, dateArg(a[1], ctx.localeId), fdow, fwoy)));
}

Value fnDateSerial(Context&, Args a) {
  // Each part is converted with toInteger. dateSerial applies the two-digit year window and rolls
  // months and days over.
  return Value::date(datemath::dateSerial(a[0].toInteger(), a[1].toInteger(), a[2].toInteger()));
}

Value fnDateValue(Context& ctx, Args a) {
  if (a[0].isNull()) return Value::null();
  // trunc moves toward zero rather than down, so a negative serial with a time keeps its day
  // number. dateValue then raises outside the date range.
  return dateValue(std::trunc(dateArg(a[0], ctx.localeId)));
}

Value fnTimeValue(Context& ctx, Args a) {
  if (a[0].isNull()) return Value::null();
  const double d = dateArg(a[0], ctx.localeId);
  // fabs keeps the time positive for serials before day zero. For example, -1.25 gives trunc -1, a
  // difference of -0.25, and a result of 0.25.
  return Value::date(std::fabs(d - std::trunc(d)));
}

// One template serves Day, Month, Year, Hour, Minute and Second. Null gives Null, and datePart
// uses its default week settings.
template <Interval kPart>
Value fnPart(Context& ctx, Args a) {
  if (a[0].isNull()) return Value::null();
  return Value::integer(static_cast<int16_t>(datemath::datePart(kPart, dateArg(a[0], ctx.localeId))));
}

Value fnWeekday(Context& ctx, Args a) {
  const int fdow = firstDayArg(a, 1);
  if (a[0].isNull()) return Value::null();
  return Value::integer(static_cast<int16_t>(datemath::weekday(dateArg(a[0], ctx.localeId), fdow)));
}

// WeekdayName(weekday[, abbreviate[, firstdayofweek]])
Value fnWeekdayName(Context& ctx, Args a) {
  const int day = a[0].toLong();
  const bool abbreviate = missing(a, 1) ? false : a[1].toBool();
  const int fdow = firstDayArg(a, 2);
  if (day < 1 || day > 7) raise(kErrInvalidCall);
  // The given day counts from fdow, so it is shifted to a Sunday-based index. With fdow 2, day 1
  // gives (0 + 1) % 7 + 1 = 2, Monday, and day 7 gives 1, Sunday. An fdow of 0 acts as Sunday.
  const int first = fdow == 0 ? 1 : fdow;
  return Value::string(datetext::weekdayName((day - 1 + first - 1) % 7 + 1, abbreviate, ctx.localeId));
}

Value fnMonthName(Context& ctx, Args a) {
  const int month = a[0].toLong();
  const bool abbreviate = missing(a, 1) ? false : a[1].toBool();
  // Only 1..12 are accepted. The locale supplies the name, and abbreviation keeps the first three
  // bytes.
  if (month < 1 || month > 12) raise(kErrInvalidCall);
  return Value::string(datetext::monthName(month, abbreviate, ctx.localeId));
}

// FormatDateTime(date[, namedformat])
Value fnFormatDateTime(Context& ctx, Args a) {
  const int format = longArg(a, 1, 0);
  // The format is checked before the Null test, so a bad format raises first. Null raises invalid
  // use of Null rather than returning Null.
  if (format < 0 || format > 4) raise(kErrInvalidCall);
  if (a[0].isNull()) raise(kErrInvalidUseOfNull);
  return Value::string(datetext::formatDate(dateArg(a[0], ctx.localeId),
                                            static_cast<datetext::NamedFormat>(format), ctx.localeId));
}

}  // namespace

void addDateFunctions(Builtins& t) {
  t.add("Date", 0, 0, plainArgs<fnDate>);
  t.add("Time", 0, 0, plainArgs<fnTime>);
  t.add("Now", 0, 0, plainArgs<fnNow>);
  t.add("Timer", 0, 0, plainArgs<fnTimer>);
  t.add("DateAdd", 3, 3, plainArgs<fnDateAdd>);
  t.add("DateDiff", 3, 5, plainArgs<fnDateDiff>);
  t.add("DatePart", 2, 4, plainArgs<fnDatePart>);
  t.add("DateSerial", 3, 3, plainArgs<fnDateSerial>);
  t.add("DateValue", 1, 1, plainArgs<fnDateValue>);
  t.add("TimeValue", 1, 1, plainArgs<fnTimeValue>);
  t.add("Day", 1, 1, plainArgs<fnPart<Interval::Day>>);
  t.add("Month", 1, 1, plainArgs<fnPart<Interval::Month>>);
  t.add("Year", 1, 1, plainArgs<fnPart<Interval::Year>>);
  t.add("Hour", 1, 1, plainArgs<fnPart<Interval::Hour>>);
  t.add("Minute", 1, 1, plainArgs<fnPart<Interval::Minute>>);
  t.add("Second", 1, 1, plainArgs<fnPart<Interval::Second>>);
  t.add("Weekday", 1, 2, plainArgs<fnWeekday>);
  t.add("WeekdayName", 1, 3, plainArgs<fnWeekdayName>);
  t.add("MonthName", 1, 2, plainArgs<fnMonthName>);
  t.add("FormatDateTime", 1, 2, plainArgs<fnFormatDateTime>);
}

}  // namespace script::lib
