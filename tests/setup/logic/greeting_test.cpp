// The splash window's spoken greeting.
#include <gtest/gtest.h>

#include "core/Options.h"
#include "setup/logic/Greeting.h"

namespace {

// A fixed Friday at the given hour and minute, with the weekday filled in directly.
std::tm at(int hour, int minute) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;   // December
  t.tm_mday = 11;  // a Friday
  t.tm_wday = 5;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

TEST(Greeting, ComposesTheTextToSpeak) {
  struct Case {
    const char* greeting;
    bool date, time;
    int hour, minute;
    const char* spoken;
  };
  // Hours are spoken on a 12-hour clock with 0 read as 12; minute 0 reads o clock with a trailing
  // space, a one-digit minute such as 5 reads o 5, and others stay h:mm; a 9:00 inside the
  // greeting is read the same way. Name tags match in any letter case, and the parts are joined by
  // runs of spaces, so even an empty greeting gives two.
  const Case cases[] = {
      {"Hello <username>! I am <velname>.", true, true, 15, 5,
       "Hello Ann! I am Vel.   Today is Friday December 11.  The time is 3 o 5"},
      {"", false, false, 9, 0, "  "},
      {"Hi", false, true, 15, 0, "Hi   The time is 3 o clock "},
      {"Hi", false, true, 10, 5, "Hi   The time is 10 o 5"},
      {"Hi", false, true, 12, 30, "Hi   The time is 12:30"},
      {"Hi", false, true, 0, 15, "Hi   The time is 12:15"},
      {"Meeting at 9:00", false, false, 8, 0, "Meeting at 9 o clock   "},
      {"<UserName> and <VELSNAME>, <usersName>", false, false, 8, 0, "Ann and Vel, Ann  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.greeting);
    core::Options options;
    options.TheGreeting = c.greeting;
    options.UsersName = "Ann";
    options.VelsName = "Vel";
    options.SayDate = c.date;
    options.SayTime = c.time;
    EXPECT_EQ(setup::composeGreeting(options, at(c.hour, c.minute)), c.spoken);
  }
}

}  // namespace
