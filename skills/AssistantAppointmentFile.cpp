// The appointment file as a whole: sort, delete, conflict check.
#include "skills/AssistantAppointmentFile.h"

#include <algorithm>
#include <cstdlib>

#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "base/VelError.h"
#include "core/App.h"
#include "core/Y2KFix.h"
#include "core/mdlArray.h"

namespace Assistant {

namespace {

constexpr const char* kKeyMark1 = "</-1-\\>";
constexpr const char* kKeyMark2 = "</-2-\\>";
constexpr int kErrInputPastEnd = 62;

// Clears RemindersAllowed for its lifetime and sets it again on every way out.
class RemindersPaused {
 public:
  RemindersPaused() { core::app().shared.RemindersAllowed = false; }
  ~RemindersPaused() { core::app().shared.RemindersAllowed = true; }
  RemindersPaused(const RemindersPaused&) = delete;
  RemindersPaused& operator=(const RemindersPaused&) = delete;
};

std::string sortKey(const AppointmentRecord& r) {
  return r.Date + kKeyMark1 + r.Time + kKeyMark2 + r.EventText;
}

AppointmentRecord recordOfKey(const std::string& key) {
  size_t p1 = vel::inStr(key, kKeyMark1);
  size_t p2 = vel::inStr(key, kKeyMark2);
  const size_t markLength = 7;
  AppointmentRecord r;
  r.Date = vel::left(key, p1 - 1);
  r.Time = vel::mid(key, p1 + markLength, p2 - p1 - markLength);
  r.EventText = vel::mid(key, p2 + markLength);
  return r;
}

// The record's date and time read as such; a damaged record is never a conflict nor removed.
bool readableWhen(const AppointmentRecord& r) {
  return core::Y2KFix::readCanonicalDate(r.Date) && core::Y2KFix::readDate(r.Date + " " + r.Time);
}

// Both texts read as dates and lie on the same day.
bool sameDay(const std::string& when, const std::string& date) {
  return core::Y2KFix::Y2KDateDiff("d", when, date) == 0;
}

long long minutesApart(const std::string& when, const AppointmentRecord& r) {
  return std::llabs(core::Y2KFix::Y2KDateDiff("n", when, r.Date + " " + r.Time));
}

// The file's records, or nothing when it is missing or unreadable.
std::optional<std::vector<std::string>> fileLines(const std::string& prefix) {
  auto content = vel::tryReadWholeFile(appointmentFile(prefix));
  if (!content) return std::nullopt;
  return vel::splitLines(*content);
}

std::filesystem::path fileNamed(const std::string& name) {
  return vel::resolveCaseBlind(vel::fromStoredPath(core::app().shared.VelDir), name);
}

}  // namespace

std::filesystem::path appointmentFile(const std::string& prefix) {
  return fileNamed(prefix + "apptmnts.dat");
}

std::vector<AppointmentRecord> recordsOfLines(const std::vector<std::string>& lines,
                                              std::vector<std::string>* rest) {
  std::vector<AppointmentRecord> records;
  size_t i = 0;
  // The event text is the user's: a file written by an older version may hold tags in it.
  for (; i + 3 <= lines.size(); i += 3)
    records.push_back({vel::neutralizeUserText(lines[i]), lines[i + 1], lines[i + 2]});
  if (rest) rest->assign(lines.begin() + static_cast<long>(i), lines.end());
  return records;
}

std::string linesOfRecords(const std::vector<AppointmentRecord>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size() * 3);
  for (const auto& r : records) {
    lines.push_back(r.EventText);
    lines.push_back(r.Date);
    lines.push_back(r.Time);
  }
  return vel::joinLines(lines);
}

void SortCal(std::string& prefix) {
  RemindersPaused paused;
  const auto path = appointmentFile(prefix);
  if (!std::filesystem::exists(path)) return;
  vel::FileLock lock(path);
  core::App& app = core::app();
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": Assistant.SortCal");
  std::optional<std::vector<AppointmentRecord>> records;
  bool go = trap.run([&] {
    auto lines = vel::splitLines(vel::readWholeFile(path));
    if (lines.size() % 3 != 0) throw vel::VelError(kErrInputPastEnd, "Input past end of file");
    records = recordsOfLines(lines);
  });
  // A file that was not read whole is left as it is.
  if (!go || !records || records->empty()) return;
  std::vector<std::string> keys;
  keys.reserve(records->size());
  for (const auto& r : *records) keys.push_back(sortKey(r));
  mdlArray::SortStrings(keys, 0);
  std::vector<AppointmentRecord> sorted;
  sorted.reserve(keys.size());
  for (const auto& key : keys) sorted.push_back(recordOfKey(key));
  trap.run([&] { vel::writeFileAtomic(path, linesOfRecords(sorted)); });
}

std::string DeleteAppointment(std::string prefix, std::string dateAndTime) {
  const std::string when = vel::trim(dateAndTime);
  if (when.size() < 4 || when.back() == ':') return std::string();
  // Held from the read to the rewrite: an append of another process waits, so it is not lost.
  vel::FileLock lock(appointmentFile(prefix));
  auto lines = fileLines(prefix);
  if (!lines) return std::string();
  std::vector<std::string> rest;
  std::vector<AppointmentRecord> kept;
  std::string reply;
  for (auto& r : recordsOfLines(*lines, &rest)) {
    // Only a record whose date and time read as such is ever removed.
    if (readableWhen(r) && r.Time.size() >= 4 && sameDay(when, r.Date) && minutesApart(when, r) < 5) {
      reply += "I have removed the following event from the calendar: " +
               vel::replaceAllNoCase(r.EventText, "you have", "") + " ";
    } else {
      kept.push_back(std::move(r));
    }
  }
  // Lines after the last whole record are kept as they are.
  std::string content = linesOfRecords(kept) + vel::joinLines(rest);
  // The copy under "apptmntstemp.dat" stays behind, as it always has; the appointment file itself is
  // replaced in one step, so it holds the old records or the new ones, never part of them.
  vel::skipFailure([&] { vel::writeFileAtomic(fileNamed(prefix + "apptmntstemp.dat"), content); });
  if (!vel::skipFailure([&] { vel::writeFileAtomic(appointmentFile(prefix), content); }))
    return std::string();
  return reply;
}

std::string FindConflict(std::string prefix, std::string dateAndTime) {
  auto lines = fileLines(prefix);
  if (!lines) return std::string();
  std::string warnings;
  for (const auto& r : recordsOfLines(*lines)) {
    if (readableWhen(r) && sameDay(dateAndTime, r.Date) && minutesApart(dateAndTime, r) < 61) {
      warnings += "This event may have a conflict with another event. " + r.EventText;
    }
  }
  return warnings;
}

std::vector<AppointmentRecord> EventsOn(const std::string& prefix, const std::string& date) {
  std::vector<AppointmentRecord> events;
  auto lines = fileLines(prefix);
  if (!lines) return events;
  for (auto& r : recordsOfLines(*lines)) {
    if (r.Time.size() < 4) {
      if (core::Y2KFix::readCanonicalDate(r.Date) && sameDay(date, r.Date)) events.push_back(std::move(r));
    } else if (readableWhen(r) && sameDay(date, r.Date)) {
      events.push_back(std::move(r));
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const AppointmentRecord& a, const AppointmentRecord& b) {
    return (a.Time.size() < 4 ? std::string() : a.Time) < (b.Time.size() < 4 ? std::string() : b.Time);
  });
  return events;
}

}  // namespace Assistant
