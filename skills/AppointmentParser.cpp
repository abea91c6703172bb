// The appointment sentence parser and the finishing of the event text.
//
// The parse is a fixed sequence of replacements and searches over one work text; the order of the
// tables below decides which sentences are understood. Positions count from 1.
#include "skills/AppointmentParser.h"

#include <string_view>
#include <utility>
#include <vector>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/Y2KFix.h"
#include "skills/AppointmentBrain.h"
#include "skills/WordMatch.h"

namespace Assistant {

namespace {

using vel::inStr;
using vel::inStrNoCase;
using vel::mid;
using vel::numberValue;
using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

// A tens word leaves this mark in place of its zero; the unit word that joins it takes its place.
constexpr char kDroppableZero = '\x01';

// normalise searches every key case-insensitively and each hit overwrites the to-part, so the last
// key in table order that appears wins, not the first in the sentence; the part starts at "to",
// one past the key's leading blank.
const std::string_view kToKeys[] = {" to 1:",    " to 2:",    " to 3:",      " to 4:",     " to 5:",
                                    " to 6:",    " to 7:",    " to 8:",      " to 9:",     " to 10:",
                                    " to 11:",   " to 12:",   " to one ",    " to two ",   " to three ",
                                    " to four ", " to five ", " to six ",    " to seven ", " to eight ",
                                    " to nine ", " to ten ",  " to eleven ", " to twelve "};

// Applied case-insensitively in this order: "P.M" first gains a blank, then " PM" loses it, so "3
// P.M" and "3 PM" both end as "3PM"; the tomorrow spellings become " IN 1 DAYS", which
// relativeDate reads later.
const Pairs kFirstReplacements = {{" TOMORROW", " IN 1 DAYS"},  {" TOMMOROW", " IN 1 DAYS"},
                                  {" TOMMORROW", " IN 1 DAYS"}, {" TOMOROW", " IN 1 DAYS"},
                                  {" A MONTH", " 1 MONTH"},     {" A WEEK", " 1 WEEK"},
                                  {" A DAY", " 1 DAY"},         {"P.M", " PM"},
                                  {" NOON", " 12:00 PM"},       {" PM", "PM"}};

// Number words; the tens leave a droppable zero (see kDroppableZero).
const Pairs kNumberWords = {{" ONE", "1"},          {" FIRST", "1"},      {" TWO", "2"},
                            {" SECOND", "2"},       {"TWENTY", "2\x01"},  {"TWENTIETH", "2\x01"},
                            {" THREE", "3"},        {" THIRD", "3"},      {"THIRTY", "3\x01"},
                            {"THIRTIETH", "3\x01"}, {"FOURTY", "4\x01"},  {"FOURTIETH", "4\x01"},
                            {"FIFTY", "5\x01"},     {"FIFTIETH", "5\x01"}};
// Run after "TEENTH" became "TEEN ", so "FOURTEENTH" arrives here as "FOURTEEN ".
const Pairs kTeenWords = {{" THIRTEEN", "13"},  {" FOURTEEN", "14"}, {" FIFTEEN", "15"}, {" SIXTEEN", "16"},
                          {" SEVENTEEN", "17"}, {" EIGHTEEN", "18"}, {" NINETEEN", "19"}};
const Pairs kUnitNumberWords = {{" FOURTH", "4"}, {" FOUR", "4"},  {" FIVE", "5"},    {" FIFTH", "5"},
                                {" SIXTH", "6"},  {" SIX", "6"},   {" SEVENTH", "7"}, {" SEVEN", "7"},
                                {" EIGHTH", "8"}, {" EIGHT", "8"}, {" NINETH", "9"},  {" NINE", "9"}};
// Plain substrings, longest first: "O'CLOCK" goes whole before "CLOCK" could leave a stray "O'"
// behind; the colon lets readTime find the hour.
const Pairs kClockWords = {
    {"O'CLOCK", ":"}, {"OCLOCK", ":"}, {"ACLOCK", ":"}, {"A'CLOCK", ":"}, {"CLOCK", ":"}};
const Pairs kLastNumberWords = {{" NINTH", "9"},   {" TEN", "10"},    {" ELEVENTH", "11"},
                                {" ELEVEN", "11"}, {" TWELVE", "12"}, {" TWELVTH", "12"}};

// "AT" and "IN" stand apart from the digits they touch ("AT5" is "AT 5"); inside a word ("WHAT",
// "INTERVIEW") they are no marker and stay as they are.
const std::string_view kMarkerWords[] = {"IN", "AT"};
// "::" folds the colon a clock word adds after a typed one; the singular " IN 1 DAY " is widened
// so relativeDate's search for "DAYS" also finds it.
const Pairs kSpacing = {
    {"DAYS ", " DAYS "}, {"O'C", " O'C"}, {"OCL", " OCL"}, {"::", ":"}, {" IN 1 DAY ", " IN 1 DAYS "}};

// Lower case but searched without regard to case; these are word beginnings ("mond", "sept"), so "
// sat" also finds "SATURDAY". The earliest hit in the text becomes the date start.
const std::string_view kDateStartKeys[] = {" on",   " at",   " tomm", " tomo", " toda", " in",   " mond",
                                           " tues", " wedn", " thur", " frid", " sat",  " sund", " jan",
                                           " feb",  " marc", " apr",  " may",  " jun",  " jul",  " aug",
                                           " sept", " nov",  " oct",  " dec"};

// readYear tries every key, so the last key in table order that appears sets the year from the
// four characters at its position.
const std::string_view kYearKeys[] = {"199", "200", "201", "202", "203", "204",
                                      "205", "206", "207", "208", "209", "210"};

// Full names precede their short forms so "JANUARY" is replaced whole rather than leaving
// "1-UARY"; the last entries fold blanks and slashes around the dash, so "MARCH 5" and "3/5" both
// end as "3-5".
const Pairs kMonthNames = {
    {"JANUARY", "1-"},   {"JANU", "1-"},      {"JAN", "1-"},       {"FEBRUARY", "2-"}, {"FEBUARY", "2-"},
    {"FEBU", "2-"},      {"FEB", "2-"},       {"MARCH", "3-"},     {"MARC", "3-"},     {"MAR", "3-"},
    {"APRIL", "4-"},     {"APRI", "4-"},      {"APR", "4-"},       {"MAY", "5-"},      {"JUNE", "6-"},
    {"JUN", "6-"},       {"JULY", "7-"},      {"JUL", "7-"},       {"AUGUST", "8-"},   {"AUGU", "8-"},
    {"AUG", "8-"},       {"SEPTEMBER", "9-"}, {"SEPT", "9-"},      {"SEP", "9-"},      {"OCTOBER", "10-"},
    {"OCTO", "10-"},     {"OCT", "10-"},      {"NOVEMBER", "11-"}, {"NOVE", "11-"},    {"NOV", "11-"},
    {"DECEMBER", "12-"}, {"DECE", "12-"},     {"DEC", "12-"},      {"- ", "-"},        {" -", "-"},
    {"--", "-"},         {"/", "-"},          {"\\", "-"}};

// Index i stands for weekday number i + 2 of Y2KWeekday, where Sunday is 1 (index 6 wraps to 1).
const std::string_view kWeekdays[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                      "FRIDAY", "SATURDAY", "SUNDAY"};

// A minute part of three digits beginning with zero loses that zero: ":005" becomes ":05".
const Pairs kFinishFixes = {{":001", ":01"}, {":002", ":02"}, {":003", ":03"}, {":004", ":04"},
                            {":005", ":05"}, {":006", ":06"}, {":007", ":07"}, {":008", ":08"},
                            {":009", ":09"}, {":000", ":00"}};

// Applied after the whole text was lower-cased; "febuary" is also mended to "February".
const Pairs kCapitalNames = {{"january", "January"},     {"febuary", "February"},  {"february", "February"},
                             {"march", "March"},         {"april", "April"},       {"may", "May"},
                             {"june", "June"},           {"july", "July"},         {"august", "August"},
                             {"september", "September"}, {"october", "October"},   {"november", "November"},
                             {"december", "December"},   {"monday", "Monday"},     {"tuesday", "Tuesday"},
                             {"wednesday", "Wednesday"}, {"thursday", "Thursday"}, {"friday", "Friday"},
                             {"saturday", "Saturday"},   {"sunday", "Sunday"}};

// The words that the date part ends with; lower case, so no later search finds anything in it.
constexpr std::string_view kClosingWord = " zz";

bool isDigitChar(char c) {
  return c >= '0' && c <= '9';
}
bool isLetterChar(char c) {
  return skills::isLetter(c);
}

// Case-sensitive substring replacement in table order, each result feeding the next entry.
std::string applyExact(std::string text, const Pairs& table) {
  for (const auto& [what, with] : table) text = vel::replaceAll(text, what, with);
  return text;
}

// Number words as whole words; digits that earlier words left may join them ("TWENTY1").
std::string applyWords(std::string text, const Pairs& table) {
  for (const auto& [what, with] : table)
    text = skills::replaceWords(text, what, with, false, skills::WordEdge::Letters);
  return text;
}

// The AM / PM mark that follows the time whose colon stands at `colon`: 'A', 'P', or 0 when the
// word after the time's digits (and one optional blank) is none of AM, PM, A, P, A.M, P.M.
char timeMark(std::string_view text, size_t colon) {
  // Example "3:30 PM" with the colon at position 2: i starts on "3", skips "30", the blank, then
  // reads "PM" and returns 'P'.
  size_t i = colon;  // 0-based index just after the colon
  while (i < text.size() && (isDigitChar(text[i]) || text[i] == ':')) ++i;
  if (i < text.size() && text[i] == ' ') ++i;
  size_t end = i;
  while (end < text.size() && (isLetterChar(text[end]) || text[end] == '.')) ++end;
  // Dropping the dots lets "A.M." and "P.M." read as "AM" and "PM".
  std::string word = vel::toUpper(vel::replaceAll(text.substr(i, end - i), ".", ""));
  if (word == "AM" || word == "A") return 'A';
  if (word == "PM" || word == "P") return 'P';
  return 0;
}

// A mark "AM" / "PM" that stands right after a time's digits (one blank allowed); 0 when none.
size_t findTimeMark(std::string_view text, std::string_view mark, size_t start) {
  // p is 1-based; ++p resumes the search one past a rejected hit. "AT 5 PM" passes (digit, one
  // blank, no letter after); "5 PMX" does not.
  for (size_t p = start; (p = inStrNoCase(text, mark, p)) != 0; ++p) {
    size_t before = p - 1;  // 0-based index of the mark
    if (before > 0 && text[before - 1] == ' ') --before;
    bool afterDigit = before > 0 && isDigitChar(text[before - 1]);
    size_t after = p - 1 + mark.size();
    bool alone = after >= text.size() || !isLetterChar(text[after]);
    if (afterDigit && alone) return p;
  }
  return 0;
}

// Steps 1 to 9: the work text, the to-part and the normalised words.
std::string normalise(const std::string& marked, std::string& toPart) {
  // The leading blank lets keys that begin with a blank match the first word; the two trailing
  // blanks leave room for reads a little past the last word.
  std::string work = " " + vel::trim(marked) + "  ";
  for (auto key : kToKeys) {
    if (size_t p = inStrNoCase(work, key)) toPart = mid(work, p + 1);
  }
  for (const auto& [what, with] : kFirstReplacements) work = vel::replaceAllNoCase(work, what, with);
  work = applyWords(work, kNumberWords);
  work = vel::replaceAll(work, "TEENTH", "TEEN ");
  work = applyWords(work, kTeenWords);
  work = applyWords(work, kUnitNumberWords);
  work = applyExact(work, kClockWords);
  work = applyWords(work, kLastNumberWords);
  work = vel::replaceAll(work, "'VE", " HAVE");
  // Tens: "TWENTY ONE" became "2", the mark and "1"; a unit word joined to a tens word takes the
  // place of its zero. Digits the user typed keep their zeros ("MARCH 20 AT ONE" stays the 20th).
  std::string tens;
  // Example "TWENTY ONE": " ONE" first gives "TWENTY1", then "TWENTY" gives "2", the mark and "1";
  // the mark stands before a digit and is dropped, giving "21". "TWENTY" alone keeps the mark,
  // which becomes "0": "20".
  for (size_t i = 0; i < work.size(); ++i) {
    if (work[i] != kDroppableZero)
      tens += work[i];
    else if (!(i + 1 < work.size() && isDigitChar(work[i + 1])))
      tens += '0';
  }
  for (auto marker : kMarkerWords)
    tens =
        skills::replaceWords(tens, marker, " " + std::string(marker) + " ", false, skills::WordEdge::Letters);
  work = applyExact(tens, kSpacing);
  // When the brain call fails, the work text stays as the steps above left it.
  vel::skipFailure([&] { work = " " + brainRemoveExtraSpaces(vel::trim(work)) + " "; });
  return work;
}

// Noon: a "12:00" with no AM / PM mark after it reads as the afternoon.
std::string markNoon(const std::string& work) {
  // Example " AT 12:00 " becomes " AT 12:00PM ". timeMark takes p + 2, the 1-based colon, as the
  // 0-based index just after it.
  std::string out;
  size_t from = 1;
  while (size_t p = inStr(work, "12:00", from)) {
    out += mid(work, from, p + 5 - from);
    if (!timeMark(work, p + 2)) out += "PM";
    from = p + 5;
  }
  return out + mid(work, from);
}

// Where the date part begins; 0 when it does not.
size_t dateStart(const std::string& work) {
  // start = work.size() means nothing found yet; each key competes for the earliest position.
  size_t start = work.size();
  for (auto key : kDateStartKeys) {
    size_t p = inStrNoCase(work, key);
    // "ON" is a marker only as a word of its own, not at the start of "ONLY" or "ONYX".
    if (key == " on") {
      while (p != 0 && p + 2 < work.size() && isLetterChar(work[p + 2])) p = inStrNoCase(work, key, p + 1);
    }
    if (p == 0 || p >= start) continue;
    // " at" and " in" count only when the character at p + 4, the first of the next word, reads as
    // a digit 1–9. Otherwise the next occurrence of the same key is taken as the start without
    // that check.
    if (key == " at" || key == " in") {
      if (p + 5 >= work.size()) continue;
      if (numberValue(mid(work, p + 4, 1)) == 0) {
        if (size_t again = inStrNoCase(work, key, p + 1)) start = again;
        continue;
      }
    }
    start = p;
  }
  // With no key found, the first digit 1–9 marks the start (1-based).
  if (start == work.size()) {
    for (size_t i = 0; i < work.size(); ++i) {
      if (work[i] >= '1' && work[i] <= '9') return i + 1;
    }
  }
  return start;
}

// Example " -VELTEMP- MEET AT 5PM ABOUT X ": pos lands on the last digit "5", the "PM" search
// moves it past "PM", and the words after the next blank, "ABOUT X", are the tail. A position of 7
// or less gives no tail. Keys are tried in order, each searching from where the last moved pos.
std::string findTail(const std::string& work) {
  size_t pos = 0;
  for (size_t i = work.size(); i > 0; --i) {
    if (work[i - 1] >= '1' && work[i - 1] <= '9') {
      pos = i;
      break;
    }
  }
  if (!pos) pos = inStrNoCase(work, "day ");
  if (!pos) pos = inStrNoCase(work, "tomorrow");
  if (pos <= 7) return std::string();
  const std::pair<std::string_view, size_t> keys[] = {{"days", 4}, {"today", 5}, {"tomorrow", 8},
                                                      {"PM", 2},   {"AM", 2},    {"day", 3}};
  for (const auto& [key, length] : keys) {
    bool mark = key == "PM" || key == "AM";
    if (size_t q = mark ? findTimeMark(work, key, pos) : inStrNoCase(work, key, pos)) pos = q + length;
  }
  size_t blank = inStr(work, " ", pos);
  return blank ? vel::trim(mid(work, blank + 1)) : std::string();
}

// Only the first colon counts. Example "3:30 PM": Hour 15, Minutes "30". An unmarked hour below 7
// reads as afternoon (5:00 gives 17). "12:00 AM" keeps 12 with AmMarked set for
// FinishAppointmentText.
void readTime(const std::string& datePart, ParsedAppointment& r) {
  size_t colon = inStr(datePart, ":");
  if (!colon) return;
  r.HasTime = true;
  r.Hour = static_cast<int>(numberValue(mid(datePart, colon - 2, 2)));
  int minutes = static_cast<int>(numberValue(mid(datePart, colon + 1, 2)));
  r.Minutes = minutes < 10 ? "0" + std::to_string(minutes) : std::to_string(minutes);
  char mark = timeMark(datePart, colon);
  if (mark == 'P' && r.Hour < 13) r.Hour += 12;
  r.AmMarked = mark == 'A';
  if (!mark && r.Hour < 7) r.Hour += 12;
}

// The second rule reads a two-digit year: in " 98 zz" the "9" has a non-digit before it, "8" after
// it and nothing numeric past that, giving 1998.
void readYear(const std::string& datePart, ParsedAppointment& r) {
  for (auto key : kYearKeys) {
    if (size_t y = inStr(datePart, key)) r.Year = static_cast<int>(numberValue(mid(datePart, y, 4)));
  }
  size_t y = inStr(datePart, "9");
  if (y > 1 && numberValue(mid(datePart, y - 1, 1)) == 0 && numberValue(mid(datePart, y + 1)) > 6 &&
      numberValue(mid(datePart, y + 2)) == 0) {
    r.Year = 1900 + static_cast<int>(numberValue(mid(datePart, y, 2)));
  }
}

// An empty text leaves month, day and year as they were.
void setDate(ParsedAppointment& r, const std::string& canonical) {
  using namespace core::Y2KFix;
  if (canonical.empty()) return;
  r.Month = Y2KMonth(canonical);
  r.Day = Y2KDay(canonical);
  r.Year = Y2KYear(canonical);
}

// "IN <number> <word>": today moved by the number of intervals; false when the number is 0.
bool relativeDate(const std::string& datePart, std::string_view word, size_t extra, std::string_view interval,
                  ParsedAppointment& r) {
  // Example "on IN 1 DAYS zz": the text between "IN" and "DAYS" is " 1 ", so n is 1 and the date
  // is today plus one day. Number words go through brainWord2Num; its failure leaves n at 0. The
  // result is true whenever n is not 0, whether or not the date was set.
  size_t a = inStr(datePart, "IN ");
  size_t k = inStr(datePart, word);
  if (a == 0 || k == 0 || a >= k) return false;
  std::string numberText = mid(datePart, a + 2, k - a - extra);
  double n = numberValue(numberText);
  if (n == 0) vel::skipFailure([&] { n = numberValue(brainWord2Num(numberText)); });
  vel::skipFailure([&] { setDate(r, core::Y2KFix::Y2KDateAdd(interval, n, core::Y2KFix::Y2KDate())); });
  return n != 0;
}

bool explicitDate(const std::string& datePart, ParsedAppointment& r) {
  // Example "on 3-5 zz": the two characters before the dash give 3 and the two after give 5. A
  // blank after the dash sounds the bell and the day is read past it; a month or day of 0 gives
  // false.
  size_t p = inStr(datePart, "-");
  if (!p) return false;
  std::string monthText = p > 2 ? mid(datePart, p - 2, 2) : vel::left(datePart, p - 1);
  std::string dayText = mid(datePart, p + 1, 2);
  if (mid(datePart, p + 1, 1) == " ") {
    dayText = mid(datePart, p + 2, 2);
    core::app().ui().beep();
  }
  double month = numberValue(monthText);
  double day = numberValue(dayText);
  if (month <= 0 || day <= 0) return false;
  r.Month = static_cast<int>(month);
  r.Day = static_cast<int>(day);
  return true;
}

// The first weekday in table order that appears decides. Example: today Monday (2), Friday (6) is
// 4 days ahead; the same weekday as today gives 7, next week.
bool weekdayDate(const std::string& datePart, ParsedAppointment& r) {
  using namespace core::Y2KFix;
  for (int i = 0; i < 7; ++i) {
    if (!inStr(datePart, kWeekdays[i])) continue;
    int target = i + 2 > 7 ? 1 : i + 2;  // Sunday is 1
    int ahead = (target - Y2KWeekday(Y2KDate()) + 7) % 7;
    setDate(r, Y2KDateAdd("d", ahead ? ahead : 7, Y2KDate()));
    return true;
  }
  return false;
}

bool findDate(const std::string& datePart, ParsedAppointment& r) {
  // "TODAY" keeps the date ParseAppointment already set to today. Otherwise the forms are tried in
  // order: days, months, weeks, a month-day pair, a weekday.
  if (!inStr(datePart, "TODAY")) {
    if (relativeDate(datePart, "DAYS", 2, "d", r) || relativeDate(datePart, "MONTH", 3, "m", r) ||
        relativeDate(datePart, "WEEK", 2, "ww", r)) {
      return true;
    }
  } else {
    return true;
  }
  return explicitDate(datePart, r) || weekdayDate(datePart, r);
}

// "5" gives "05", "" gives "00", "123" keeps its last two digits, "23".
std::string twoDigitMinutes(const std::string& minutes) {
  if (minutes.size() > 2) return minutes.substr(minutes.size() - 2);
  if (minutes.size() < 2) return std::string(2 - minutes.size(), '0') + minutes;
  return minutes;
}

// Every other letter ends lower case, "PM" included; only the first letter and the month and day
// names are raised.
std::string capitalised(std::string text) {
  text = vel::toLower(text);
  if (!text.empty()) text[0] = vel::upperChar(text[0]);
  for (const auto& [what, with] : kCapitalNames) text = vel::replaceAllNoCase(text, what, with);
  return text;
}

}  // namespace

// Step order matters. The time is read from the date part before the date is defaulted to today,
// readYear runs before month names become digits, and findDate may then replace month, day and
// year.
std::optional<ParsedAppointment> ParseAppointment(const std::string& marked) {
  ParsedAppointment r;
  std::string work = normalise(marked, r.ToPart);
  if (vel::contains(work, "12:00")) work = markNoon(work);
  // A work text under 11 characters holds too little beside the marker for a sentence.
  if (work.size() < 11) return std::nullopt;
  size_t start = dateStart(work);
  // A date part starting within the first 4 characters leaves no description, so the sentence is
  // not read.
  if (start < 5) return std::nullopt;
  r.Description = vel::left(work, start - 1);
  // The "on " prefix and the closing word give the searches room at both ends; dots go so "A.M"
  // reads as "AM".
  std::string datePart = vel::replaceAll("on " + mid(work, start) + std::string(kClosingWord), ".", "");
  r.Tail = findTail(work);
  readTime(datePart, r);
  std::string today = core::Y2KFix::Y2KDate();
  r.Month = core::Y2KFix::Y2KMonth(today);
  r.Day = core::Y2KFix::Y2KDay(today);
  r.Year = core::Y2KFix::Y2KYear(today);
  readYear(datePart, r);
  datePart = applyExact(datePart, kMonthNames);
  if (!findDate(datePart, r)) return std::nullopt;
  return r;
}

// Example Hour 15, Minutes "30": the text gains " at 3:30 PM" and Hour 15 is stored. An AM-marked
// 12 shows "at 12:…" with " AM" and stores 0; an unmarked 12 shows PM and stays 12. An Hour of 0
// is treated as no time.
FinishedAppointment FinishAppointmentText(const std::string& eventText, const ParsedAppointment& parsed) {
  FinishedAppointment out{eventText, parsed.Hour, twoDigitMinutes(parsed.Minutes)};
  if (parsed.HasTime && parsed.Hour > 0) {
    int hour = parsed.Hour;
    bool afternoon = hour >= 12;
    if (hour > 12) hour -= 12;
    out.Text = vel::trimRight(out.Text) + " at " + std::to_string(hour) + ":" + out.Minutes;
    if (parsed.AmMarked && hour == 12) {
      hour = 0;
      afternoon = false;
    }
    if (afternoon) {
      out.Text += " PM";
      hour += 12;
      if (hour == 24) hour = 12;
    } else {
      out.Text += " AM";
    }
    out.Hour = hour;
  }
  // The tail goes after the time, so words that followed the time in the sentence end the event
  // text.
  out.Text = vel::trim(out.Text) + " " + parsed.Tail;
  out.Text = applyExact(out.Text, kFinishFixes);
  out.Text = vel::replaceAllNoCase(out.Text, " y.", ".");
  out.Text = vel::replaceAllNoCase(out.Text, " y ", " ");
  // This runs before capitalised lowers the text, while "'VE" is still upper case.
  out.Text = vel::replaceAll(out.Text, "'VE", " HAVE");
  out.Text = capitalised(out.Text);
  return out;
}

std::string withoutTempMarker(const std::string& text) {
  return vel::trim(vel::replaceAllNoCase(text, "-veltemp-", ""));
}

}  // namespace Assistant
