// User-defined event rules ("UserEvnt.dat"): one line a rule, a keyword and three reminder codes,
// "birthday  (191)". The event window edits them; the reminder engine looks events up in them.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace organizer {

// One rule: every appointment whose text holds the keyword (any case) gets its codes.
struct UserEventRecord {
  std::string Keyword;
  int DaysCode = 0;     // 1-9: which day reminders
  int MinutesCode = 0;  // 1-9: which minute reminders
  int RepeatCode = 0;   // 1-6: yearly, monthly, weekly, next week day, daily, one-time
};

// The item texts of the window's three lists; an item's code is its position counted from 1.
extern const std::array<const char*, 9> kDaysItems;
extern const std::array<const char*, 9> kMinutesItems;
extern const std::array<const char*, 6> kRepeatItems;

// The stored line: keyword, two blanks, "(", the three digits, ")".
std::string formatEventLine(const UserEventRecord& record);
// The rule of a stored line (trimmed first): the last five characters hold the codes, the rest
// trimmed is the keyword. Nothing for a line of five characters or fewer.
std::optional<UserEventRecord> parseEventLine(const std::string& line);

// The rules file in the program folder (found without regard to case).
std::filesystem::path userEventsFile();
// The file's lines, trimmed, that are longer than five characters, in file order; none when the
// file is missing.
std::vector<std::string> readEventLines();
// Writes the lines (trimmed, those of at least six characters) as the whole file, CR LF, atomically.
void writeEventLines(const std::vector<std::string>& lines);
void writeEventLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// The rules of one file read, asked for an event's codes.
class EventRules {
 public:
  EventRules() = default;
  explicit EventRules(const std::vector<std::string>& lines);
  // The code n (1 days, 2 minutes, 3 repeat) of the first rule whose keyword occurs in the text
  // (any case); 0 when none matches or n is no code. A blank keyword matches every event.
  int GetEventData(const std::string& eventText, int n) const;
  // The first rule whose keyword occurs in the text; null when none does.
  const UserEventRecord* ruleFor(const std::string& eventText) const;

 private:
  std::vector<UserEventRecord> m_rules;
};

}  // namespace organizer
