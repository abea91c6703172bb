// Formatting of a date and time by a pattern of the run-time's Format function.
#include "core/DateFormat.h"

#include <vector>

#include "base/Calendar.h"
#include "base/Text.h"

namespace core {

namespace {

// One piece of a parsed pattern: a run of one letter with its length ("mmmm" is m with count 4),
// an AM/PM mark, or merged literal text.
struct Token {
  char letter = 0;  // d, m, y, h, n, s, 'a' (an AM/PM mark), 'M' (minutes), or 0 for literal text
  size_t count = 0;
  std::string text;  // literal text, or the mark pattern as written
};

bool isOneOf(char c, std::string_view set) {
  return set.find(c) != std::string_view::npos;
}

// Mark patterns, longest first.
constexpr std::string_view kMarks[] = {"am/pm", "a/p"};

// Splits the pattern from left to right. At each position the marks are tried first, ignoring
// case, so the m of "am/pm" is never read as a month.
std::vector<Token> tokenize(std::string_view p) {
  std::vector<Token> out;
  auto literal = [&](std::string_view s) {
    if (out.empty() || out.back().letter != 0) out.push_back(Token{});
    out.back().text += s;
  };
  for (size_t i = 0; i < p.size();) {
    char c = vel::lowerChar(p[i]);
    bool mark = false;
    for (auto m : kMarks) {
      if (vel::startsWithNoCase(p.substr(i), m)) {
        out.push_back(Token{'a', 1, std::string(p.substr(i, m.size()))});
        i += m.size();
        mark = true;
        break;
      }
    }
    if (mark) continue;
    if (p[i] == '"') {
      size_t end = p.find('"', i + 1);
      // An unclosed quote makes the rest of the pattern literal. Then i moves past the closing
      // quote, or past the end.
      if (end == std::string_view::npos) end = p.size();
      literal(p.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (p[i] == '\\' && i + 1 < p.size()) {
      literal(p.substr(i + 1, 1));
      i += 2;
    } else if (isOneOf(c, "dmyhns")) {
      size_t j = i;
      while (j < p.size() && vel::lowerChar(p[j]) == c) ++j;
      out.push_back(Token{c, j - i, {}});
      i = j;
    } else {
      literal(p.substr(i, 1));
      ++i;
    }
  }
  return out;
}

// "m" right after an hour or right before seconds stands for minutes.
void markMinutes(std::vector<Token>& tokens) {
  // previous holds the letter of the last non-literal token, and next holds the letter of the
  // first one after. For "h:mm", previous is h; for "mm:ss", next is s. Both give minutes, while
  // "mmm" keeps the month name.
  char previous = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.letter == 0) continue;
    if (t.letter == 'm' && t.count <= 2) {
      char next = 0;
      for (size_t j = i + 1; j < tokens.size() && !next; ++j) next = tokens[j].letter;
      if (previous == 'h' || next == 's') t.letter = 'M';
    }
    previous = t.letter;
  }
}

std::string number(int n, size_t width) {
  std::string s = std::to_string(n);
  while (s.size() < width) s.insert(s.begin(), '0');
  return s;
}

std::string markText(const std::string& pattern, bool afternoon) {
  // A three-character pattern is "a/p". The case of the mark follows the pattern's first
  // character, so after noon "AM/PM" gives "PM" and "a/p" gives "p".
  bool shortMark = pattern.size() == 3;
  bool lower = pattern[0] == 'a' || pattern[0] == 'p';
  std::string mark = afternoon ? (shortMark ? "P" : "PM") : (shortMark ? "A" : "AM");
  return lower ? vel::toLower(mark) : mark;
}

std::string expandNamed(std::string_view pattern, const std::array<std::string, 3>& datePartOrder) {
  std::string name = vel::toLower(vel::trim(pattern));
  if (name == "long date") return "dddd, mmmm d, yyyy";
  if (name == "long time") return "h:mm:ss AM/PM";
  if (name == "short time") return "hh:mm";
  // The short date joins the locale's parts with slashes, so {"DD","MM","YYYY"} gives "d/m/yyyy".
  // Any role other than MM or DD becomes the year.
  if (name == "short date") {
    std::string out;
    for (const auto& role : datePartOrder) {
      if (!out.empty()) out += "/";
      out += role == "MM" ? "m" : role == "DD" ? "d" : "yyyy";
    }
    return out;
  }
  return std::string(pattern);
}

std::string formatToken(const Token& t, const vel::calendar::DateTime& v, bool twelveHour) {
  switch (t.letter) {
    case 'd': {
      // One or two d's give the zero-padded day. Three give the first three letters of the
      // weekday, and four or more give the whole name.
      if (t.count <= 2) return number(v.day, t.count);
      const std::string name(vel::calendar::weekdayName(
          vel::calendar::weekdayOfDay(vel::calendar::dayNumber(v.year, v.month, v.day))));
      return t.count == 3 ? name.substr(0, 3) : name;
    }
    case 'm':
      if (t.count <= 2) return number(v.month, t.count);
      {
        const std::string name(vel::calendar::monthName(v.month));
        return t.count == 3 ? name.substr(0, 3) : name;
      }
    case 'y':
      return t.count <= 2 ? number(v.year % 100, 2) : std::to_string(v.year);
    case 'h': {
      // In twelve-hour form, 0 and 12 both give 12 and 13 gives 1. Counts above two still write
      // two digits.
      int hour = twelveHour ? (v.hour % 12 == 0 ? 12 : v.hour % 12) : v.hour;
      return number(hour, std::min<size_t>(t.count, 2));
    }
    case 'M':
    case 'n':
      return number(v.minute, std::min<size_t>(t.count, 2));
    case 's':
      return number(v.second, std::min<size_t>(t.count, 2));
    case 'a':
      return markText(t.text, v.hour >= 12);
    default:
      return t.text;
  }
}

}  // namespace

std::string formatDate(const vel::calendar::DateTime& value, std::string_view pattern,
                       const std::array<std::string, 3>& datePartOrder) {
  // Named patterns are expanded before tokenizing. markMinutes must run before formatting, or a
  // minute token would print the month.
  std::vector<Token> tokens = tokenize(expandNamed(pattern, datePartOrder));
  markMinutes(tokens);
  bool twelveHour = false;
  // One mark anywhere switches every hour token to twelve hours: "h:mm AM/PM" at 13:05 gives "1:05
  // PM".
  for (const auto& t : tokens) twelveHour = twelveHour || t.letter == 'a';
  std::string out;
  for (const auto& t : tokens) out += formatToken(t, value, twelveHour);
  return out;
}

}  // namespace core
