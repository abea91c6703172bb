// Dates as the language keeps them: days since 30 Dec 1899, with the time as the fraction.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/script/Value.h"

namespace script {

namespace {

// Days from 1970-01-01 for a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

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

const int64_t kEpochOffset = daysFromCivil(1899, 12, 30);

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return days[m - 1];
}

const char* const kMonths[] = {"january", "february", "march",     "april",   "may",      "june",
                               "july",    "august",   "september", "october", "november", "december"};

int monthFromWord(const std::string& w) {
  std::string lw = vel::toLower(w);
  for (int i = 0; i < 12; ++i) {
    std::string name = kMonths[i];
    if (lw == name || (lw.size() >= 3 && name.compare(0, lw.size(), lw) == 0)) return i + 1;
  }
  return 0;
}

int currentYear() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_year + 1900;
}

struct Token {
  bool number;
  int value;
  int digits;
  std::string word;
  char sepAfter;
};

std::vector<Token> tokenize(std::string_view text, bool& ok) {
  std::vector<Token> out;
  ok = true;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      Token t{true, 0, 0, {}, ' '};
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        if (t.digits < 9) t.value = t.value * 10 + (text[i] - '0');
        ++t.digits;
        ++i;
      }
      out.push_back(t);
    } else if (std::isalpha(c)) {
      Token t{false, 0, 0, {}, ' '};
      while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) t.word += text[i++];
      out.push_back(t);
    } else if (c == '/' || c == '-' || c == ':' || c == '.' || c == ',' || c == ' ') {
      if (!out.empty() && c != ' ') out.back().sepAfter = static_cast<char>(c);
      ++i;
    } else {
      ok = false;
      return out;
    }
  }
  return out;
}

int fullYear(const Token& t) {
  if (t.digits <= 2) return t.value < 30 ? 2000 + t.value : 1900 + t.value;
  return t.value;
}

}  // namespace

bool dateFromParts(const DateParts& p, double& out) {
  if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12) return false;
  if (p.day < 1 || p.day > daysInMonth(p.year, p.month)) return false;
  if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59)
    return false;
  double days = static_cast<double>(daysFromCivil(p.year, static_cast<unsigned>(p.month),
                                                  static_cast<unsigned>(p.day)) -
                                    kEpochOffset);
  double frac = (p.hour * 3600 + p.minute * 60 + p.second) / 86400.0;
  out = days < 0 ? days - frac : days + frac;
  return true;
}

DateParts partsFromDate(double date) {
  double whole = std::trunc(date);
  double frac = std::fabs(date - whole);
  int64_t secs = static_cast<int64_t>(std::llround(frac * 86400.0));
  int64_t day = static_cast<int64_t>(whole);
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
  bool hasTime = p.hour || p.minute || p.second;
  bool hasDate = std::trunc(date) != 0 || !hasTime;
  char buf[64];
  std::string s;
  if (hasDate) {
    std::snprintf(buf, sizeof buf, "%d/%d/%d", p.month, p.day, p.year);
    s = buf;
  }
  if (hasTime) {
    int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, p.minute, p.second, p.hour < 12 ? "AM" : "PM");
    if (!s.empty()) s += ' ';
    s += buf;
  }
  return s;
}

bool parseDate(std::string_view text, double& out) {
  bool ok;
  std::vector<Token> toks = tokenize(text, ok);
  if (!ok || toks.empty()) return false;
  std::vector<Token> dateNums, timeNums;
  int month = 0, ampm = 0;
  for (size_t i = 0; i < toks.size(); ++i) {
    const Token& t = toks[i];
    if (!t.number) {
      std::string w = vel::toUpper(t.word);
      if (w == "AM" || w == "A") ampm = 1;
      else if (w == "PM" || w == "P") ampm = 2;
      else if (int m = monthFromWord(t.word)) { if (month) return false; month = m; }
      else return false;
      continue;
    }
    bool inTime = t.sepAfter == ':' || (i > 0 && toks[i - 1].number && toks[i - 1].sepAfter == ':');
    bool beforeAmPm = i + 1 < toks.size() && !toks[i + 1].number &&
                      (vel::equalsNoCase(toks[i + 1].word, "AM") || vel::equalsNoCase(toks[i + 1].word, "PM"));
    if (inTime || (beforeAmPm && timeNums.empty()))
      timeNums.push_back(t);
    else
      dateNums.push_back(t);
  }
  DateParts p;
  bool hasDate = !dateNums.empty() || month;
  if (timeNums.size() > 3 || (!hasDate && timeNums.empty())) return false;
  if (hasDate) {
    if (month) {
      if (dateNums.size() == 1) { p.day = dateNums[0].value; p.year = currentYear(); }
      else if (dateNums.size() == 2) {
        bool yearFirst = dateNums[0].digits > 2 || dateNums[0].value > 31;
        p.day = yearFirst ? dateNums[1].value : dateNums[0].value;
        p.year = fullYear(yearFirst ? dateNums[0] : dateNums[1]);
      } else return false;
      p.month = month;
    } else if (dateNums.size() == 3) {
      if (dateNums[0].digits > 2 || dateNums[0].value > 31) {
        p.year = fullYear(dateNums[0]); p.month = dateNums[1].value; p.day = dateNums[2].value;
      } else {
        p.month = dateNums[0].value; p.day = dateNums[1].value; p.year = fullYear(dateNums[2]);
        if (p.month > 12 && p.day <= 12) std::swap(p.month, p.day);
      }
    } else if (dateNums.size() == 2) {
      p.month = dateNums[0].value; p.day = dateNums[1].value; p.year = currentYear();
      if (p.month > 12 && p.day <= 12) std::swap(p.month, p.day);
    } else {
      return false;
    }
  }
  if (!timeNums.empty()) {
    p.hour = timeNums[0].value;
    p.minute = timeNums.size() > 1 ? timeNums[1].value : 0;
    p.second = timeNums.size() > 2 ? timeNums[2].value : 0;
    if (ampm) {
      if (p.hour < 1 || p.hour > 12) return false;
      if (ampm == 1 && p.hour == 12) p.hour = 0;
      if (ampm == 2 && p.hour != 12) p.hour += 12;
    }
  } else if (ampm) {
    return false;
  }
  if (!hasDate) {
    double t;
    DateParts base = p;
    base.year = 1899; base.month = 12; base.day = 30;
    if (!dateFromParts(base, t)) return false;
    out = t;
    return true;
  }
  return dateFromParts(p, out);
}

}  // namespace script
