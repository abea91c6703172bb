// User-defined event rules.
#include "organizer/logic/UserEventRecord.h"

#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "core/App.h"

namespace organizer {

// Code 9 of this list and of kMinutesItems, and code 6 of kRepeatItems, are the no-reminder and
// one-time choices.
const std::array<const char*, 9> kDaysItems = {"1 mo., 2 weeks, 1 week, 3 days, 2 days, 1 day, day of",
                                               "2 weeks, 1 week, 3 days, 2 days, 1 day, and day of",
                                               "1 week, 3 days, 2 days, 1 day, and day of  event",
                                               "4 days, 2 days, 1 day, and day of  event",
                                               "3 days,  2 days, 1 day, and day of  event",
                                               "2 days, 1 day, and day of  event",
                                               "1 day, and day of  event",
                                               "Day of event",
                                               "No Reminder (In days)"};
const std::array<const char*, 9> kMinutesItems = {"3 hours, 2 hours, 1 hour, 30 min, 15 min, 5 min, 0 min",
                                                  "2 hours, 1 hour, 30 min, 15 min, 5 min, 0 min",
                                                  "1 hour, 30 min, 15 min, 5 min, 0 min",
                                                  "30 min, 15 min, 5 min, 0 min",
                                                  "15 min, 5 min, 0 min",
                                                  "10 min, 5 min, 0 min",
                                                  "5 min, 0 min",
                                                  "0 minute",
                                                  "Don't Remind me (in hours or minutes)"};
const std::array<const char*, 6> kRepeatItems = {"Annually", "Monthly", "Weekly",
                                                 "Mon-Fri",  "Daily",   "Never (one time event)"};

namespace {

constexpr size_t kCodePartLength = 5;  // "(", three digits, ")"

// The digit `fromEnd` characters before the end of the line; 0 when it is no digit.
int digitFromEnd(const std::string& line, size_t fromEnd) {
  // fromEnd 1 is the closing ')', 2 the repeat digit, 3 the minutes digit and 4 the days digit.
  // Callers pass lines longer than five characters, so the index stays in range.
  char c = line[line.size() - fromEnd];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

std::string formatEventLine(const UserEventRecord& record) {
  // The keyword is trimmed and the codes follow in days, minutes, repeat order: "birthday" with 1,
  // 9, 1 gives "birthday  (191)". The five-character code part that parsing reads holds only while
  // each code is a single digit.
  return vel::trim(record.Keyword) + "  (" + std::to_string(record.DaysCode) +
         std::to_string(record.MinutesCode) + std::to_string(record.RepeatCode) + ")";
}

std::optional<UserEventRecord> parseEventLine(const std::string& line) {
  const std::string trimmed = vel::trim(line);
  // Five characters or fewer leave no keyword, so such lines are refused. readEventLines and
  // writeEventLines drop them with the same test.
  if (trimmed.size() <= kCodePartLength) return std::nullopt;
  UserEventRecord record;
  // Neither parenthesis is checked. "birthday  (191)" keeps "birthday" and reads 1, 9, 1 from the
  // fourth, third and second characters from the end, and any non-digit there reads as 0.
  record.Keyword = vel::trim(vel::left(trimmed, trimmed.size() - kCodePartLength));
  record.DaysCode = digitFromEnd(trimmed, 4);
  record.MinutesCode = digitFromEnd(trimmed, 3);
  record.RepeatCode = digitFromEnd(trimmed, 2);
  return record;
}

std::filesystem::path userEventsFile() {
  return vel::resolveCaseBlind(vel::fromStoredPath(core::app().shared.VelDir), "UserEvnt.dat");
}

std::vector<std::string> readEventLines() {
  std::vector<std::string> lines;
  auto content = vel::tryReadWholeFile(userEventsFile());
  // A file that cannot be read gives no lines, the same as an empty file.
  if (!content) return lines;
  for (const std::string& line : vel::splitLines(*content)) {
    std::string trimmed = vel::trim(line);
    if (trimmed.size() > kCodePartLength) lines.push_back(std::move(trimmed));
  }
  return lines;
}

void writeEventLines(const std::vector<std::string>& lines) {
  writeEventLines(userEventsFile(), lines);
}

void writeEventLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    std::string trimmed = vel::trim(line);
    if (trimmed.size() > kCodePartLength) kept.push_back(std::move(trimmed));
  }
  // The lock is held across the atomic write and released when it goes out of scope.
  vel::FileLock lock(file);
  vel::writeFileAtomic(file, vel::joinLines(kept));
}

EventRules::EventRules(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (auto rule = parseEventLine(line)) m_rules.push_back(std::move(*rule));
}

const UserEventRecord* EventRules::ruleFor(const std::string& eventText) const {
  // The first rule in order wins: with "party" before "birthday party", the text "Birthday Party"
  // gets the first rule's codes. The returned pointer points into m_rules and holds while this
  // object lives unchanged.
  for (const UserEventRecord& rule : m_rules)
    if (rule.Keyword.empty() || vel::containsNoCase(eventText, rule.Keyword)) return &rule;
  return nullptr;
}

int EventRules::GetEventData(const std::string& eventText, int n) const {
  // An n outside 1-3 skips the search and gives 0, as does a text that no rule matches.
  const UserEventRecord* rule = n >= 1 && n <= 3 ? ruleFor(eventText) : nullptr;
  if (!rule) return 0;
  return n == 1 ? rule->DaysCode : n == 2 ? rule->MinutesCode : rule->RepeatCode;
}

}  // namespace organizer
