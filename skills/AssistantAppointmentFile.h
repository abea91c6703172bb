// The appointment file "apptmnts.dat" as a whole: sorting it, deleting events from it and finding
// events close to a given date and time.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Assistant {

// One record of the appointment file: three lines.
struct AppointmentRecord {
  std::string EventText;
  std::string Date;  // canonical "m/d/yyyy"
  std::string Time;  // "hh:mm:ss"; shorter than 4 characters when the event has no time
};

// The appointment file: VelDir, the prefix and "apptmnts.dat" (found without regard to case).
std::filesystem::path appointmentFile(const std::string& prefix);

// Sorts the records by the text of their date, time and event text and rewrites the file whole,
// atomically. A file that cannot be read whole (or ends in an incomplete record) stays untouched.
// Reminders are not allowed while it runs.
void SortCal(std::string& prefix);

// Removes the events within 5 minutes of the date and time ("m/d/yyyy hh:mm:ss") on its day and
// returns one sentence per removed event; empty when none was removed or no time was given.
std::string DeleteAppointment(std::string prefix, std::string dateAndTime);

// One warning per event within 60 minutes of the date and time on its day; empty when none.
std::string FindConflict(std::string prefix, std::string dateAndTime);

// The readable events on the day of `date` ("m/d/yyyy"), those without a time first, then by time.
std::vector<AppointmentRecord> EventsOn(const std::string& prefix, const std::string& date);

// The records of a file's lines, three lines each; lines left over after the last whole record are
// returned in `rest`.
std::vector<AppointmentRecord> recordsOfLines(const std::vector<std::string>& lines,
                                              std::vector<std::string>* rest = nullptr);
// The lines of records.
std::string linesOfRecords(const std::vector<AppointmentRecord>& records);

}  // namespace Assistant
