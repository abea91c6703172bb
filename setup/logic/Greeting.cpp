// The splash window's greeting.
#include "setup/logic/Greeting.h"

#include "base/Text.h"
#include "core/Options.h"

namespace setup {

namespace {

// Indexed by tm_mon, 0 for January.
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Indexed by tm_wday, 0 for Sunday.
constexpr const char* kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// The time as "h:mm": the hour 1 to 12 without a leading zero, two-digit minutes.
std::string clockTime(const std::tm& now) {
  // Hour 0 becomes 12, 13 becomes 1, and 12 stays 12.
  int hour = now.tm_hour % 12;
  if (hour == 0) hour = 12;
  const int minute = now.tm_min;
  // 13:05 gives "1:05" and 9:30 gives "9:30".
  return std::to_string(hour) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
}

}  // namespace

std::string composeGreeting(const core::Options& options, const std::tm& now) {
  // The two spaces separate the greeting from the date or time sentence.
  std::string text = options.TheGreeting + "  ";
  // Both spellings of each tag are replaced regardless of case. Neither tag contains the other, so
  // the order of the four calls does not matter.
  text = vel::replaceAllNoCase(text, "<velname>", options.VelsName);
  text = vel::replaceAllNoCase(text, "<velsname>", options.VelsName);
  text = vel::replaceAllNoCase(text, "<username>", options.UsersName);
  text = vel::replaceAllNoCase(text, "<usersname>", options.UsersName);
  if (options.SayDate) {
    // % 7 and % 12 keep the array index in range for any tm values.
    text += std::string(" Today is ") + kWeekdays[now.tm_wday % 7] + " " + kMonths[now.tm_mon % 12] + " " +
            std::to_string(now.tm_mday) + ". ";
  }
  if (options.SayTime) text += " The time is " + clockTime(now);
  // ":00" is replaced first, so 3:00 becomes "3 o clock " rather than "3 o 0". Then "3:05" becomes
  // "3 o 5". Both replacements apply to the whole text, greeting included.
  text = vel::replaceAll(text, ":00", " o clock ");
  return vel::replaceAll(text, ":0", " o ");
}

}  // namespace setup
