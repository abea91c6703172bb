// The controller's reminder timer over the real character window: a due event is shown in its
// reply box (the first pass also gives its day reminder), its command tags go through the command
// interpreter, and it is crossed off.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include "base/WindowNames.h"
#include "charwin/forms/CharWindowService.h"
#include "charwin/forms/FrmAss.h"
#include "controller/AssistantWindows.h"
#include "controller/forms/frmRightClick.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "platform/brain/Brain.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

// Runs the reminder timer against the real assistant windows, with reminders allowed and a brain
// set.
class ReminderTimer : public ::testing::Test {
 protected:
  ReminderTimer() {
    app.shared.VelDir = program.path().string() + "/";
    app.shared.RemindersAllowed = true;
    app.setBrain(std::make_shared<brain::Brain>());
    // A fixed clock of 9:41 on 12 December 2026 matches the dates in the data files, which keeps
    // "today at 9:41 am" and "1 week away" stable.
    app.localNow = [] { return testing_support::localTime(2026, 12, 12, 9, 41); };
    windows.attach(app);
    app.services.charWindow = std::make_shared<CharWindowService>(windows);
  }
  // The windows are unloaded here, while the app and the form they were attached to still exist.
  ~ReminderTimer() override { windows.unloadAll(); }

  // Null until the reminder or a test has created the character window.
  FrmAss* charWindow() { return dynamic_cast<FrmAss*>(windows.window(vel::window::kFrmAss)); }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui, "Brivo Vel Assistant"};
  gui::QtUi windows{assistantWindows()};
  frmRightClick form{*ui, {}};
};

TEST_F(ReminderTimer, ADueEventIsShownItsTagsRunAndItIsCrossedOff) {
  // One event as three CRLF lines of text, date and time, due at exactly the fixed clock.
  program.write("apptmnts.dat",
                "backup on Saturday, December 12, 2026 at 9:41 am <VelCommand><SHOWCAL></VelCommand>\r\n"
                "12/12/2026\r\n09:41:00\r\n");
  // One tick, however slowly this test's loop comes round.
  form.Appointments.setSingleShot(true);
  // Fired once, 1 ms from now; the loop then waits up to 5 seconds for the character window to
  // appear.
  form.Appointments.start(1);
  QElapsedTimer waited;
  waited.start();
  while (!charWindow() && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  form.Appointments.stop();
  ASSERT_NE(charWindow(), nullptr);
  EXPECT_TRUE(charWindow()->isVisible());
  EXPECT_EQ(
      charWindow()->skinVel->toPlainText().toStdString(),
      "Backup today at 9:41 am . Backup today at 9:41 am . That's right now. I crossed this event off of my "
      "calender. ");
  // The SHOWCAL tag went through the command interpreter and asked for the calendar window.
  EXPECT_EQ(ui->windows, std::vector<std::string>{vel::window::kFrmVelCal});
  // Crossing off the only event leaves the file empty.
  EXPECT_EQ(program.read("apptmnts.dat"), "");
  EXPECT_EQ(form.reminders().ReminderTicks, 1);
}

TEST_F(ReminderTimer, AVisibleWindowKeepsItsReplyBeforeTheReminder) {
  // An event a week after the fixed clock, so nothing is due but a reminder is still given.
  program.write("apptmnts.dat", "party on Saturday, December 19, 2026\r\n12/19/2026\r\n:\r\n");
  windows.showWindow(vel::window::kFrmAss);
  charWindow()->skinVel->setPlainText("Hello.");
  // Called directly, with no event loop, because the window is already showing.
  form.Appointments_Timer();
  // The reply already in the box stays; the reminder is appended after two spaces.
  EXPECT_EQ(charWindow()->skinVel->toPlainText().toStdString(),
            "Hello.  Party on Saturday, December 19. It's 1 week away. ");
}

}  // namespace
