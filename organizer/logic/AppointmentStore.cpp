// The appointment file's records as stored.
#include "organizer/logic/AppointmentStore.h"

#include "base/Files.h"
#include "core/App.h"

namespace organizer {

StoredAppointments storedAppointments(const std::vector<std::string>& lines) {
  StoredAppointments stored;
  stored.records.reserve(lines.size() / 3);
  size_t i = 0;
  for (; i + 3 <= lines.size(); i += 3) stored.records.push_back({lines[i], lines[i + 1], lines[i + 2]});
  stored.rest.assign(lines.begin() + static_cast<long>(i), lines.end());
  return stored;
}

std::string storedText(const StoredAppointments& stored) {
  return Assistant::linesOfRecords(stored.records) + vel::joinLines(stored.rest);
}

RemindersHeldBack::RemindersHeldBack() : m_was(core::app().shared.RemindersAllowed) {
  core::app().shared.RemindersAllowed = false;
}

RemindersHeldBack::~RemindersHeldBack() { core::app().shared.RemindersAllowed = m_was; }

}  // namespace organizer
