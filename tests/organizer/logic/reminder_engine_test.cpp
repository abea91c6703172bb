// The reminder engine around its passes: when it passes, day passes, failures and their question,
// re-entry, where the announcement is shown and who speaks it, the cleaning of the announcement,
// and a writer killed in the middle of a pass.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "base/Files.h"
#include "base/Text.h"
#include "organizer/logic/ReminderEngine.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

using organizer::ReminderEngine;
using organizer_test::OrganizerFixture;
using organizer_test::RecordingHost;

// One record as three lines: text, date as m/d/yyyy, and ':' for a time with no hour or minute.
// Against the fixture's clock it lies one week ahead, as the announcement tests expect.
constexpr const char* kParty = "party on Saturday, December 19, 2026\r\n12/19/2026\r\n:\r\n";

using ReminderEngineTest = OrganizerFixture;

// Passes 0 to 1440 are 1441 calls, and among them only passes 0 and 1440 announce this untimed
// record. Every call still counts a tick and an animation.
TEST_F(ReminderEngineTest, DayRemindersOnTheFirstPassAndEvery1440th) {
  dir.write("apptmnts.dat", kParty);
  RecordingHost host;
  ReminderEngine engine(host);
  std::vector<long long> announcedAt;
  for (long long pass = 0; pass <= 1440; ++pass) {
    // Cleared on each pass, so a non-empty reply means this very pass spoke.
    host.reply.clear();
    engine.Appointments_Timer();
    if (!host.reply.empty()) announcedAt.push_back(pass);
  }
  EXPECT_EQ(announcedAt, (std::vector<long long>{0, 1440}));
  EXPECT_EQ(engine.ReminderTicks, 1441);
  EXPECT_EQ(host.animations, 1441);
}

// The file's canonical dates read the same under a locale putting the day first.
TEST_F(ReminderEngineTest, ADayFirstLocaleReadsTheFileAlike) {
  app.shared.DatePartOrder = {"DD", "MM", "YYYY"};
  dir.write("apptmnts.dat", kParty);
  RecordingHost host;
  ReminderEngine engine(host);
  engine.Appointments_Timer();
  // Searching for "arty" accepts the announcement whatever case its first letter gets.
  EXPECT_NE(host.reply.find("arty"), std::string::npos) << host.reply;
  EXPECT_EQ(appointments(), kParty);
}

// Neither call counts a pass or says anything: the first has no file, and the second has reminders
// held back. Both still animate.
TEST_F(ReminderEngineTest, NoPassWithoutFileOrWhileRemindersAreHeldBack) {
  RecordingHost host;
  ReminderEngine engine(host);
  engine.Appointments_Timer();
  dir.write("apptmnts.dat", kParty);
  app.shared.RemindersAllowed = false;
  engine.Appointments_Timer();
  EXPECT_EQ(engine.ReminderTicks, 0);
  EXPECT_EQ(host.reply, "");
  EXPECT_EQ(host.animations, 2);
}

struct BrokenFile {
  const char* content;
  const char* message;
};

TEST_F(ReminderEngineTest, ADamagedFileAsksWhetherToDeleteIt) {
  const BrokenFile kBroken[] = {
      {"party\r\nsomeday\r\n:\r\n",
       "Error 13 has occured on line 2 while trying to remind of appointments. Type mismatch. Should appointment "
       "file be deleted to prevent further errors?"},
      {"party\r\n12/19/2026\r\nlate:ish\r\n",
       "Error 13 has occured on line 3 while trying to remind of appointments. Type mismatch. Should appointment "
       "file be deleted to prevent further errors?"},
      {"party on Saturday, December 19, 2026\r\n12/19/2026\r\n:\r\ncut off\r\n",
       "Error 62 has occured on line 4 while trying to remind of appointments. Input past end of file. Should "
       "appointment file be deleted to prevent further errors?"},
  };
  for (const BrokenFile& broken : kBroken) {
    SCOPED_TRACE(broken.content);
    dir.write("apptmnts.dat", broken.content);
    RecordingHost host;
    ReminderEngine engine(host);
    // The fixture's ui lives across iterations, so its recorded boxes are reset.
    ui->boxes.clear();
    ui->answers = {vel::MsgResult::No};
    engine.Appointments_Timer();
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, broken.message);
    EXPECT_EQ(ui->boxes[0].buttons, vel::MsgButtons::YesNo);
    EXPECT_EQ(appointments(), broken.content);
    ui->answers = {vel::MsgResult::Yes};
    engine.Appointments_Timer();
    EXPECT_EQ(ui->boxes.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir / "apptmnts.dat"));
    EXPECT_EQ(engine.ReminderTicks, 0);
    EXPECT_EQ(host.reply, "");
  }
}

// A question box that lets the timer fire again while it is open.
class ReenteringUi : public testing_support::RecordingUi {
 public:
  // Fires the engine again before the box returns, the way a timer could tick while a question is
  // open.
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon) override {
    if (engine) engine->Appointments_Timer();
    return RecordingUi::messageBox(text, title, buttons, icon);
  }
  ReminderEngine* engine = nullptr;
};

TEST(ReminderEngineReentry, ATickWhileTheQuestionIsOpenDoesNothing) {
  testing_support::TempDir dir;
  auto ui = std::make_shared<ReenteringUi>();
  // Builds its own App so that the engine talks to ReenteringUi.
  core::App app(ui);
  app.shared.VelDir = dir.path().string() + "/";
  app.shared.RemindersAllowed = true;
  dir.write("apptmnts.dat", "party\r\nsomeday\r\n:\r\n");
  RecordingHost host;
  ReminderEngine engine(host);
  ui->engine = &engine;
  ui->answers = {vel::MsgResult::No};
  // The nested pass shows no second box and does not even animate; only the outer call counts.
  engine.Appointments_Timer();
  EXPECT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(host.animations, 1);
}

// Visible: the announcement follows the existing reply after two spaces and is spoken through
// SpeakVel. Hidden: the reply holds only the announcement and one fresh window is shown. The
// Ann.htr face speaks through face, and DirectX face with its engine failed speaks through
// SpeakVel.
TEST_F(ReminderEngineTest, ShowsAfterTheReplyOrInAFreshWindowAndSpeaksThroughTheRightVoice) {
  struct Case {
    bool visible;
    const char* faceClass;
    bool engineFailed;
    const char* reply;
    const char* spoken;
  };
  const Case kCases[] = {
      {true, "VelFaceAsst.UVelFace", false, "Hello.  Party on Saturday, December 19. It's 1 week away. ",
       "SpeakVel Party on Saturday, December 19. It's 1 week away. "},
      {false, "Ann.htr", false, "Party on Saturday, December 19. It's 1 week away. ",
       "face Party on Saturday, December 19. It's 1 week away. "},
      {false, "DirectX face", true, "Party on Saturday, December 19. It's 1 week away. ",
       "SpeakVel Party on Saturday, December 19. It's 1 week away. "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.faceClass);
    dir.write("apptmnts.dat", kParty);
    app.options.FaceClass = c.faceClass;
    app.shared.FaceEngineFailed = c.engineFailed;
    RecordingHost host;
    host.visible = c.visible;
    host.reply = c.visible ? "Hello." : "";
    ReminderEngine engine(host);
    engine.Appointments_Timer();
    EXPECT_EQ(host.reply, c.reply);
    EXPECT_EQ(host.shows, c.visible ? 0 : 1);
    EXPECT_EQ(host.spoken, std::vector<std::string>{c.spoken});
  }
}

TEST_F(ReminderEngineTest, SplitsNinetiesYearsForTheVoice) {
  dir.write("apptmnts.dat", "reunion of 1999 on Saturday, December 19, 2026\r\n12/19/2026\r\n:\r\n");
  RecordingHost host;
  ReminderEngine engine(host);
  engine.Appointments_Timer();
  // Shown as written with its first letter raised; only the spoken form splits 1999 into 19 99.
  EXPECT_EQ(host.reply, "Reunion of 1999 on Saturday, December 19. It's 1 week away. ");
  EXPECT_EQ(host.spoken, std::vector<std::string>{
                             "SpeakVel Reunion of 19 99 on Saturday, December 19. It's 1 week away. "});
}

TEST_F(ReminderEngineTest, CleansTheAnnouncement) {
  const std::pair<const char*, const char*> kCases[] = {
      {"Dinner at 6:00at home", "Dinner at 6:00 at home"},
      {"What is that cat at", "What is That cat at"},
      {"you've got a call.  I've said I have", "You have got a call. You have said You have"},
      {"Buy y milk y.", "Buy milk ."},
      {"line\r\nbreak", "linebreak"},
      {"a <VelCommand><HIDEVEL></VelCommand>b <velcommand>x</VELCOMMAND>c", "a b c"},
  };
  for (const auto& [raw, clean] : kCases) EXPECT_EQ(organizer::cleanAnnouncement(raw), clean) << raw;
}

// Passes killed at random moments always leave either the whole old or the whole new file: each
// pass moves every one of the daily events on by one day, so a whole file holds all of them on
// one date.
TEST_F(ReminderEngineTest, AWriterKilledDuringAPassLeavesAWholeFile) {
  dir.write("UserEvnt.dat", "gym  (995)\r\n");
  std::string content;
  const int kRecords = 2000;
  // With 2000 records on one date, each rewritten file is large enough that a kill can land during
  // the write.
  for (int i = 0; i < kRecords; ++i) content += "gym " + std::to_string(i) + "\r\n1/1/2020\r\n:\r\n";
  dir.write("apptmnts.dat", content);
  for (int round = 0; round < 5; ++round) {
    // The child runs passes until it is killed. The parent waits 20, 35, 50, 65 and then 80 ms, so
    // the kills fall at different points.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RecordingHost host;
      ReminderEngine engine(host);
      for (;;) engine.Appointments_Timer();
    }
    usleep(static_cast<useconds_t>(20000 + round * 15000));
    // SIGKILL gives the child no chance to finish its write or clean up.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    auto lines = vel::splitLines(appointments());
    // All 6000 lines must be there, with the texts in order and every date equal to the first
    // record's.
    ASSERT_EQ(lines.size(), 3u * kRecords);
    for (int i = 0; i < kRecords; ++i) {
      ASSERT_EQ(lines[3 * i], "gym " + std::to_string(i));
      ASSERT_EQ(lines[3 * i + 1], lines[1]);
    }
  }
}

}  // namespace
