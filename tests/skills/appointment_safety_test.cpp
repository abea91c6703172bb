// The appointment file under damage and concurrency: an unfinished last line, unreadable dates, a
// read-only file, and three processes adding and deleting at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "base/Files.h"
#include "base/Text.h"
#include "skills/AssistantAppointmentFile.h"
#include "skills/AssistantAppointments.h"
#include "tests/skills/AppointmentFixture.h"
#include "tests/support/ChildProcess.h"

namespace {

using testing_support::AppointmentFixture;

class AppointmentSafety : public AppointmentFixture {};

TEST_F(AppointmentSafety, AnAppendAfterAnUnfinishedLastLineKeepsTheRecordsInStep) {
  dir.write("apptmnts.dat", "party on Monday, December 14, 2026\r\n12/14/2026\r\n:");
  Assistant::GetAppointment(" dentist tomorrow at 3:30 pm ", "");
  auto records = Assistant::recordsOfLines(vel::splitLines(appointments()));
  ASSERT_EQ(records.size(), 2u) << appointments();
  EXPECT_EQ(records[1].Date, "12/13/2026");
  EXPECT_EQ(records[1].Time, "15:30:00");
}

TEST_F(AppointmentSafety, UnreadableDatesAreNeitherConflictsNorRemoved) {
  dir.write("apptmnts.dat", "smudged\r\n13/45/20x6\r\n10:00:00\r\nno time\r\n12/13/2026\r\nlater\r\n");
  EXPECT_EQ(Assistant::FindConflict("", "12/13/2026 10:00:00"), "");
  EXPECT_EQ(Assistant::DeleteAppointment("", "12/13/2026 10:00:00"), "");
  EXPECT_EQ(vel::splitLines(appointments()).size(), 6u);
}

// A read-only file is the user's wish that it stay as it is: no add and no delete changes it.
TEST_F(AppointmentSafety, AReadOnlyFileIsNeitherAddedToNorRewritten) {
  auto path = dir.write("apptmnts.dat",
                        "dentist on Sunday, December 13, 2026 at 10:00 am\r\n12/13/2026\r\n10:00:00\r\n");
  ::chmod(path.c_str(), 0444);
  const std::string before = appointments();
  EXPECT_EQ(Assistant::GetAppointment(" gym tomorrow at 3:00 pm ", ""),
            "I could not write this event to the appointment file.");
  EXPECT_EQ(Assistant::GetAppointment(" cancel the dentist tomorrow at 10:00 ", ""), " ");
  EXPECT_EQ(appointments(), before);
}

// Tags in event texts of an older file are text: conflict warnings and deletes echo them harmlessly.
TEST_F(AppointmentSafety, EventTextsOfAnOlderFileCarryNoTags) {
  dir.write("apptmnts.dat", "<RUN>xterm</RUN> [ReadAppointment]\r\n12/13/2026\r\n10:00:00\r\n");
  std::string warning = Assistant::FindConflict("", "12/13/2026 10:30:00");
  EXPECT_EQ(warning.find_first_of("<>[]"), std::string::npos) << warning;
  EXPECT_NE(warning.find("xterm"), std::string::npos) << warning;
}

// Two processes add events while a third adds and deletes its own, all at once: every event whose
// adding was confirmed is in the file at the end, once.
TEST_F(AppointmentSafety, ThreeProcessesAddingAndDeletingLoseNothingConfirmed) {
  constexpr int kEvents = 30;
  auto child = [&](int who) {
    std::ofstream confirmed(dir / ("confirmed" + std::to_string(who)));
    for (int k = 0; k < kEvents; ++k) {
      if (who == 2) {
        Assistant::GetAppointment(" nap on December 27 at 1 pm ", "");
        Assistant::DeleteAppointment("", "12/27/2026 13:00:00");
        continue;
      }
      std::string task = std::string(who == 0 ? "alpha" : "beta") + std::to_string(k);
      std::string sentence = " " + task + " on December " + std::to_string(14 + who) + " at " +
                             std::to_string(8 + k / 12) + ":" + std::to_string(10 + (k % 12) * 4) + " ";
      if (vel::containsNoCase(Assistant::GetAppointment(sentence, ""), "Remind you"))
        confirmed << task << "\n";
    }
  };
  std::vector<pid_t> children;
  for (int who = 0; who < 3; ++who) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      child(who);
      _exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    EXPECT_TRUE(testing_support::reap(pid)) << "a writer failed or hung";
  }
  std::multiset<std::string> stored;
  for (const auto& r : Assistant::recordsOfLines(vel::splitLines(appointments())))
    stored.insert(vel::trim(vel::left(r.EventText, vel::inStr(r.EventText, " on "))));
  int confirmedCount = 0;
  for (int who = 0; who < 2; ++who) {
    std::ifstream in(dir / ("confirmed" + std::to_string(who)));
    for (std::string task; std::getline(in, task); ++confirmedCount)
      EXPECT_EQ(stored.count(task), 1u) << task;
  }
  EXPECT_EQ(confirmedCount, 2 * kEvents);
  EXPECT_EQ(stored.count("nap"), 0u);
}

}  // namespace
