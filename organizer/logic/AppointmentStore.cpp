// The appointment file's records as stored.
#include "organizer/logic/AppointmentStore.h"

#include <algorithm>

#include "base/Files.h"
#include "core/App.h"

namespace organizer {

StoredAppointments storedAppointments(std::string_view text) {
  StoredAppointments stored;
  // The reservation assumes one record per three newlines, plus one.
  stored.records.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) / 3 + 1);
  std::string lines[3];
  size_t held = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    lines[held++].assign(text.substr(at, end - at));
    // A CR LF pair is skipped as one line end, and a lone CR or LF as one. A final line end moves
    // past the end of the text, so no empty line follows it.
    at = end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2
                                                                                                  : end + 1;
    // Every third line completes a record; the moved-from slots are refilled by assign on the next
    // pass.
    if (held < 3) continue;
    stored.records.push_back({std::move(lines[0]), std::move(lines[1]), std::move(lines[2])});
    held = 0;
  }
  // One or two lines that do not complete a record are kept in rest, so they survive a rewrite.
  stored.rest.assign(std::make_move_iterator(lines), std::make_move_iterator(lines + held));
  return stored;
}

std::string storedText(const StoredAppointments& stored) {
  return Assistant::linesOfRecords(stored.records) + vel::joinLines(stored.rest);
}

// The previous value is saved and restored rather than forced to true, so nested guards restore
// correctly.
RemindersHeldBack::RemindersHeldBack() : m_was(core::app().shared.RemindersAllowed) {
  core::app().shared.RemindersAllowed = false;
}

RemindersHeldBack::~RemindersHeldBack() {
  core::app().shared.RemindersAllowed = m_was;
}

}  // namespace organizer
