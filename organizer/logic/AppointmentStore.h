// The appointment file's records exactly as stored, for the organiser's rewrites.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "skills/AssistantAppointmentFile.h"

namespace organizer {

struct StoredAppointments {
  std::vector<Assistant::AppointmentRecord> records;
  std::vector<std::string> rest;  // lines after the last whole record
};

// The records of the lines, three lines each, texts untouched.
StoredAppointments storedAppointments(const std::vector<std::string>& lines);
// The file's content for the records and the lines left over.
std::string storedText(const StoredAppointments& stored);

// Clears RemindersAllowed for its lifetime and sets it again on every way out.
class RemindersHeldBack {
 public:
  RemindersHeldBack();
  ~RemindersHeldBack();
  RemindersHeldBack(const RemindersHeldBack&) = delete;
  RemindersHeldBack& operator=(const RemindersHeldBack&) = delete;

 private:
  bool m_was;
};

}  // namespace organizer
