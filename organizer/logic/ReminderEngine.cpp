// The reminder engine.
#include "organizer/logic/ReminderEngine.h"

#include <filesystem>
#include <unordered_map>

#include "base/Calendar.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/ReplyTags.h"
#include "core/Y2KFix.h"
#include "organizer/logic/AppointmentStore.h"
#include "skills/AppointmentBrain.h"
#include "skills/AssistantAppointments.h"

namespace organizer {

namespace {

using namespace core::Y2KFix;

constexpr int kErrTypeMismatch = 13;
constexpr int kErrInputPastEnd = 62;
// A pass is a day pass when ReminderTicks % 1440 is 0, that is, at ticks 0, 1440, 2880, and so on.
constexpr long long kPassesADay = 1440;

// Reminder codes of an event without a rule.
constexpr int kDefaultDays = 3, kDefaultMinutes = 2, kDefaultRepeat = 6;

struct DayRow {
  // applies tests the days code. The row speaks only when it applies and the event is exactly
  // `days` away.
  bool (*applies)(int code);
  long long days;  // the distance in days the row is for
  const char* phrase;
};

// Each row speaks on its own distance. For example, days code 3 at 3 days away matches the fourth
// row ("only 3 days away"). Code 4 speaks at 14, 7 and 2 days but never at 3. Code 8 speaks only
// on the day itself, and code 9 or above gets no row.
const DayRow kDayRows[] = {
    {[](int c) { return c <= 2; }, 14, ".  It's 2 weeks away.  "},
    {[](int c) { return c <= 3; }, 7, ".  It's 1 week away.  "},
    {[](int c) { return c == 4; }, 4, ".  It's only 4 days away.  "},
    {[](int c) { return c <= 3 || c == 5; }, 3, ".  It's only 3 days away.  "},
    {[](int c) { return c <= 6; }, 2, ".  It's only 2 days away.  "},
    {[](int c) { return c <= 7; }, 1, ".  It's tomorrow.  "},
    {[](int c) { return c <= 8; }, 0, ".  "},
};

struct MinuteRow {
  bool (*applies)(int code);
  long long minutes;
  const char* phrase;
};

// For example, minutes code 2 at 120 minutes away speaks "2 hours away", but says nothing at 180,
// which only code 1 gets. Code 5 has the 15-minute row but not the 10-minute row, which only code
// 6 gets.
const MinuteRow kMinuteRows[] = {
    {[](int c) { return c == 1; }, 180, ".  It's 3 hours away.  "},
    {[](int c) { return c <= 2; }, 120, ".  It's 2 hours away.  "},
    {[](int c) { return c <= 3; }, 60, ".  It's only 1 hour away.  Are you ready?  "},
    {[](int c) { return c <= 4; }, 30, ".  It's only half an hour away.  You don't want to be late."},
    {[](int c) { return c <= 5; }, 15, ".  It's in 15 minutes.  Don't miss it!  "},
    {[](int c) { return c == 6; }, 10, ".  It's in 10 minutes.  Don't miss it!  "},
    {[](int c) { return c <= 7; }, 5, ".  It's in 5 minutes.  Don't miss it!  "},
};

// Indexed by repeat code minus 1. The sixth message, for code 6, goes with removing the record.
const char* const kRepeatMessages[] = {"I will remind you of this event again next year.  ",
                                       "I will remind you of this event again next month.  ",
                                       "I will remind you of this event again next week.  ",
                                       "I will remind you of this event again next week day.  ",
                                       "I will remind you of this event again tomorrow.  ",
                                       "I crossed this event off of my calender.  "};

// What a handled record became: removed, or moved to a new date.
struct Handled {
  bool removed = false;
  AppointmentRecord moved;
};

// Records equal in their text (exactly) and their trimmed date and time lines (any case).
std::string sameRecordKey(const AppointmentRecord& r) {
  // Repeated records share one key, so a duplicate gets the same result as the first without new
  // messages.
  return r.EventText + '\n' + vel::toUpper(vel::trim(r.Date)) + '\n' + vel::toUpper(vel::trim(r.Time));
}

// The first day after the date that falls on Monday to Friday.
std::string nextWeekDay(const std::string& date) {
  std::string next = Y2KDateAdd("d", 1, date);
  while (Y2KWeekday(next) == 1 || Y2KWeekday(next) == 7) next = Y2KDateAdd("d", 1, next);
  return next;
}

// Codes 1 to 4 move by year, month, week and week day. Anything else moves one day; code 6 never
// reaches here because repeat() removes it first.
std::string movedDate(int repeatCode, const std::string& date) {
  switch (repeatCode) {
    case 1:
      return Y2KDateAdd("yyyy", 1, date);
    case 2:
      return Y2KDateAdd("m", 1, date);
    case 3:
      return Y2KDateAdd("ww", 1, date);
    case 4:
      return nextWeekDay(date);
    default:
      return Y2KDateAdd("d", 1, date);
  }
}

// The decisions about one record in one pass.
class RecordPass {
 public:
  RecordPass(const AppointmentRecord& record, const EventRules& rules, const ReminderClock& clock,
             bool dayPass, size_t line, ReminderDecision& out)
      : m_r(record), m_clock(clock), m_dayPass(dayPass), m_out(out) {
    // The distances come first because preparedText depends on m_daysAway, and the rule is looked
    // up by the prepared text.
    readDistances(line);
    m_text = preparedText();
    if (const UserEventRecord* rule = rules.ruleFor(m_text)) {
      m_days = rule->DaysCode;
      m_minutes = rule->MinutesCode;
      m_repeat = rule->RepeatCode;
    }
    if (m_days + m_minutes + m_repeat == 0) {
      m_days = kDefaultDays;
      m_minutes = kDefaultMinutes;
      m_repeat = kDefaultRepeat;
    }
  }

  // True when the record goes to the repeat step.
  bool decide() {
    // Day phrases are spoken only on a day pass and do not by themselves send a record to the
    // repeat step.
    if (m_dayPass) dayReminders();
    const size_t timeLength = m_r.Time.size();
    // An event in an earlier calendar month is repeated or removed at once.
    if (m_monthsAway < 0) return true;
    // An event from today or earlier with no time counts as over. On a day pass dayReminders has
    // already spoken for it, so nothing is added here.
    if (m_daysAway <= 0 && timeLength < 2) {
      if (!m_dayPass) add(".  This event already happened, no specific time was given to me.  ");
      return true;
    }
    // An event from today or earlier whose clock time has passed still gets its minute phrases.
    if (m_daysAway <= 0 && timeLength >= 3 && m_minutesAway < 0) return minuteReminders();
    if (m_daysAway < 0) return true;
    // Only today's events with a time line longer than 3 characters and a minutes code below 9 are
    // checked by the minute; all others stay as they are, for example an event 2 days away.
    if (!(m_daysAway == 0 && timeLength > 3 && m_minutes < 9)) return false;
    return minuteReminders();
  }

  // The record after the repeat step, or nothing when it is left as it is. Adds the message.
  std::optional<Handled> repeat() {
    // Codes outside 1 to 6 leave the record and the announcement untouched.
    if (m_repeat < 1 || m_repeat > 6) return std::nullopt;
    if (m_r.Time.size() < 3 && !m_dayPass) add(".  ");
    m_out.announcement += kRepeatMessages[m_repeat - 1];
    Handled handled;
    if (m_repeat == 6) {
      handled.removed = true;
      return handled;
    }
    const std::string next = movedDate(m_repeat, m_r.Date);
    handled.moved.EventText =
        vel::replaceAllNoCase(m_r.EventText, Y2KFormat(m_r.Date, "Long Date"), Y2KFormat(next, "Long Date"));
    handled.moved.Date = Y2KFormat(next, "m/d/yyyy");
    handled.moved.Time = m_r.Time;
    return handled;
  }

 private:
  // Day, month and minute boundaries from now to the event; only the clock times count for the
  // minutes.
  void readDistances(size_t line) {
    auto date = readCanonicalDate(m_r.Date);
    if (!date) throw ReminderFailure(kErrTypeMismatch, "Type mismatch", line + 1);
    // Days come from day numbers, months from calendar months: January 31 to February 1 is 1 day
    // and 1 month away.
    m_daysAway = vel::calendar::dayNumber(date->year, date->month, date->day) - m_clock.day;
    m_monthsAway = (date->year - m_clock.year) * 12LL + date->month - m_clock.month;
    // A time line under 3 characters counts as no time, and m_minutesAway stays 0.
    if (m_r.Time.size() < 3) return;
    auto time = readDate(m_r.Time);
    if (!time) throw ReminderFailure(kErrTypeMismatch, "Type mismatch", line + 2);
    // Because only clock times count, an event yesterday at 9:00 gives +60 minutes at 8:00 today.
    m_minutesAway = time->hour * 60LL + time->minute - m_clock.minuteOfDay;
  }

  std::string preparedText() const {
    // Today's events pass through ReformatDate, with a time format only when the time line is
    // longer than 3 characters. Other events just lose the current year's ", " + year.
    if (m_daysAway == 0)
      return BrivoVel::CapSent(
          Assistant::ReformatDate(m_r.EventText, m_r.Time.size() > 3 ? "h:mmam/pm" : ""));
    return BrivoVel::CapSent(vel::replaceAll(m_r.EventText, m_clock.commaYear, ""));
  }

  void add(const char* phrase) { m_out.announcement += m_text + phrase; }

  void dayReminders() {
    // The month phrase is only for days code 1 and an event in the next calendar month.
    if (m_days == 1 && m_monthsAway == 1) add(".  It's 1 month.  ");
    for (const DayRow& row : kDayRows)
      if (row.applies(m_days) && m_daysAway == row.days) add(row.phrase);
    if (m_daysAway < 0) add(".  That event was some time ago.  I hope you were not late.  ");
  }

  bool minuteReminders() {
    for (const MinuteRow& row : kMinuteRows)
      if (row.applies(m_minutes) && m_minutesAway == row.minutes) add(row.phrase);
    // An event due this very minute also has its text queued as a command, which
    // Appointments_Timer passes to VelCommand.
    if (m_minutesAway == 0) {
      add(".  That's right now. ");
      m_out.commands.push_back(m_text);
    }
    if (m_minutesAway < 0) add(".  That was some time ago.  I hope you were not late.  ");
    // A time at or past now sends the record to the repeat step.
    return m_minutesAway <= 0;
  }

  const AppointmentRecord& m_r;
  const ReminderClock& m_clock;
  bool m_dayPass;
  ReminderDecision& m_out;
  std::string m_text;
  int m_days = 0, m_minutes = 0, m_repeat = 0;
  long long m_daysAway = 0, m_monthsAway = 0, m_minutesAway = 0;
};

// Cuts up to ten "<VelCommand>" ... "</VelCommand>" spans, tags included.
std::string withoutCommandSpans(std::string text) {
  for (int i = 0; i < 10; ++i) {
    size_t open = vel::inStrNoCase(text, "<VelCommand>");
    size_t close = vel::inStrNoCase(text, "</VelCommand>");
    // A 0 position is taken as absent and ends the loop, so text with no closing tag is left
    // whole.
    if (open == 0 || close == 0) break;
    // With 1-based positions, left keeps everything before the opening tag, and close + 13 starts
    // just past the 13-character closing tag.
    text = vel::left(text, open - 1) + vel::mid(text, close + 13);
  }
  return text;
}

// "at " glued to the digit of a time or date ("3:00at ") gets its blank.
std::string atSplitOffTimes(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // "3:00at noon" becomes "3:00 at noon". An "at " after a letter is left alone.
    if (i > 0 && text[i] == 'a' && text.compare(i, 3, "at ") == 0 && text[i - 1] >= '0' && text[i - 1] <= '9')
      out += ' ';
    out += text[i];
  }
  return out;
}

bool isThreeDFace(const core::App& app) {
  return !app.shared.FaceEngineFailed && (vel::containsNoCase(app.options.FaceClass, ".htr") ||
                                          vel::containsNoCase(app.options.FaceClass, "directx"));
}

}  // namespace

ReminderClock ReminderClock::current() {
  const std::tm now = core::app().localNow();
  ReminderClock clock;
  // std::tm counts years from 1900 and months from 0, so both are shifted.
  clock.year = now.tm_year + 1900;
  clock.month = now.tm_mon + 1;
  clock.day = vel::calendar::dayNumber(clock.year, clock.month, now.tm_mday);
  clock.minuteOfDay = now.tm_hour * 60 + now.tm_min;
  // ", " + year, the form preparedText strips from the event text.
  clock.commaYear = ", " + std::to_string(clock.year);
  return clock;
}

std::vector<AppointmentRecord> reminderRecords(std::string_view text) {
  StoredAppointments stored = storedAppointments(text);
  if (!stored.rest.empty())
    throw ReminderFailure(kErrInputPastEnd, "Input past end of file", 3 * stored.records.size() + 1);
  return std::move(stored.records);
}

ReminderDecision decideReminders(std::vector<AppointmentRecord>& records, const EventRules& rules,
                                 const ReminderClock& clock, bool dayPass) {
  ReminderDecision out;
  // Only records that were repeated or removed are remembered, so a duplicate of a record left
  // alone is judged again and may speak again.
  std::unordered_map<std::string, Handled> handled;
  std::vector<bool> removed(records.size(), false);
  for (size_t i = 0; i < records.size(); ++i) {
    AppointmentRecord& r = records[i];
    std::optional<Handled> result;
    if (!handled.empty()) {
      auto same = handled.find(sameRecordKey(r));
      if (same != handled.end()) result = same->second;
    }
    // Records whose date line is shorter than 5 characters are left as they are.
    if (!result && r.Date.size() >= 5) {
      RecordPass pass(r, rules, clock, dayPass, 3 * i + 1, out);
      if (pass.decide()) result = pass.repeat();
      if (result) handled.emplace(sameRecordKey(r), *result);
    }
    if (!result) continue;
    out.changed = true;
    if (result->removed)
      removed[i] = true;
    else
      r = result->moved;
  }
  if (out.changed) {
    size_t kept = 0;
    // Compaction keeps the order of the kept records and runs only when something changed.
    for (size_t i = 0; i < records.size(); ++i)
      if (!removed[i]) {
        if (kept != i) records[kept] = std::move(records[i]);
        ++kept;
      }
    records.resize(kept);
  }
  return out;
}

std::string cleanAnnouncement(const std::string& announcement) {
  std::string text = atSplitOffTimes(announcement);
  // The replacements turn first-person wording into second person. Being case-insensitive, "that "
  // becomes "That " everywhere in the text, not only at sentence starts.
  text = vel::replaceAllNoCase(text, "you've", "You have");
  text = vel::replaceAllNoCase(text, " y.", " .");
  text = vel::replaceAllNoCase(text, " y ", " ");
  text = vel::replaceAllNoCase(text, "that ", "That ");
  text = vel::replaceAll(text, "\n", "");
  text = vel::replaceAllNoCase(text, "I have", "You have");
  text = vel::replaceAllNoCase(text, "I've", "You have");
  text = vel::replaceAll(text, "\r", "");
  // A cleanup step that fails is passed over, leaving the text as it was before that step.
  vel::skipFailure([&] { text = Assistant::brainRemoveExtraSpaces(text); });
  vel::skipFailure([&] { text = withoutCommandSpans(text); });
  return text;
}

void ReminderEngine::Appointments_Timer() {
  if (m_running) return;
  m_running = true;
  // The guard clears m_running on every way out, including the early return and exceptions, so a
  // later timer call can run again.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_running};
  m_host.startTrayAnimation();
  ReminderDecision decision;
  // Nothing is spoken or run when no pass happened or it failed.
  if (!runPass(decision)) return;
  for (const std::string& commands : decision.commands)
    vel::skipFailure([&] { m_host.VelCommand(commands); });
  announce(cleanAnnouncement(decision.announcement));
  // Only passes that ran advance the counter, so a failed or empty pass does not shift the
  // day-pass schedule.
  ++ReminderTicks;
}

// Reads, decides and rewrites the file under its lock. False when there was nothing to do or the
// pass failed (its question answered).
bool ReminderEngine::runPass(ReminderDecision& decision) {
  core::App& app = core::app();
  const auto path = Assistant::appointmentFile("");
  if (!app.shared.RemindersAllowed || !std::filesystem::exists(path)) return false;
  try {
    // The lock covers the read, the decisions and the rewrite, so the file cannot change between
    // them.
    vel::FileLock lock(path);
    auto records = reminderRecords(vel::readWholeFile(path));
    const EventRules rules(readEventLines());
    decision = decideReminders(records, rules, ReminderClock::current(), ReminderTicks % kPassesADay == 0);
    // The file is rewritten only when a record was repeated or removed.
    if (decision.changed) vel::writeFileAtomic(path, Assistant::linesOfRecords(records));
    return true;
  } catch (const ReminderFailure& failure) {
    reportFailure(failure, failure.line());
  } catch (const vel::VelError& error) {
    reportFailure(error, 0);
  } catch (const std::exception& error) {
    // Any other standard exception is reported as error 51, with its own text.
    reportFailure(vel::VelError(51, error.what()), 0);
  }
  return false;
}

// Asks whether the damaged appointment file should go; the answer Yes deletes it.
void ReminderEngine::reportFailure(const vel::VelError& error, size_t line) {
  core::App& app = core::app();
  const std::string text = "Error " + std::to_string(error.number()) + " has occured on line " +
                           std::to_string(line) + " while trying to remind of appointments. " +
                           error.description() +
                           ". Should appointment file be deleted to prevent further errors?";
  if (app.ui().messageBox(text, app.appTitle(), vel::MsgButtons::YesNo, vel::MsgIcon::None) !=
      vel::MsgResult::Yes)
    return;
  const auto path = Assistant::appointmentFile("");
  // The lock from runPass was released when its try block was left, so it is taken again for the
  // delete.
  vel::FileLock lock(path);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// Shows the announcement in the character window and speaks it; failures are passed over.
void ReminderEngine::announce(const std::string& announcement) {
  // An announcement of 0 or 1 characters is neither shown nor spoken.
  if (announcement.size() <= 1) return;
  const core::Services& services = core::app().services;
  vel::skipFailure([&] {
    if (!services.charWindow) return;
    core::CharacterWindow& window = *services.charWindow;
    if (window.visible()) {
      // A visible window keeps its current reply and gets the announcement appended after two
      // blanks.
      window.setReplyText(window.replyText() + "  " + announcement);
    } else {
      window.show();
      window.setReplyText(announcement);
    }
  });
  // Only the spoken copy has every "199" split into "19 9"; the shown text keeps it as is.
  const std::string spoken = vel::replaceAll(announcement, "199", "19 9");
  vel::skipFailure([&] {
    // A 3D face speaks through the character window; otherwise the voice service speaks, if there
    // is one.
    if (isThreeDFace(core::app())) {
      if (services.charWindow) services.charWindow->callFace("Speak", {spoken});
    } else if (services.voice) {
      services.voice->SpeakVel(spoken);
    }
  });
}

}  // namespace organizer
