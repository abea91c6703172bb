// The add-entry window's behaviour.
#include "organizer/logic/AddEntry.h"

#include <cctype>

#include "base/Text.h"
#include "skills/AssistantAppointments.h"

namespace organizer {

namespace {

// Reads up to two digits at `pos`; -1 when there is none.
int readNumber(const std::string& text, size_t& pos) {
  size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < 2 && std::isdigit(static_cast<unsigned char>(text[pos])))
    value = value * 10 + (text[pos++] - '0');
  return pos == start ? -1 : value;
}

std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

// time    = hour [":" minutes [":" seconds]] [blanks] [meridiem]
// meridiem = "AM" | "PM" (any case; "a.m." and "p.m." read the same); a time without minutes
// needs its meridiem.
std::optional<std::string> entryTime(const std::string& typed) {
  std::string text =
      vel::replaceAllNoCase(vel::replaceAllNoCase(vel::trim(typed), "a.m.", "AM"), "p.m.", "PM");
  size_t pos = 0;
  int hour = readNumber(text, pos), minute = 0, second = 0;
  bool hasMinutes = false;
  if (hour < 0) return std::nullopt;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if ((minute = readNumber(text, pos)) < 0) return std::nullopt;
    hasMinutes = true;
    if (pos < text.size() && text[pos] == ':' && (++pos, (second = readNumber(text, pos)) < 0))
      return std::nullopt;
  }
  const std::string meridiem = vel::toUpper(vel::trim(text.substr(pos)));
  if (!meridiem.empty() && meridiem != "AM" && meridiem != "PM") return std::nullopt;
  if (meridiem.empty() && !hasMinutes) return std::nullopt;
  if (!meridiem.empty()) {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (meridiem == "PM" ? 12 : 0);
  }
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return std::to_string(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
}

std::string entrySentence(const std::string& event, const std::string& date, const std::string& time) {
  std::string sentence = event + " on " + vel::trim(date);
  if (time.empty()) return sentence;
  // The skill reads an hour 0 as noon; the hour after midnight is said as 12 am.
  if (vel::startsWithNoCase(time, "0:")) return sentence + " at 12:" + vel::mid(time, 3, 2) + " am";
  return sentence + " at " + time;
}

AddEntryResult addEntry(const std::string& event, const std::string& time, const std::string& date) {
  AddEntryResult result;
  const std::string what = vel::trim(event);
  if (what.empty()) return result;
  std::string clock;
  if (!vel::trim(time).empty()) {
    auto read = entryTime(time);
    if (!read) {
      result.status = AddEntryStatus::InvalidTime;
      return result;
    }
    clock = *read;
  }
  result.sentence = entrySentence(what, date, clock);
  result.reply = Assistant::AddAppointment(result.sentence, "");
  if (vel::trim(result.reply).size() < 4)
    result.status = AddEntryStatus::InvalidTime;
  else if (result.reply == Assistant::kAppointmentNotStored)
    result.status = AddEntryStatus::NotStored;
  else
    result.status = AddEntryStatus::Added;
  return result;
}

}  // namespace organizer
