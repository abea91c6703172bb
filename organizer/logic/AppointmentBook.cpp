// The appointment book's behaviour.
#include "organizer/logic/AppointmentBook.h"

#include <filesystem>
#include <map>
#include <tuple>

#include "base/Calendar.h"
#include "base/Files.h"
#include "base/Text.h"
#include "core/ReplyTags.h"
#include "core/Y2KFix.h"
#include "organizer/logic/AppointmentStore.h"
#include "skills/AssistantAppointments.h"

namespace organizer {

namespace {

using namespace core::Y2KFix;

// The records of the appointment file; none when it is missing or unreadable.
std::vector<AppointmentRecord> fileRecords() {
  // The file's path comes from appointmentFile(""). A missing or unreadable file gives an empty
  // optional, which yields no records.
  auto content = vel::tryReadWholeFile(Assistant::appointmentFile(""));
  if (!content) return {};
  return storedAppointments(*content).records;
}

// A record whose date does not parse as a canonical date never matches any day.
bool onDay(const AppointmentRecord& r, int year, int month, int day) {
  auto date = readCanonicalDate(r.Date);
  return date && date->year == year && date->month == month && date->day == day;
}

// The matching key is the event, the date and the time, each compared as a whole string.
std::tuple<std::string, std::string, std::string> fields(const AppointmentRecord& r) {
  return {r.EventText, r.Date, r.Time};
}

}  // namespace

std::string entryDisplayText(const AppointmentRecord& record) {
  std::string format;
  // A time shorter than four characters gets an empty format. Otherwise the format is "h:mmam/pm"
  // when the day difference to today is zero, and "Xh:mmam/pm" for any other day.
  if (record.Time.size() >= 4)
    format = Y2KDateDiff("d", record.Date, Y2KDate()) == 0 ? "h:mmam/pm" : "Xh:mmam/pm";
  return BrivoVel::CapSent(Assistant::ReformatDate(record.EventText, format));
}

CalendarMonth MakeCal(int year, int month) {
  CalendarMonth cal;
  cal.year = year;
  cal.month = month;
  cal.Label8 = std::string(vel::calendar::monthName(month)) + "  " + std::to_string(year);
  cal.ShownMonthText = std::to_string(month);
  cal.ShownYearText = std::to_string(year);
  // The offset is the weekday of day 1 less one, so that a Sunday lands in cell 0.
  cal.offset = vel::calendar::weekdayOfDay(vel::calendar::dayNumber(year, month, 1)) - 1;
  cal.days = vel::calendar::daysInMonth(year, month);
  // The cell guard keeps indexes inside the 37 cells; for example, a 31-day month with offset 6
  // ends exactly at cell 36.
  for (int d = 1; d <= cal.days && cal.offset + d - 1 < kDayCells; ++d)
    cal.captions[static_cast<size_t>(cal.offset + d - 1)] = " " + std::to_string(d);
  for (const AppointmentRecord& r : fileRecords()) {
    auto date = readCanonicalDate(r.Date);
    if (!date || date->year != year || date->month != month) continue;
    const int cell = cal.offset + date->day - 1;
    // Entries are appended to both the caption and the entry list in file order. Records in other
    // months, with unparsable dates, or past the last cell are skipped.
    if (cell >= kDayCells) continue;
    std::string text = entryDisplayText(r);
    cal.captions[static_cast<size_t>(cell)] += " -" + text;
    cal.entries[static_cast<size_t>(cell)].push_back(std::move(text));
  }
  const std::string today = Y2KDate();
  // todayCell is set only when the shown month is today's month; otherwise it stays -1.
  if (Y2KYear(today) == year && Y2KMonth(today) == month) cal.todayCell = cal.offset + Y2KDay(today) - 1;
  return cal;
}

int leadingNumber(const std::string& caption) {
  std::string digits = vel::trimLeft(caption);
  size_t n = 0;
  while (n < digits.size() && n < 9 && digits[n] >= '0' && digits[n] <= '9') ++n;
  return n == 0 ? 0 : std::stoi(digits.substr(0, n));
}

std::string addEntryDateText(const CalendarMonth& month, int day) {
  // The shown month and year texts are used as stored; for example, month text "3" and day 5 give
  // "3/5/" followed by the year text.
  return month.ShownMonthText + "/" + std::to_string(day) + "/" + month.ShownYearText;
}

std::vector<AppointmentRecord> entriesOnDay(int year, int month, int day) {
  std::vector<AppointmentRecord> entries;
  for (AppointmentRecord& r : fileRecords())
    if (onDay(r, year, month, day)) entries.push_back(std::move(r));
  return entries;
}

void removeEntries(const std::vector<AppointmentRecord>& chosen) {
  if (chosen.empty()) return;
  const auto path = Assistant::appointmentFile("");
  if (!std::filesystem::exists(path)) return;
  // The RemindersHeldBack object is built before the lock, so it is destroyed after it. Reminders
  // therefore stay held back until the lock is released, even when an exception escapes.
  RemindersHeldBack heldBack;
  vel::FileLock lock(path);
  // The file is read again under the lock, so any changes made since the caller's own read are
  // kept.
  StoredAppointments stored = storedAppointments(vel::readWholeFile(path));
  std::map<std::tuple<std::string, std::string, std::string>, int> toRemove;
  // Counting copies of each key lets duplicates be removed one for one. Choosing two identical
  // records removes two stored copies and leaves a third.
  for (const AppointmentRecord& r : chosen) ++toRemove[fields(r)];
  std::vector<AppointmentRecord> kept;
  kept.reserve(stored.records.size());
  for (AppointmentRecord& r : stored.records) {
    auto found = toRemove.find(fields(r));
    if (found != toRemove.end() && found->second > 0) {
      --found->second;
      continue;
    }
    kept.push_back(std::move(r));
  }
  stored.records = std::move(kept);
  // The leftover lines in rest are written back after the kept records.
  vel::writeFileAtomic(path, storedText(stored));
}

}  // namespace organizer
