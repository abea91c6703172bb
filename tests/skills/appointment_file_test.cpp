// The appointment file as a whole: sort order, the five-minute delete window, the 60-minute
// conflict window, and rewrites that never lose a record.
#include "skills/AssistantAppointmentFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Files.h"
#include "skills/AssistantAppointments.h"
#include "tests/skills/AppointmentFixture.h"

namespace {

using Assistant::AppointmentRecord;
using testing_support::AppointmentFixture;

// Checks the appointment functions on "apptmnts.dat" in the fixture's temporary folder, with today
// fixed to 12/12/2026. A record is three lines: event, date, time, where ":" means no time. fileOf
// builds expected text with the same linesOfRecords the code writes with. SortCal, FindConflict,
// DeleteAppointment and EventsOn are checked on prepared files. The last test forks a child that
// keeps rewriting the file and kills it at varying moments.
std::string fileOf(const std::vector<AppointmentRecord>& records) {
  return Assistant::linesOfRecords(records);
}

class AppointmentFile : public AppointmentFixture {
 protected:
  // Replaces the whole file with the given records.
  void writeRecords(const std::vector<AppointmentRecord>& records) {
    dir.write("apptmnts.dat", fileOf(records));
  }
  void sort() {
    std::string prefix;
    Assistant::SortCal(prefix);
  }
};

// Records sort as text on date, then time, then event. "1/15" comes before "1/2" because '1' is
// less than '2', and "1/2" comes before "12/1" because '/' is less than '2'. Records at the same
// date and time fall back to event order, so "a" comes before "z".
TEST_F(AppointmentFile, SortIsTheTextOrderOfDateTimeAndEvent) {
  writeRecords({{"c", "12/1/2026", ":"},
                {"b", "2/1/2026", "10:00:00"},
                {"z", "1/15/2026", "09:00:00"},
                {"a", "1/15/2026", "09:00:00"},
                {"y", "1/15/2026", "08:00:00"},
                {"x", "1/2/2026", "08:00:00"}});
  sort();
  EXPECT_EQ(appointments(), fileOf({{"y", "1/15/2026", "08:00:00"},
                                    {"a", "1/15/2026", "09:00:00"},
                                    {"z", "1/15/2026", "09:00:00"},
                                    {"x", "1/2/2026", "08:00:00"},
                                    {"c", "12/1/2026", ":"},
                                    {"b", "2/1/2026", "10:00:00"}}));
  EXPECT_TRUE(app.shared.RemindersAllowed);
}

// Sorting turns reminders back on even when there is no file, and it creates no file. An empty
// file stays empty.
TEST_F(AppointmentFile, SortOfAMissingOrEmptyFile) {
  app.shared.RemindersAllowed = false;
  sort();
  EXPECT_TRUE(app.shared.RemindersAllowed);
  EXPECT_FALSE(std::filesystem::exists(dir / "apptmnts.dat"));
  dir.write("apptmnts.dat", "");
  sort();
  EXPECT_EQ(appointments(), "");
  EXPECT_TRUE(app.shared.RemindersAllowed);
}

// Records the reminder flag at the moment the error trap asks the user.
class FlagWatchingUi : public testing_support::RecordingUi {
 public:
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon) override {
    // The flag is read from core::app() at the moment the box appears; the answer then comes from
    // RecordingUi as usual.
    remindersDuringBox = core::app().shared.RemindersAllowed;
    return RecordingUi::messageBox(text, title, buttons, icon);
  }
  bool remindersDuringBox = true;
};

TEST_F(AppointmentFile, AnIncompleteFileIsNeverRewritten) {
  auto watching = std::make_shared<FlagWatchingUi>();
  core::App local(watching);
  local.shared.VelDir = app.shared.VelDir;
  local.localNow = app.localNow;
  local.setBrain(std::make_shared<brain::Brain>());
  // Two whole records followed by a record with no time line, so the line count is not a multiple
  // of three.
  const std::string incomplete =
      fileOf({{"b", "2/1/2026", "10:00:00"}, {"a", "1/1/2026", ":"}}) + "c\r\n3/1/2026\r\n";
  dir.write("apptmnts.dat", incomplete);
  // With Abort and with Ignore alike, the file is left unchanged and reminders are off while the
  // box is shown. They are back on afterwards, and each sort shows one box.
  for (auto answer : {vel::MsgResult::Abort, vel::MsgResult::Ignore}) {
    watching->answers.push_back(answer);
    std::string prefix;
    Assistant::SortCal(prefix);
    EXPECT_EQ(appointments(), incomplete);
    EXPECT_FALSE(watching->remindersDuringBox);
    EXPECT_TRUE(local.shared.RemindersAllowed);
  }
  EXPECT_EQ(watching->boxes.size(), 2u);
}

struct WindowCase {
  const char* time;
  // Here "removed" means taken out by a delete at 10:00, and "conflicts" means flagged next to a
  // new event at 10:00.
  bool removed;    // by a delete at 10:00
  bool conflicts;  // with a new event at 10:00
};

// Records on the day of the request (12/11/2026), at the given times.
const WindowCase kWindows[] = {
    {"10:00:00", true, true},   {"10:04:00", true, true},  {"10:05:00", false, true},
    {"09:56:00", true, true},   {"09:55:00", false, true}, {"11:00:00", false, true},
    {"11:01:00", false, false}, {"09:00:00", false, true}, {"08:59:00", false, false},
    {"23:59:00", false, false},
};

// A delete takes records less than five minutes either side of the request: 10:04 and 09:56 go,
// 10:05 and 09:55 stay. A conflict covers up to 60 minutes either way: 11:00 and 09:00 count,
// 11:01 and 08:59 do not. The "gym" record on the next day never matches. The removal sentence
// drops the leading "you have" and keeps the space before "a", which gives the double space.
TEST_F(AppointmentFile, DeleteWindowIsUnderFiveMinutesConflictWindowUnderSixtyOne) {
  for (const auto& w : kWindows) {
    SCOPED_TRACE(w.time);
    const AppointmentRecord record{"you have a dentist appointment", "12/11/2026", w.time};
    const AppointmentRecord otherDay{"gym", "12/12/2026", w.time};
    writeRecords({record, otherDay});
    // The conflict check runs first and leaves the file as it was, so the delete sees both
    // records.
    std::string warning = Assistant::FindConflict("", "12/11/2026 10:00:00");
    EXPECT_EQ(warning,
              w.conflicts
                  ? "This event may have a conflict with another event. you have a dentist appointment"
                  : "");
    std::string reply = Assistant::DeleteAppointment("", "12/11/2026 10:00:00");
    EXPECT_EQ(reply, w.removed
                         ? "I have removed the following event from the calendar:  a dentist appointment "
                         : "");
    EXPECT_EQ(appointments(), w.removed ? fileOf({otherDay}) : fileOf({record, otherDay}));
  }
}

TEST_F(AppointmentFile, EachCloseEventHasItsOwnSentence) {
  writeRecords({{"one", "12/11/2026", "10:01:00"},
                {"two", "12/11/2026", "09:59:00"},
                {"three", "12/11/2026", "12:00:00"}});
  // Each matching record adds its own sentence with no separator, in file order. "three" is two
  // hours away and matches neither.
  EXPECT_EQ(Assistant::FindConflict("", "12/11/2026 10:00:00"),
            "This event may have a conflict with another event. one"
            "This event may have a conflict with another event. two");
  EXPECT_EQ(Assistant::DeleteAppointment("", "12/11/2026 10:00:00"),
            "I have removed the following event from the calendar: one "
            "I have removed the following event from the calendar: two ");
  EXPECT_EQ(appointments(), fileOf({{"three", "12/11/2026", "12:00:00"}}));
}

// The file's canonical dates read the same under a locale putting the day first, past the twelfth.
TEST_F(AppointmentFile, ADayFirstLocaleFindsTheDaysEventsAndConflicts) {
  // With day-first order, 12/16 could not be read as a month, yet the file's dates still read
  // month first. Both the timed and the all-day event are found, and 15:00 is within 60 minutes of
  // 15:30.
  app.shared.DatePartOrder = {"DD", "MM", "YYYY"};
  writeRecords({{"dentist", "12/16/2026", "15:00:00"}, {"party", "12/16/2026", ":"}});
  EXPECT_EQ(Assistant::EventsOn("", "12/16/2026").size(), 2u);
  EXPECT_EQ(Assistant::FindConflict("", "12/16/2026 15:30:00"),
            "This event may have a conflict with another event. dentist");
}

TEST_F(AppointmentFile, DeleteKeepsWhatItCannotMatch) {
  const std::vector<AppointmentRecord> records{
      {"all day", "12/11/2026", ":"}, {"bad date", "someday", "10:00:00"}, {"bad time", "12/11/2026", "ten"}};
  writeRecords(records);
  const std::string leftover = "half\r\n12/11/2026\r\n";
  dir.write("apptmnts.dat", fileOf(records) + leftover);
  // The all-day record, the unreadable date and the unreadable time are all kept. So is the
  // unfinished record at the end, and the file stays unchanged byte for byte.
  EXPECT_EQ(Assistant::DeleteAppointment("", "12/11/2026 10:00:00"), "");
  EXPECT_EQ(appointments(), fileOf(records) + leftover);
  // A request without a time removes nothing and leaves the file alone.
  EXPECT_EQ(Assistant::DeleteAppointment("", "12/11/2026 :"), "");
  EXPECT_EQ(Assistant::DeleteAppointment("", "  "), "");
  EXPECT_EQ(appointments(), fileOf(records) + leftover);
  // Without a file there is nothing to do.
  std::filesystem::remove(dir / "apptmnts.dat");
  // Without a file, both calls return "" and neither creates one.
  EXPECT_EQ(Assistant::DeleteAppointment("", "12/11/2026 10:00:00"), "");
  EXPECT_EQ(Assistant::FindConflict("", "12/11/2026 10:00:00"), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "apptmnts.dat"));
}

TEST_F(AppointmentFile, DeleteLeavesItsCopyBehind) {
  writeRecords({{"a", "12/11/2026", "10:00:00"}, {"b", "12/11/2026", "12:00:00"}});
  Assistant::DeleteAppointment("", "12/11/2026 10:00:00");
  // The delete writes the kept records to "apptmntstemp.dat" and leaves that file in place.
  EXPECT_EQ(dir.read("apptmntstemp.dat"), fileOf({{"b", "12/11/2026", "12:00:00"}}));
}

TEST_F(AppointmentFile, FileFromWindowsIsFoundWhateverItsCase) {
  // A file named in upper case is found and sorted under that same name.
  dir.write("APPTMNTS.DAT", fileOf({{"b", "2/1/2026", ":"}, {"a", "1/1/2026", ":"}}));
  sort();
  EXPECT_EQ(dir.read("APPTMNTS.DAT"), fileOf({{"a", "1/1/2026", ":"}, {"b", "2/1/2026", ":"}}));
}

// A rewriting process killed at any moment leaves a complete file: every record it started with
// (the ones it keeps adding and removing aside) and no half record.
TEST_F(AppointmentFile, RewriteKilledHalfWayLeavesACompleteFile) {
  std::vector<AppointmentRecord> records;
  // 3000 records with dates spread over months and days make the rewrite long enough to be
  // interrupted part-way. The file is sorted once to give the baseline.
  for (int i = 0; i < 3000; ++i) {
    records.push_back({"event number " + std::to_string(i) + " with a long description to make the file big",
                       std::to_string(1 + i % 12) + "/" + std::to_string(1 + i % 28) + "/2027", "10:00:00"});
  }
  writeRecords(records);
  std::string prefix;
  Assistant::SortCal(prefix);
  const std::string sorted = appointments();
  for (int delayUs : {0, 100, 500, 2000, 8000, 20000}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns. It keeps adding and cancelling a dentist appointment and re-sorting
    // until it is killed.
    if (child == 0) {
      for (;;) {
        Assistant::GetAppointment(" dentist tomorrow at 10:00 ", "");
        Assistant::GetAppointment(" cancel the dentist tomorrow at 10:00 ", "");
        Assistant::SortCal(prefix);
      }
    }
    // The delays run from 0 to 20000 microseconds, so the kill falls at different points in the
    // child's loop; with 0 it may come before the child has done anything.
    usleep(static_cast<useconds_t>(delayUs));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto lines = vel::splitLines(appointments());
    // A record cut short would leave a line count that is not a multiple of three.
    ASSERT_EQ(lines.size() % 3, 0u);
    auto now = Assistant::recordsOfLines(lines);
    std::vector<AppointmentRecord> kept;
    for (auto& r : now) {
      // rfind with position 0 is a prefix test, which drops the child's dentist records before the
      // comparison.
      if (r.EventText.rfind("dentist", 0) != 0) kept.push_back(r);
    }
    EXPECT_EQ(fileOf(kept), sorted) << "after " << delayUs << " us";
  }
}

}  // namespace
