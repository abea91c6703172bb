// The appointment book's behaviour: a month of day cells with their entries, and the deletion of
// chosen entries from the appointment file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "skills/AssistantAppointmentFile.h"

namespace organizer {

using Assistant::AppointmentRecord;

inline constexpr int kDayCells = 37;

// One month as the book draws it.
struct CalendarMonth {
  int year = 0;
  int month = 0;
  int offset = 0;  // the cell of day 1: its weekday, Sunday = 0
  int days = 0;
  std::string Label8;  // "December  2004"
  std::string ShownMonthText, ShownYearText;
  // Each day's cell: " 5", then " -" and the display text of each of its entries in file order.
  std::array<std::string, kDayCells> captions;
  // The display texts of each cell's entries on their own, in file order.
  std::array<std::vector<std::string>, kDayCells> entries;
  int todayCell = -1;  // the cell of today's date; -1 when today is in another month
};

// Builds the month from the appointment file in the program folder (no file: no entries).
CalendarMonth MakeCal(int year, int month);

// An entry as its day cell shows it, relative to today.
std::string entryDisplayText(const AppointmentRecord& record);

// The number a caption starts with (" 5 -Dentist" gives 5); 0 for an empty caption.
int leadingNumber(const std::string& caption);

// "m/d/yyyy" of a day of the month, as the add-entry window takes it.
std::string addEntryDateText(const CalendarMonth& month, int day);

// The records of the appointment file on that day, in file order.
std::vector<AppointmentRecord> entriesOnDay(int year, int month, int day);

// Removes each of the chosen records once from the appointment file, holding its lock and keeping
// reminders back from reading it until it is replaced; records that are no longer there (a reminder
// moved them meanwhile) are passed over. Throws VelError when the file cannot be rewritten.
void removeEntries(const std::vector<AppointmentRecord>& chosen);

}  // namespace organizer
