// The appointment file's records exactly as stored, for the organiser's rewrites.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "skills/AssistantAppointmentFile.h"

namespace organizer {

struct StoredAppointments {
  std::vector<Assistant::AppointmentRecord> records;
  std::vector<std::string> rest;  // lines after the last whole record
};

// The records of a file's text, three lines each, texts untouched; CR LF, LF and a lone CR end a
// line, and a final line end adds no empty line.
StoredAppointments storedAppointments(std::string_view text);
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
