// Canonical date text: conversion to and from the locale's order, date reading, arithmetic and
// formatting.
#include "core/Y2KFix.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "core/App.h"
#include "core/DateFormat.h"

namespace core::Y2KFix {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Runs of digits and runs of letters; every other character separates them.
std::vector<std::string> tokens(std::string_view text) {
  // For example "Mon, 3 Jan 2005" gives "Mon", "3", "Jan", "2005", and "12/31/99" gives "12",
  // "31", "99".
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = i;
    if (isDigit(text[i])) {
      while (j < text.size() && isDigit(text[j])) ++j;
    } else if (isLetter(text[i])) {
      while (j < text.size() && isLetter(text[j])) ++j;
    } else {
      // Separators are dropped, not kept, so "1-2-2005", "1.2.2005" and "1/2/2005" give the same
      // tokens.
      ++i;
      continue;
    }
    out.emplace_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

int toNumber(const std::string& digits) {
  // A run of more than six digits reads as -1, like an unreadable one, which validDate then
  // rejects; the limit also keeps the int conversion in range.
  if (digits.size() > 6) return -1;
  return static_cast<int>(vel::parseWhole(digits).value_or(-1));
}

int expandYear(int year, size_t digits) {
  // Two-digit years are windowed: "29" gives 2029 and "30" gives 1930. Longer runs stay as
  // written, so "099" gives 99, which validDate rejects.
  if (digits <= 2) return year < 30 ? 2000 + year : 1900 + year;
  return year;
}

// Month 1..12 of an English month name or its first three or more letters; 0 otherwise.
int monthOfName(const std::string& word) {
  // A word of fewer than three letters is no month, so "Ma" matches nothing, while "mar" gives 3
  // and "Jun" gives 6.
  if (word.size() < 3) return 0;
  for (int m = 1; m <= 12; ++m) {
    if (vel::startsWithNoCase(vel::calendar::monthName(m), word)) return m;
  }
  return 0;
}

bool isWeekdayName(const std::string& word) {
  if (word.size() < 3) return false;
  for (int d = 1; d <= 7; ++d) {
    if (vel::startsWithNoCase(vel::calendar::weekdayName(d), word)) return true;
  }
  return false;
}

bool validDate(int y, int m, int d) {
  return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= vel::calendar::daysInMonth(y, m);
}

int currentYear() {
  return core::app().localNow().tm_year + 1900;
}

// Date of the numbers and month name of a text; `order` names the role of each number in turn.
std::optional<DateValue> dateOfTokens(const std::vector<std::string>& parts,
                                      const std::array<std::string, 3>& order) {
  std::vector<std::string> numbers;
  int namedMonth = 0;
  for (const auto& part : parts) {
    // Tokens are never empty, so their first character can be read.
    if (isDigit(part[0])) {
      numbers.push_back(part);
    } else if (int m = monthOfName(part); m && !namedMonth) {
      namedMonth = m;
    } else if (!isWeekdayName(part)) {
      return std::nullopt;
    }
  }
  DateValue v;
  // The current year stands when the text gives none, as in "3 Jan" or two bare numbers.
  v.year = currentYear();
  if (namedMonth) {
    // Month given by name: the numbers are the day, then the year.
    if (numbers.empty() || numbers.size() > 2) return std::nullopt;
    v.month = namedMonth;
    // With a month name the first number is the day wherever it stands: "Jan 3 2005" and "3 Jan
    // 2005" both give day 3.
    v.day = toNumber(numbers[0]);
    if (numbers.size() == 2) v.year = expandYear(toNumber(numbers[1]), numbers[1].size());
  } else {
    if (numbers.size() < 2 || numbers.size() > 3) return std::nullopt;
    size_t next = 0;
    for (const auto& role : order) {
      // With two numbers the year role is skipped and the others keep their order: with DD, MM,
      // YYYY, "3.1" gives day 3, month 1, this year.
      if (role == "YYYY" && numbers.size() == 2) continue;
      if (next >= numbers.size()) return std::nullopt;
      const std::string& n = numbers[next++];
      // Any role other than MM and DD is read as the year.
      if (role == "MM")
        v.month = toNumber(n);
      else if (role == "DD")
        v.day = toNumber(n);
      else
        v.year = expandYear(toNumber(n), n.size());
    }
  }
  // Rejects month 0 or 13, a day past the month's end such as 2/30, and years outside 100..9999.
  if (!validDate(v.year, v.month, v.day)) return std::nullopt;
  return v;
}

std::array<std::string, 3> canonicalOrder() {
  return {"MM", "DD", "YYYY"};
}

// A time of day "h:mm[:ss]" with an optional AM / PM (or A / P) mark after it.
bool readTime(std::string_view text, DateValue& v) {
  auto parts = tokens(text);
  std::vector<int> numbers;
  std::string mark;
  for (const auto& part : parts) {
    if (isDigit(part[0])) {
      // Numbers must come before the mark, and at most three of them: "10:30:15:02" and "10 PM:30"
      // are refused.
      if (!mark.empty() || numbers.size() == 3) return false;
      numbers.push_back(toNumber(part));
    } else {
      if (!mark.empty()) return false;
      mark = vel::toUpper(part);
      if (mark != "AM" && mark != "PM" && mark != "A" && mark != "P") return false;
    }
  }
  if (numbers.size() < 2) return false;
  int hour = numbers[0];
  if (!mark.empty()) {
    if (hour < 1 || hour > 12) return false;
    // With a mark the hour is 1..12: 12 AM gives 0, 12 PM gives 12 and 7 PM gives 19. Marks are
    // compared upper-cased, so "pm" and "p" count too.
    hour = hour % 12 + (mark[0] == 'P' ? 12 : 0);
  }
  v.hour = hour;
  v.minute = numbers[1];
  v.second = numbers.size() == 3 ? numbers[2] : 0;
  return v.hour <= 23 && v.minute <= 59 && v.second <= 59;
}

// A canonical date (optional) followed by a time of day.
std::optional<DateValue> readDateAndTime(const std::string& text) {
  std::string t = vel::trim(text);
  size_t colon = t.find(':');
  // The last blank at or before the colon splits the text: "1/2/2005 10:30 PM" gives the date
  // "1/2/2005" and the time "10:30 PM".
  size_t cut = t.rfind(' ', colon);
  // The time begins at the blank before its colon; a date without a blank before it has no date.
  std::string datePart = cut == std::string::npos ? std::string() : t.substr(0, cut);
  std::string timePart = cut == std::string::npos ? t : t.substr(cut + 1);
  DateValue v;
  if (!vel::trim(datePart).empty()) {
    // The date before a time is always read month, day, year, whatever the locale's order.
    auto d = dateOfTokens(tokens(datePart), canonicalOrder());
    if (!d) return std::nullopt;
    v = *d;
  }
  if (!readTime(timePart, v)) return std::nullopt;
  return v;
}

long long serialDay(const DateValue& v) {
  return vel::calendar::dayNumber(v.year, v.month, v.day);
}

long long serialSeconds(const DateValue& v) {
  // Seconds counted from the day numbering of dayNumber, so two values subtract to their distance
  // in seconds.
  return serialDay(v) * 86400LL + v.hour * 3600 + v.minute * 60 + v.second;
}

long long floorDiv(long long a, long long b) {
  // Rounds toward negative infinity: floorDiv(-1, 7) is -1 where plain division gives 0.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Weeks beginning on Sunday: the number of the week that holds the day (day 1 is a Sunday).
long long sundayWeek(const DateValue& v) {
  // Days 1..7 fall in week 0 and day 8 in week 1, so a week number changes on every Sunday.
  return floorDiv(serialDay(v) - 1, 7);
}

std::optional<DateValue> addMonths(DateValue v, long long months) {
  // Months counted from year 0: November 2005 plus 3 gives 24073, so floorDiv gives year 2006 and
  // the month is 24073 - 24072 + 1 = 2. Negative moves work the same through floorDiv.
  long long total = v.year * 12LL + (v.month - 1) + months;
  v.year = int(floorDiv(total, 12));
  v.month = int(total - v.year * 12LL) + 1;
  if (v.year < 100 || v.year > 9999) return std::nullopt;
  // The day is clipped to the new month: January 31 plus one month gives February 28, or 29 in a
  // leap year.
  v.day = std::min(v.day, vel::calendar::daysInMonth(v.year, v.month));
  return v;
}

std::optional<DateValue> addSeconds(const DateValue& v, long long seconds) {
  long long total = serialSeconds(v) + seconds;
  long long days = floorDiv(total, 86400);
  // Because of the floor division, rest stays within 0..86399 even when the total is negative.
  long long rest = total - days * 86400;
  DateValue out;
  vel::calendar::civilFromDay(days, out.year, out.month, out.day);
  out.hour = int(rest / 3600);
  out.minute = int(rest / 60 % 60);
  out.second = int(rest % 60);
  // A result outside years 100..9999 gives nothing, which Y2KDateAdd turns into the empty text.
  if (out.year < 100 || out.year > 9999) return std::nullopt;
  return out;
}

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string canonicalDateText(const DateValue& v) {
  return std::to_string(v.month) + "/" + std::to_string(v.day) + "/" + std::to_string(v.year);
}

bool hasTimeOfDay(const DateValue& v) {
  // Midnight counts as no time of day, so a date at 00:00:00 is written without a time.
  return v.hour || v.minute || v.second;
}

}  // namespace

std::optional<DateValue> readDate(const std::string& value) {
  try {
    // A text holding ":" is always read in canonical order, not the locale's.
    if (value.find(':') != std::string::npos) return readDateAndTime(value);
    auto parts = tokens(value);
    if (parts.empty()) return std::nullopt;
    // Any std::exception raised while reading, including from the application, is reported as no
    // date.
    return dateOfTokens(parts, core::app().shared.DatePartOrder);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<DateValue> readCanonicalDate(const std::string& value) {
  try {
    if (value.find(':') != std::string::npos) return readDateAndTime(value);
    auto parts = tokens(value);
    if (parts.empty()) return std::nullopt;
    return dateOfTokens(parts, canonicalOrder());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string ToLocalDate(const std::string& value) {
  // Only three all-digit parts are rewritten, read as month, day, year in that order: with DD, MM,
  // YYYY, "01/02/2005" gives "2/1/2005", leading zeros dropped. Month names, times and parts over
  // nine digits leave the text as it is.
  if (value.find(':') != std::string::npos) return value;
  auto parts = tokens(value);
  if (parts.size() != 3) return value;
  long numbers[3];
  for (int i = 0; i < 3; ++i) {
    if (!isDigit(parts[i][0]) || parts[i].size() > 9) return value;
    numbers[i] = static_cast<long>(vel::parseWhole(parts[i]).value_or(0));
  }
  std::string out;
  for (const auto& role : core::app().shared.DatePartOrder) {
    if (!out.empty()) out += "/";
    if (role == "MM")
      out += std::to_string(numbers[0]);
    else if (role == "DD")
      out += std::to_string(numbers[1]);
    else if (role == "YYYY")
      out += std::to_string(numbers[2]);
    else
      return value;
  }
  return out;
}

std::string ToCanonicalDate(const DateValue& value) {
  if (hasTimeOfDay(value)) {
    return canonicalDateText(value) + " " + twoDigits(value.hour) + ":" + twoDigits(value.minute) + ":" +
           twoDigits(value.second);
  }
  return canonicalDateText(value);
}

std::string ToCanonicalDate(const std::string& value) {
  // Unlike readDate, a text holding ":" is passed back unread.
  if (value.find(':') != std::string::npos) return value;
  auto v = readDate(value);
  if (!v) throw vel::VelError(vel::kErrTypeMismatch, "Type mismatch");
  return canonicalDateText(*v);
}

int Y2KMonth(const std::string& date) {
  // Converting to the locale's order first lets readDate's locale reading recover the canonical
  // parts.
  auto v = readDate(ToLocalDate(date));
  return v ? v->month : 0;
}

int Y2KDay(const std::string& date) {
  auto v = readDate(ToLocalDate(date));
  return v ? v->day : 0;
}

int Y2KYear(const std::string& date) {
  auto v = readDate(ToLocalDate(date));
  return v ? v->year : 0;
}

int Y2KWeekday(const std::string& date) {
  auto v = readDate(ToLocalDate(date));
  if (!v) return 0;
  // weekdayOfDay numbers Sunday as 1, as the header states.
  return vel::calendar::weekdayOfDay(serialDay(*v));
}

long long Y2KDateDiff(std::string_view interval, const std::string& first, const std::string& second) {
  auto a = readDate(ToLocalDate(first));
  auto b = readDate(ToLocalDate(second));
  if (!a || !b) return 0;
  std::string unit = vel::toLower(interval);
  // "d", "w" and "y" all count days; "ww" counts Sundays crossed, so a Saturday to the next day
  // gives 1.
  if (unit == "d" || unit == "w" || unit == "y") return serialDay(*b) - serialDay(*a);
  if (unit == "ww") return sundayWeek(*b) - sundayWeek(*a);
  // Boundaries, not lengths: January 31 to February 1 gives 1 month, and December 31 to January 1
  // gives 1 for "yyyy".
  if (unit == "m") return (b->year * 12LL + b->month) - (a->year * 12LL + a->month);
  if (unit == "q") return (b->year * 4LL + (b->month - 1) / 3) - (a->year * 4LL + (a->month - 1) / 3);
  if (unit == "yyyy") return b->year - a->year;
  // Floored hour and minute numbers count boundaries in the same way, also before day zero.
  if (unit == "h") return floorDiv(serialSeconds(*b), 3600) - floorDiv(serialSeconds(*a), 3600);
  if (unit == "n") return floorDiv(serialSeconds(*b), 60) - floorDiv(serialSeconds(*a), 60);
  if (unit == "s") return serialSeconds(*b) - serialSeconds(*a);
  // An unknown interval gives 0.
  return 0;
}

std::string Y2KDateAdd(std::string_view interval, double number, const std::string& date) {
  auto v = readDate(ToLocalDate(date));
  // A finite count no larger than 1e7 keeps even the week case, n * 7 * 86400, far inside long
  // long.
  if (!v || !std::isfinite(number) || std::fabs(number) > 1e7) return std::string();
  // Halves go to the even neighbour: 2.5 moves by 2 and 3.5 by 4.
  long long n = vel::roundHalfEven(number);
  std::string unit = vel::toLower(interval);
  std::optional<DateValue> out;
  if (unit == "d" || unit == "w" || unit == "y")
    out = addSeconds(*v, n * 86400);
  else if (unit == "ww")
    out = addSeconds(*v, n * 7 * 86400);
  else if (unit == "m")
    out = addMonths(*v, n);
  else if (unit == "q")
    out = addMonths(*v, n * 3);
  else if (unit == "yyyy")
    out = addMonths(*v, n * 12);
  else if (unit == "h")
    out = addSeconds(*v, n * 3600);
  else if (unit == "n")
    out = addSeconds(*v, n * 60);
  else if (unit == "s")
    out = addSeconds(*v, n);
  // An unknown interval leaves out empty, which also gives the empty text.
  if (!out) return std::string();
  return ToCanonicalDate(*out);
}

std::string Y2KFormat(const std::string& date, const std::string& pattern) {
  // Every pattern reads the canonical text: the program keeps no date text in any other order.
  auto v = readDate(ToLocalDate(date));
  if (!v) return std::string();
  // formatDate gets the locale's order along with the date.
  return formatDate(*v, pattern, core::app().shared.DatePartOrder);
}

std::string Y2KDate() {
  std::tm now = core::app().localNow();
  // The same unpadded "m/d/yyyy" as canonicalDateText.
  return std::to_string(now.tm_mon + 1) + "/" + std::to_string(now.tm_mday) + "/" +
         std::to_string(now.tm_year + 1900);
}

std::string Y2KNow() {
  std::tm now = core::app().localNow();
  // Unlike ToCanonicalDate, the time is written even at midnight, each part with two digits.
  return Y2KDate() + " " + twoDigits(now.tm_hour) + ":" + twoDigits(now.tm_min) + ":" + twoDigits(now.tm_sec);
}

std::optional<std::array<std::string, 3>> datePartOrderFromFormat(std::string_view pattern) {
  std::array<std::string, 3> order;
  size_t count = 0;
  auto add = [&](const char* role) {
    // count keeps rising past three so that a pattern with extra date parts fails the check below.
    if (count < 3) order[count] = role;
    ++count;
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') continue;
    ++i;
    // Skips flags, widths and the E and O modifiers, as in "%-d", "%02m" or "%Ey".
    while (i < pattern.size() &&
           std::string_view("EO-_0^#123456789").find(pattern[i]) != std::string_view::npos)
      ++i;
    // A lone "%" at the end stops the scan.
    if (i >= pattern.size()) break;
    switch (pattern[i]) {
      case 'd':
      case 'e':
        add("DD");
        break;
      case 'm':
      case 'b':
      case 'B':
      case 'h':
        add("MM");
        break;
      case 'y':
      case 'Y':
        add("YYYY");
        break;
      // %D stands for month, day, year and %F for year, month, day, so each adds all three roles
      // in that order.
      case 'D':
        add("MM");
        add("DD");
        add("YYYY");
        break;
      case 'F':
        add("YYYY");
        add("MM");
        add("DD");
        break;
      default:
        break;
    }
  }
  if (count != 3) return std::nullopt;
  // With exactly three roles, finding each of them means none repeats: "%d/%d/%m" is refused.
  for (const char* role : {"MM", "DD", "YYYY"}) {
    if (order[0] != role && order[1] != role && order[2] != role) return std::nullopt;
  }
  return order;
}

std::array<std::string, 3> localeDatePartOrder() {
  std::array<std::string, 3> order = canonicalOrder();
  // The empty name takes LC_TIME from the environment (LC_ALL, LC_TIME, then LANG).
  locale_t loc = newlocale(LC_TIME_MASK, "", locale_t(nullptr));
  // Without a locale the canonical month, day, year stays.
  if (loc == locale_t(nullptr)) return order;
  // D_FMT is the locale's short-date pattern; the C locale's "%m/%d/%y" gives MM, DD, YYYY.
  if (auto found = datePartOrderFromFormat(nl_langinfo_l(D_FMT, loc))) order = *found;
  freelocale(loc);
  return order;
}

void setDatePartOrderFromLocale() {
  core::app().shared.DatePartOrder = localeDatePartOrder();
}

}  // namespace core::Y2KFix
