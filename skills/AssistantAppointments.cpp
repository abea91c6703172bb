// The appointment skill and the rewording of stored events.
#include "skills/AssistantAppointments.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "core/App.h"
#include "core/Y2KFix.h"
#include "skills/AppointmentBrain.h"
#include "skills/AppointmentParser.h"
#include "skills/AssistantAppointmentFile.h"
#include "skills/AssistantTimeWords.h"
#include "skills/WordMatch.h"

namespace Assistant {

namespace {

using namespace core::Y2KFix;

constexpr const char* kRemindPhrase = ".  I'll Remind you when this time is near.";
constexpr const char* kNotStored = kAppointmentNotStored;
// The delete words with their inflections; "cancellation" or "eraser" name a thing, not a request.
const char* const kDeleteWords[] = {"delete",     "deletes",   "deleted", "deleting", "remove",    "removes",
                                    "removed",    "removing",  "cancel",  "cancels",  "cancelled", "canceled",
                                    "cancelling", "canceling", "erase",   "erases",   "erased",    "erasing"};
// Words that name a day or a time of day; with a digit they tell a reminder request from a plain
// "remind me to call Anna".
const char* const kWhenWords[] = {
    "today",    "tomorrow", "tonight", "noon",      "midnight", "o'clock", "am",       "pm",        "a.m.",
    "p.m.",     "monday",   "tuesday", "wednesday", "thursday", "friday",  "saturday", "sunday",    "january",
    "february", "march",    "april",   "may",       "june",     "july",    "august",   "september", "october",
    "november", "december", "morning", "afternoon", "evening",  "week",    "month"};

bool isScheduleQuestion(const std::string& sentence) {
  return vel::containsNoCase(sentence, "what") &&
         (vel::containsNoCase(sentence, "schedule") || vel::containsNoCase(sentence, "appointment"));
}

// "ON MONDAY AT 5:00 YOU'VE GOT A MEETING" reads as "YOU'VE GOT A MEETING ON MONDAY AT 5:00".
std::string youHaveFirst(const std::string& text) {
  size_t p = vel::inStrNoCase(text, "YOU'VE");
  if (p <= 1) return text;
  return vel::mid(text, p) + " " + vel::left(text, p - 1);
}

std::string dateText(const ParsedAppointment& p) {
  return std::to_string(p.Month) + "/" + std::to_string(p.Day) + "/" + std::to_string(p.Year);
}

bool isDeleteRequest(const std::string& eventText) {
  for (const char* word : kDeleteWords) {
    if (skills::findWord(eventText, word, 1, true)) return true;
  }
  return false;
}

// A day before today moves to next year. 29 February stays when that year has one; otherwise it
// becomes the 28th.
void settleDate(ParsedAppointment& p) {
  auto dayUsed = [&p] {
    bool noLeapDay = p.Month == 2 && p.Day == 29 && !vel::calendar::isLeapYear(p.Year);
    return std::to_string(p.Month) + "-" + std::to_string(noLeapDay ? 28 : p.Day) + "-" +
           std::to_string(p.Year);
  };
  if (Y2KDateDiff("d", Y2KNow(), dayUsed()) < 0) ++p.Year;
  if (p.Month == 2 && p.Day == 29 && !vel::calendar::isLeapYear(p.Year)) p.Day = 28;
}

// The words a question may open with; before them may stand "and", "so", "ok", "hey", "well".
const char* const kQuestionOpeners[] = {"what", "what's", "whats", "do",  "does",     "have",
                                        "am",   "is",     "are",   "any", "anything", "which",
                                        "when", "will",   "got",   "how", "can",      "could"};
const char* const kLeadIns[] = {"and", "so", "ok", "okay", "hey", "well", "oh", "vel"};
// Words that put a question on the user's own plans.
const char* const kOwnPlans[] = {"do i have",    "have i got",  "i have",      "did i have", "am i",
                                 "i'm",          "my calendar", "my schedule", "my agenda",  "my plans",
                                 "my day",       "planned",     "booked",      "scheduled",  "appointment",
                                 "appointments", "events",      "on for me"};
// Words of a request to write an event down ("can you add ... to my calendar?"): no question.
const char* const kAddWords[] = {"add", "put", "book", "enter", "note", "write", "set up", "make", "create"};

std::string firstWord(const std::string& text, size_t& from) {
  while (from < text.size() && !skills::isWordChar(text[from])) ++from;
  size_t end = from;
  while (end < text.size() && (skills::isWordChar(text[end]) || text[end] == '\'')) ++end;
  std::string word = vel::toLower(text.substr(from, end - from));
  from = end;
  return word;
}

// The sentence's first word after a lead-in word ("and", "so", "ok"...), if any.
std::string openingWord(const std::string& text, size_t& from) {
  std::string word = firstWord(text, from);
  for (const char* leadIn : kLeadIns)
    if (word == leadIn) return firstWord(text, from);
  return word;
}

bool isQuestion(const std::string& sentence) {
  if (vel::contains(sentence, "?")) return true;
  size_t at = 0;
  std::string word = openingWord(sentence, at);
  for (const char* opener : kQuestionOpeners)
    if (word == opener) return true;
  return false;
}

// Whether one of the words (whole words, any case) stands in the sentence.
template <typename List>
bool holdsWords(const std::string& sentence, const List& list) {
  for (const char* words : list)
    if (skills::findWord(sentence, words, 1, true)) return true;
  return false;
}

// The words a farewell opens with: "Goodbye Vel, see you tomorrow" names a day and is no event.
const char* const kFarewells[] = {"bye", "goodbye", "good-bye", "farewell", "goodnight",
                                  "see", "talk",    "catch",    "cya",      "ciao"};

// A farewell that names a day, not asking to be reminded or to have an event written down.
bool isFarewell(const std::string& sentence) {
  size_t at = 0;
  std::string word = openingWord(sentence, at);
  if (word == "good") word = firstWord(sentence, at) == "night" ? "goodnight" : "";
  if (word == "see" || word == "catch") {
    const std::string next = firstWord(sentence, at);
    if (next != "you" && next != "ya") return false;
  } else if (word == "talk" && firstWord(sentence, at) != "to") {
    return false;
  }
  if (std::find(std::begin(kFarewells), std::end(kFarewells), word) == std::end(kFarewells)) return false;
  return !AsksForReminder(sentence) && !holdsWords(sentence, kAddWords) &&
         !holdsWords(sentence, std::initializer_list<const char*>{"appointment", "meeting"});
}

// The day a question about the user's own plans asks for ("m/d/yyyy"); nothing for any other
// sentence, a request to be reminded or to delete, or a question that names no day.
std::optional<std::string> askedDay(const std::string& sentence) {
  if (!isQuestion(sentence) || AsksForReminder(sentence) || isDeleteRequest(sentence)) return std::nullopt;
  if (!holdsWords(sentence, kOwnPlans) || holdsWords(sentence, kAddWords)) return std::nullopt;
  std::string text = vel::toUpper(vel::replaceAll(sentence, "?", " "));
  text = skills::replaceWords(text, "TONIGHT", "TODAY");
  auto parsed = ParseAppointment(kTempMarker + std::string("EVENTS ") + vel::trim(text));
  if (!parsed) return std::nullopt;
  settleDate(*parsed);
  return dateText(*parsed);
}

// The events stored for the day, told in one sentence.
std::string eventsReply(const std::string& prefix, const std::string& date) {
  const std::string longDate = Y2KFormat(date, "Long Date");
  if (longDate.empty()) return std::string();
  const auto events = EventsOn(prefix, Y2KFormat(date, "m/d/yyyy"));
  if (events.empty()) return "You have nothing in your calendar for " + longDate + ".";
  std::vector<std::string> told;
  for (const auto& event : events) {
    std::string text = vel::trim(vel::replaceAllNoCase(event.EventText, " on " + longDate, ""));
    if (vel::startsWithNoCase(text, "you have ")) text = vel::trim(text.substr(9));
    told.push_back(text);
  }
  const std::string count = events.size() == 1 ? "one event" : std::to_string(events.size()) + " events";
  return "On " + longDate + " you have " + count + ": " + vel::join(told, "; ") + ".";
}

// The record's three lines, joined and ended by CR LF; a line end inside the text would break
// the three-line form, so it becomes a blank.
std::string recordText(const std::string& eventText, const std::string& dateLine,
                       const std::string& timeLine) {
  std::string text = vel::replaceAll(vel::replaceAll(eventText, "\r", " "), "\n", " ");
  return linesOfRecords({{withoutTempMarker(text), dateLine, timeLine}});
}

// Appends the record; reminders wait while the file is open.
bool storeRecord(const std::string& prefix, const std::string& record) {
  core::app().shared.RemindersAllowed = false;
  bool stored = vel::skipFailure([&] { vel::appendRecords(appointmentFile(prefix), record); });
  core::app().shared.RemindersAllowed = true;
  return stored;
}

// Whether a call may only add: schedule questions and delete words are then read as event text.
enum class Mode { Any, AddOnly };

std::string finishCall(ParsedAppointment& parsed, const std::string& sentence, const std::string& prefix,
                       std::string& reply, Mode mode);

// The words of a text, each with where it starts: runs of word characters and apostrophes.
std::vector<std::pair<size_t, std::string>> wordsOf(const std::string& text) {
  std::vector<std::pair<size_t, std::string>> words;
  for (size_t at = 0; at < text.size();) {
    size_t from = at;
    std::string word = firstWord(text, from);
    if (word.empty()) break;
    words.emplace_back(from - word.size(), text.substr(from - word.size(), word.size()));
    at = from;
  }
  return words;
}

// The event text with the letters the user wrote for the words of the sentence past its first that
// hold a capital ("lunch with Sam" keeps "Sam", as the event text is lower-cased); a sentence
// without any small letter gives none back.
std::string withUsersCapitals(std::string text, const std::string& sentence) {
  if (std::none_of(sentence.begin(), sentence.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
    return text;
  const auto written = wordsOf(sentence);
  for (const auto& [at, word] : wordsOf(text)) {
    for (size_t i = 1; i < written.size(); ++i) {
      const std::string& own = written[i].second;
      if (own != "I" && vel::toLower(own) != own && vel::equalsNoCase(own, word)) {
        text.replace(at, word.size(), own);
        break;
      }
    }
  }
  return text;
}

std::string getAppointment(const std::string& sentence, const std::string& prefix, std::string& reply,
                           Mode mode) {
  if (mode == Mode::Any) {
    if (auto day = askedDay(sentence)) return eventsReply(prefix, *day);
    if (isScheduleQuestion(sentence)) return "[ReadAppointment]";
    // Any other question ("what's the weather tomorrow?") is no event to write down, unless it
    // asks to be reminded, or to add or delete an event.
    if (isQuestion(sentence) && !AsksForReminder(sentence) && !isDeleteRequest(sentence) &&
        !holdsWords(sentence, kAddWords))
      return std::string();
    if (isFarewell(sentence)) return std::string();
  }
  std::string text = brainSwitchPerson(sentence);
  if (text.size() < 7) return std::string();
  text = vel::trim(brainSwitchPerson(" " + text));
  if (text.empty()) return std::string();
  vel::skipFailure([&] { text = youHaveFirst(text); });
  vel::skipFailure([&] { text = kTempMarker + vel::trim(RewriteAppointment(vel::trim(text))); });
  auto parsed = ParseAppointment(text);
  if (!parsed) return std::string();
  return finishCall(*parsed, sentence, prefix, reply, mode);
}

std::string finishCall(ParsedAppointment& parsed, const std::string& sentence, const std::string& prefix,
                       std::string& reply, Mode mode) {
  settleDate(parsed);
  const std::string date = dateText(parsed);
  const std::string longDate = Y2KFormat(date, "Long Date");
  const std::string dateLine = Y2KFormat(date, "m/d/yyyy");
  // A day that does not exist (April 31) gives no date: nothing can be stored for it.
  if (longDate.empty() || dateLine.empty()) return std::string();
  std::string eventText = brainRemoveExtraSpaces(parsed.Description + " on " + longDate + " ");
  FinishedAppointment finished = FinishAppointmentText(eventText, parsed);
  finished.Text = withUsersCapitals(finished.Text, sentence);
  // Without a to-part the event text's closing blank stands before the full stop.
  reply = finished.Text + parsed.ToPart + kRemindPhrase;
  if (vel::startsWithNoCase(withoutTempMarker(reply), "ON ") && vel::trim(parsed.ToPart).size() < 4) {
    reply.clear();
    return std::string();
  }
  const std::string timeLine =
      parsed.HasTime ? Y2KFormat(std::to_string(finished.Hour) + ":" + finished.Minutes, "hh:mm:ss") : ":";
  const std::string when = dateLine + " " + timeLine;
  if (parsed.HasTime) reply += " " + FindConflict(prefix, when) + " ";
  if (mode == Mode::Any && isDeleteRequest(finished.Text)) return DeleteAppointment(prefix, when) + " ";
  if (!parsed.HasTime && Y2KDateDiff("d", Y2KDate(), date) == 0) return std::string();
  if (!storeRecord(prefix, recordText(finished.Text, dateLine, timeLine))) return kNotStored;
  return withoutTempMarker(reply);
}

std::string reformatDate(const std::string& sentence, const std::string& dateFormat) {
  std::string text = vel::trim(brainSwitchPerson(kTempMarker + vel::trim(sentence)));
  if (text.empty()) return std::string();
  vel::skipFailure([&] { text = youHaveFirst(text); });
  auto parsed = ParseAppointment(text);
  if (!parsed) return std::string();
  const std::string date = dateText(*parsed);
  std::string words;
  if (dateFormat.size() < 2 || vel::containsNoCase(dateFormat, "xh:")) {
    words = parsed->Description;
  } else if (Y2KDateDiff("d", date, Y2KNow()) != 0) {
    words = parsed->Description + " on " + Y2KFormat(date, dateFormat) + " ";
  } else {
    words = parsed->Description + " today ";
  }
  std::string result = withoutTempMarker(FinishAppointmentText(brainRemoveExtraSpaces(words), *parsed).Text);
  return result.size() < 2 ? sentence : result;
}

}  // namespace

std::string GetAppointment(std::string sentence, std::string prefix) {
  std::string reply;  // as far as it was built when a step fails
  try {
    return getAppointment(vel::neutralizeUserText(sentence), prefix, reply, Mode::Any);
  } catch (const std::exception&) {
    return withoutTempMarker(reply);
  }
}

std::string AddAppointment(std::string sentence, std::string prefix) {
  std::string reply;
  try {
    return getAppointment(vel::neutralizeUserText(sentence), prefix, reply, Mode::AddOnly);
  } catch (const std::exception&) {
    return withoutTempMarker(reply);
  }
}

bool AsksForReminder(const std::string& sentence) {
  if (!skills::findWord(sentence, "remind me", 1, true) &&
      !skills::findWord(sentence, "remember to", 1, true))
    return false;
  for (char c : sentence)
    if (c >= '0' && c <= '9') return true;
  for (const char* word : kWhenWords)
    if (skills::findWord(sentence, word, 1, true)) return true;
  return false;
}

std::string ReformatDate(const std::string& sentence, const std::string& dateFormat) {
  if (vel::trim(sentence).size() < 2) return sentence;
  try {
    return reformatDate(sentence, dateFormat);
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace Assistant
