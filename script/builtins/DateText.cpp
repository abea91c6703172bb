// Date texts: the reader behind CDate / IsDate and the named output formats.
#include "script/builtins/DateText.h"

#include <array>
#include <cmath>
#include <vector>

#include "base/Calendar.h"
#include "base/Text.h"
#include "script/builtins/DateMath.h"
#include "script/builtins/ScriptLocales.h"

namespace script::datetext {

namespace {

// Word tokens are resolved to their meaning during tokenizing, so the later steps never look at
// letters again.
struct Token {
  enum Kind { Number, Word, Colon } kind;
  int value = 0;   // Number: its value; Word: month 1..12, 0 weekday, -1 AM, -2 PM
  int digits = 0;  // Number: how many digits were written
};

bool namedAs(const std::string& word, std::string_view name) {
  const std::string lower = vel::toLower(name);
  // A word matches a name when it is equal to it, or when it has at least three letters and is a
  // prefix of it. "sept" matches September, but "ma" matches nothing.
  return word == lower || (word.size() >= 3 && lower.compare(0, word.size(), word) == 0);
}

// Month 1..12 of a full or three-letter name (English, or the locale's), 0 for a weekday name,
// -1 AM, -2 PM, -3 otherwise.
int wordValue(const std::string& word, const locales::LocaleInfo& loc) {
  // AM and PM markers are tested first. Then months are tried in order, English before the locale,
  // and the first prefix match wins before any weekday is tried.
  if (word == "am" || word == "a") return -1;
  if (word == "pm" || word == "p") return -2;
  for (int month = 1; month <= 12; ++month) {
    if (namedAs(word, vel::calendar::monthName(month)) || namedAs(word, loc.months[month - 1])) return month;
  }
  for (int day = 1; day <= 7; ++day) {
    if (namedAs(word, vel::calendar::weekdayName(day)) || namedAs(word, loc.weekdays[day - 1])) return 0;
  }
  return -3;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// Letters of the lowered text, accented ones (Windows-1252) included.
bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0xC0;
}

// Splits the text into numbers, words and colons; other separators only divide. False on a
// character that no date text holds.
bool tokenize(std::string_view text, std::vector<Token>& out, const locales::LocaleInfo& loc) {
  const std::string t = vel::toLower(text);
  for (size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (isDigit(c)) {
      size_t j = i;
      // The value is capped at 1000000 so a long digit run cannot overflow an int. digits still
      // records how many were written, so "0026" keeps 4 digits and is not windowed.
      int64_t v = 0;
      while (j < t.size() && isDigit(t[j])) v = std::min<int64_t>(v * 10 + (t[j++] - '0'), 1000000);
      out.push_back({Token::Number, static_cast<int>(v), static_cast<int>(j - i)});
      i = j;
    } else if (isAlpha(c)) {
      size_t j = i;
      while (j < t.size() && isAlpha(t[j])) ++j;
      // An unknown word fails the whole text at once.
      const int w = wordValue(t.substr(i, j - i), loc);
      if (w == -3) return false;
      out.push_back({Token::Word, w, 0});
      i = j;
    } else if (c == ':') {
      out.push_back({Token::Colon, 0, 0});
      ++i;
    } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ' || c == '\t') {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

struct TimeOfDay {
  bool present = false;
  int hour = 0, minute = 0, second = 0;
};

// Takes the time tokens (h:m[:s] [am|pm], or h am|pm) out of `tokens`. False when malformed.
bool extractTime(std::vector<Token>& tokens, TimeOfDay& time) {
  // Only the first number followed by a colon or an AM/PM word starts a time. Any colon left
  // behind makes parseDate reject the text.
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != Token::Number) continue;
    const bool colon = i + 1 < tokens.size() && tokens[i + 1].kind == Token::Colon;
    const bool meridian =
        i + 1 < tokens.size() && tokens[i + 1].kind == Token::Word && tokens[i + 1].value < 0;
    if (!colon && !meridian) continue;
    size_t j = i;
    int parts[3] = {tokens[i].value, 0, 0};
    int count = 1;
    // Up to three colon-separated parts are collected. A colon after the last part, as in
    // "1:2:3:4" or "10:", is malformed.
    while (count < 3 && j + 2 < tokens.size() && tokens[j + 1].kind == Token::Colon &&
           tokens[j + 2].kind == Token::Number) {
      parts[count++] = tokens[j + 2].value;
      j += 2;
    }
    if (j + 1 < tokens.size() && tokens[j + 1].kind == Token::Colon) return false;
    int hour = parts[0];
    if (j + 1 < tokens.size() && tokens[j + 1].kind == Token::Word && tokens[j + 1].value < 0) {
      // With AM or PM the hour must be 1..12. 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
      if (hour < 1 || hour > 12) return false;
      hour = hour % 12 + (tokens[j + 1].value == -2 ? 12 : 0);
      ++j;
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) return false;
    time = {true, hour, parts[1], parts[2]};
    // The time tokens, including the AM/PM word, are removed so only date tokens remain.
    tokens.erase(tokens.begin() + static_cast<long>(i), tokens.begin() + static_cast<long>(j) + 1);
    return true;
  }
  // A text with no time is not an error; present stays false.
  return true;
}

bool validDay(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || year < 0 || year > 9999) return false;
  int y, m, d;
  // dayNumber rolls days over, so a round trip catches impossible days. 31 April comes back as 1
  // May and fails.
  datemath::civilFromDay(datemath::dayNumber(year, month, day), y, m, d);
  return m == month && d == day;
}

int yearOf(const Token& t) {
  // Up to two written digits go through the year window, so "26" gives 2026 and "99" gives 1999.
  // "026" has three digits and stays 26.
  return t.digits <= 2 ? datemath::windowYear(t.value) : t.value;
}
bool looksLikeYear(const Token& t) {
  // A number is read as a year when it has three or more digits or a value above 31, since no day
  // can be that large.
  return t.digits >= 3 || t.value > 31;
}

// Date from numbers alone: m/d/y (d/m/y where the locale writes the day first), y/m/d, the
// other order when the month would be out of range, m/d, m/y.
bool numericDate(const std::vector<Token>& n, int currentYear, bool dayFirst, int& y, int& m, int& d) {
  if (n.size() == 3) {
    // A first number of three or more digits means year/month/day, as in "2026-12-31".
    if (looksLikeYear(n[0]) && n[0].digits >= 3) {
      y = yearOf(n[0]), m = n[1].value, d = n[2].value;
      return true;
    }
    // Otherwise the last number is the year. A day-first locale swaps month and day, and a month
    // still above 12 swaps with a day of 12 or less, so "13/12/2026" gives 13 December in either
    // locale.
    y = yearOf(n[2]), m = n[0].value, d = n[1].value;
    if (dayFirst) std::swap(m, d);
    if (m > 12 && d <= 12) std::swap(m, d);
    return true;
  }
  if (n.size() == 2) {
    // "2026/12" and "12/2026" both give 1 December 2026. "12/31" takes the current year.
    if (n[0].digits >= 3) return y = yearOf(n[0]), m = n[1].value, d = 1, true;
    if (looksLikeYear(n[1])) return y = yearOf(n[1]), m = n[0].value, d = 1, true;
    y = currentYear, m = n[0].value, d = n[1].value;
    if (dayFirst) std::swap(m, d);
    if (m > 12 && d <= 12) std::swap(m, d);
    return true;
  }
  return false;
}

// Date with a month name: the numbers are the day and the year, in either order.
bool namedMonthDate(const std::vector<Token>& n, int month, int currentYear, int& y, int& m, int& d) {
  m = month;
  if (n.size() == 2) {
    // "2026 Dec 31" reads as year then day. "31 Dec 26" reads 31 as the day, since 31 is not above
    // 31, and 26 as 2026.
    if (looksLikeYear(n[0])) return y = yearOf(n[0]), d = n[1].value, true;
    return d = n[0].value, y = yearOf(n[1]), true;
  }
  if (n.size() == 1) {
    // "Dec 2026" gives 1 December, and "Dec 31" gives the current year.
    if (looksLikeYear(n[0])) return y = yearOf(n[0]), d = 1, true;
    return d = n[0].value, y = currentYear, true;
  }
  return false;
}

std::string twoDigits(int v) {
  // Writes exactly two digits, so the value must be 0..99.
  return std::string(1, char('0' + v / 10)) + char('0' + v % 10);
}

}  // namespace

std::optional<double> parseDate(std::string_view text, int currentYear, int32_t localeId) {
  const locales::LocaleInfo& loc = locales::info(localeId);
  std::vector<Token> tokens;
  // Blank text, a character that no date text holds, or an unknown word gives nothing.
  if (vel::trim(text).empty() || !tokenize(text, tokens, loc)) return std::nullopt;
  TimeOfDay time;
  if (!extractTime(tokens, time)) return std::nullopt;
  std::vector<Token> numbers;
  int month = 0;
  for (const Token& t : tokens) {
    // Numbers are collected. A leftover colon or AM/PM word fails the text, weekday names are
    // ignored, and a second month name fails.
    if (t.kind == Token::Number)
      numbers.push_back(t);
    else if (t.kind == Token::Colon || t.value < 0)
      return std::nullopt;
    else if (t.value > 0) {
      if (month != 0) return std::nullopt;
      month = t.value;
    }
  }
  double day = 0;
  if (!numbers.empty() || month != 0) {
    int y = 0, m = 0, d = 0;
    const bool ok = month ? namedMonthDate(numbers, month, currentYear, y, m, d)
                          : numericDate(numbers, currentYear, loc.dayFirst, y, m, d);
    // Windowing maps every one- or two-digit year into 1930..2029. The y < 100 check therefore
    // rejects only years written with three or more digits that are still below 100.
    if (!ok || !validDay(y, m, d) || y < 100) return std::nullopt;
    day = static_cast<double>(datemath::dayNumber(y, m, d));
  } else if (!time.present) {
    return std::nullopt;
  }
  const double frac = datemath::timeFraction(time.hour, time.minute, time.second);
  // Before day zero the time is subtracted, so day -1 at 06:00 gives -1.25. The fraction is read
  // back as a positive time of day.
  return day >= 0 ? day + frac : day - frac;
}

std::string monthName(int month, bool abbreviate, int32_t localeId) {
  // Both name functions read the locale's table only. Abbreviation keeps the first three bytes.
  const std::string name(locales::info(localeId).months[month - 1]);
  return abbreviate ? name.substr(0, 3) : name;
}

std::string weekdayName(int sundayBasedDay, bool abbreviate, int32_t localeId) {
  const std::string name(locales::info(localeId).weekdays[sundayBasedDay - 1]);
  return abbreviate ? name.substr(0, 3) : name;
}

namespace {

// A date in a pattern of the locale: d dd M MM MMMM yyyy dddd h HH mm ss tt; other characters
// are copied.
std::string byPattern(std::string_view pattern, double serial, const datemath::DateParts& p,
                      int32_t localeId) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // A run of one repeated letter is replaced as a whole. "dddd" gives the weekday name, "dd" two
    // digits and "d" no padding. Any run of y prints the full year, and m and s always give two
    // digits.
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'd':
        // weekday with its default Sunday start gives the Sunday-based number that weekdayName
        // expects.
        if (run >= 4)
          out += weekdayName(datemath::weekday(serial), false, localeId);
        else
          out += run == 2 ? twoDigits(p.day) : std::to_string(p.day);
        break;
      case 'M':
        if (run >= 4)
          out += monthName(p.month, false, localeId);
        else
          out += run == 2 ? twoDigits(p.month) : std::to_string(p.month);
        break;
      case 'y':
        out += std::to_string(p.year);
        break;
      case 'h': {
        // Midnight and noon show as 12, and 13 shows as 1.
        const int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        out += run == 2 ? twoDigits(h12) : std::to_string(h12);
        break;
      }
      case 'H':
        out += run == 2 ? twoDigits(p.hour) : std::to_string(p.hour);
        break;
      case 'm':
        out += twoDigits(p.minute);
        break;
      case 's':
        out += twoDigits(p.second);
        break;
      case 't':
        // The marker is always the English AM or PM, whatever the locale.
        out += p.hour < 12 ? "AM" : "PM";
        break;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace

std::string formatDate(double serial, NamedFormat format, int32_t localeId) {
  const locales::LocaleInfo& loc = locales::info(localeId);
  const datemath::DateParts p = datemath::partsOf(serial);
  // Both texts are built before the switch because General may need either of them.
  const std::string shortDate = byPattern(loc.shortDate, serial, p, localeId);
  const std::string longTime = byPattern(loc.longTime, serial, p, localeId);
  switch (format) {
    case NamedFormat::LongDate:
      return byPattern(loc.longDate, serial, p, localeId);
    case NamedFormat::ShortDate:
      return shortDate;
    case NamedFormat::LongTime:
      return longTime;
    case NamedFormat::ShortTime:
      // ShortTime is a fixed 24-hour hh:mm, independent of the locale.
      return twoDigits(p.hour) + ":" + twoDigits(p.minute);
    case NamedFormat::General:
      break;
  }
  const bool noTime = p.hour == 0 && p.minute == 0 && p.second == 0;
  // General omits empty parts. A serial with no day part gives only the time, an exact midnight
  // gives only the date, and otherwise the two are joined by a space.
  const bool noDate = std::trunc(serial) == 0;
  if (noDate) return longTime;
  if (noTime) return shortDate;
  return shortDate + " " + longTime;
}

}  // namespace script::datetext
