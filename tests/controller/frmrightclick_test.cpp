// The hidden controller form over real widgets: its timers and a window that will not close.
#include "controller/forms/frmRightClick.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include "core/App.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"

namespace {

class RightClickForm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "controller_tests";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }
  testing_support::ScopedConfigHome config;
  std::shared_ptr<testing_support::RecordingUi> ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui, "Brivo Vel Assistant"};
  frmRightClick form{*ui, {}};
};

// A window holding unsaved work: it refuses to close while `keep` is set.
class WorkWindow : public QWidget {
 public:
  bool keep = true;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (keep) event->ignore();
  }
};

TEST_F(RightClickForm, TimersRunAsDesigned) {
  struct Row {
    const QTimer& timer;
    int interval;
    bool running;
  };
  const Row rows[] = {{form.Appointments, 59005, true}, {form.InternetCheck, 60000, true},
                      {form.tmrMonitor, 1001, false},   {form.TimePassage, 1000, false},
                      {form.tmrTrayAnimate, 500, false}, {form.Ender, 11111, false},
                      {form.TerminateAss, 100, false}};
  for (const Row& row : rows) {
    EXPECT_EQ(row.timer.interval(), row.interval) << row.timer.objectName().toStdString();
    EXPECT_EQ(row.timer.isActive(), row.running) << row.timer.objectName().toStdString();
  }
}

TEST_F(RightClickForm, IdleTimerWithIntervalZeroNeverFires) {
  form.commands().VelCommand("<AUTO>0</AUTO>");
  EXPECT_TRUE(form.timePassageEnabled());
  EXPECT_FALSE(form.TimePassage.isActive());
  form.commands().VelCommand("<AUTO>250</AUTO>");
  EXPECT_TRUE(form.TimePassage.isActive());
  EXPECT_EQ(form.TimePassage.interval(), 250);
  form.commands().VelCommand("<AUTOOFF>");
  EXPECT_FALSE(form.TimePassage.isActive());
}

TEST_F(RightClickForm, AWindowWithUnsavedWorkKeepsTheProgramRunning) {
  WorkWindow pad;
  pad.show();
  EXPECT_FALSE(form.unload());
  EXPECT_FALSE(form.ended());
  EXPECT_TRUE(pad.isVisible());
  pad.keep = false;
  EXPECT_TRUE(form.unload());
  EXPECT_TRUE(form.ended());
  EXPECT_FALSE(pad.isVisible());
}

}  // namespace
