// The appointment sentence parser: description, date, time and tail of a marked sentence, and the
// finishing of the event text that the skill and the rewording share.
#pragma once

#include <optional>
#include <string>

namespace Assistant {

// The marker put in front of a sentence before the parse; removed (any case) from every result.
inline constexpr const char* kTempMarker = "-veltemp- ";

struct ParsedAppointment {
  std::string Description;  // the work text before the date part, with its leading blank and marker
  std::string ToPart;       // from a "to" time to the end of the sentence, or empty
  std::string Tail;         // the words after the last date or time word, trimmed
  int Month = 0;
  int Day = 0;
  int Year = 0;
  bool HasTime = false;
  int Hour = 0;         // 24-hour clock after the AM / PM rules; 0 without a time
  std::string Minutes;  // two digits ("05", "30"); empty without a time
  bool AmMarked = false;
};

struct FinishedAppointment {
  std::string Text;     // the finished event text
  int Hour = 0;         // the hour to store, 24-hour clock
  std::string Minutes;  // the minutes to store, two digits
};

// Reads a marked sentence (upper case, as the person exchange returns it). Nothing when it holds
// no usable date. Sounds the bell when a day is missing after a month name.
std::optional<ParsedAppointment> ParseAppointment(const std::string& marked);

// Adds the time ("at 3:30 PM"), the tail and the capitals to the event text the caller built.
FinishedAppointment FinishAppointmentText(const std::string& eventText, const ParsedAppointment& parsed);

// The text with every marker word "-veltemp-" removed (any case) and trimmed.
std::string withoutTempMarker(const std::string& text);

}  // namespace Assistant
