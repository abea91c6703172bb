// The reminder engine: one pass over the appointment file that announces what is near, due or
// past, runs the command tags of due events, and moves repeating events on or crosses one-time
// events off.
#pragma once

#include <string>
#include <vector>

#include "base/VelError.h"
#include "organizer/logic/UserEventRecord.h"
#include "skills/AssistantAppointmentFile.h"

namespace organizer {

using Assistant::AppointmentRecord;

// The moment a pass runs at.
struct ReminderClock {
  int year = 0, month = 0;
  long long day = 0;      // day number of today
  int minuteOfDay = 0;    // minutes since midnight
  std::string commaYear;  // ", " and the year, left out of the texts of other days
  // The application's clock.
  static ReminderClock current();
};

// What a pass decided: the announcement (not yet cleaned), the prepared texts of the events that
// fell due (their command tags run), and whether the records changed.
struct ReminderDecision {
  std::string announcement;
  std::vector<std::string> commands;
  bool changed = false;
};

// A record that cannot be read as an appointment: the error and the file line it stands on.
class ReminderFailure : public vel::VelError {
 public:
  ReminderFailure(int number, const std::string& description, size_t line)
      : vel::VelError(number, description), m_line(line) {}
  size_t line() const { return m_line; }

 private:
  size_t m_line;
};

// The records of the file's text, three lines each, kept as they are. Throws ReminderFailure 62
// when the last record is incomplete.
std::vector<AppointmentRecord> reminderRecords(std::string_view text);

// Decides every record once, in file order, and leaves the records as the file should hold them
// afterwards. Day reminders are given only in a day pass. Several records equal in all three
// lines are handled together, as one. Throws ReminderFailure for a date or time line that is no
// date or time.
ReminderDecision decideReminders(std::vector<AppointmentRecord>& records, const EventRules& rules,
                                 const ReminderClock& clock, bool dayPass);

// The announcement as it is shown and spoken: "you've" and "I have" said to the user, blanks
// tidied, "that " at the start of a sentence, a blank before an "at " glued to a time or date, and
// every "<VelCommand>" span cut out.
std::string cleanAnnouncement(const std::string& announcement);

// What a pass does beyond the appointment file, the character window and the voice of the
// program services.
class ReminderHost {
 public:
  virtual ~ReminderHost() = default;
  // The notification icon plays its short animation.
  virtual void startTrayAnimation() = 0;
  // Runs the command tags in the text.
  virtual void VelCommand(const std::string& commands) = 0;
};

// The engine of the controller's reminder timer. Passes are counted from the program's start;
// the first pass and every 1440th after it are day passes.
class ReminderEngine {
 public:
  explicit ReminderEngine(ReminderHost& host) : m_host(host) {}

  // One pass. Does nothing while an earlier pass is still running (its error question open).
  void Appointments_Timer();

  long long ReminderTicks = 0;

 private:
  bool runPass(ReminderDecision& decision);
  void reportFailure(const vel::VelError& error, size_t line);
  void announce(const std::string& announcement);

  ReminderHost& m_host;
  bool m_running = false;
};

}  // namespace organizer
