// The hidden controller form over real widgets: its timers and a window that will not close.
#include "controller/forms/frmRightClick.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "base/Files.h"
#include "base/WindowNames.h"
#include "controller/logic/CommandChannel.h"
#include "core/App.h"
#include "platform/win/modRegistry.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/TempDir.h"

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
  const Row rows[] = {{form.Appointments, 59005, true},  {form.InternetCheck, 60000, true},
                      {form.tmrMonitor, 1001, false},    {form.TimePassage, 1000, false},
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

// Once a tick has started the quiet spell, the idle timer sleeps to the first beat past the quiet
// span; typing brings it back to its next beat.
TEST_F(RightClickForm, IdleTimerRestsThroughTheQuietSpell) {
  form.commands().VelCommand("<AUTO>100</AUTO>");
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.shared.IdleStart != 0; }, 2000));
  EXPECT_GE(form.TimePassage.interval(), 9000);
  EXPECT_LE(form.TimePassage.interval(), 9100);
  app.shared.IdleStart = 0;  // what typing in the input box does, and tells
  app.idleRestarted();
  EXPECT_LE(form.TimePassage.interval(), 100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.shared.IdleStart != 0; }, 2000));
  EXPECT_GE(form.TimePassage.interval(), 9000);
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

// Another program sends commands while a start-up question waits for its answer, as a real box
// waits: the events run meanwhile.
class AnsweringLater : public testing_support::RecordingUi {
 public:
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon) override {
    if (whileOpen) std::exchange(whileOpen, nullptr)();
    windowsWhileAsked = windows;
    return RecordingUi::messageBox(text, title, buttons, icon);
  }
  std::function<void()> whileOpen;
  std::vector<std::string> windowsWhileAsked;
};

TEST(RightClickFormStart, CommandsThatComeDuringTheStartUpRunAfterItInOrder) {
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program, runtime;
  ::chmod(runtime.path().c_str(), 0700);
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
  testing_support::ScopedCurrentFolder here{program.path()};
  vel::writeFileAtomic(program.path() / "shortcut.dat", "");
  auto ui = std::make_shared<AnsweringLater>();
  core::App app{ui, "Brivo Vel Assistant"};
  modRegistry::SaveRegSetting("Brivo Vel Assistant 4.0", "LastRun", "Successfull", "FALSE");
  std::vector<controller::HandOver> answers;
  ui->whileOpen = [&] {
    // Each send waits a few seconds at most, so the sender ends whatever the server does.
    std::atomic<bool> sent{false};
    std::thread sender([&] {
      for (const char* tag : {"<SHOWCAL>", "<SHOWPHONE>"})
        answers.push_back(controller::sendCommand(controller::commandSocketPath(), tag));
      sent = true;
    });
    while (!sent) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    sender.join();
  };
  {
    frmRightClick form{*ui, {}};
    EXPECT_EQ(form.Form_Load(""), controller::StartOutcome::Running);
    EXPECT_EQ(answers, std::vector<controller::HandOver>(2, controller::HandOver::Taken));
    const auto& asked = ui->windowsWhileAsked;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), vel::window::kFrmVelCal), 0);
    const auto cal = std::find(ui->windows.begin(), ui->windows.end(), vel::window::kFrmVelCal);
    const auto phone = std::find(ui->windows.begin(), ui->windows.end(), vel::window::kFrmEditPhone);
    EXPECT_NE(phone, ui->windows.end());
    EXPECT_LT(cal, phone);
    form.unload();
  }
  qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

// A second start while the running instance's channel is flooded (its queue of connections still
// to be accepted stays full): the instance runs all the same, so this start ends and leaves its
// socket alone rather than listening in its place.
TEST(RightClickFormStart, ASecondStartLeavesAFloodedInstanceItsSocket) {
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program, runtime;
  ::chmod(runtime.path().c_str(), 0700);
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
  testing_support::ScopedCurrentFolder here{program.path()};
  const std::string path = controller::commandSocketPath();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int instance = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_EQ(::bind(instance, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(instance, 0), 0);
  std::vector<int> flood;
  for (int i = 0; i < 64; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    flood.push_back(fd);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) break;
  }
  ASSERT_EQ(errno, EAGAIN) << "the queue never filled";
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  auto ui = std::make_shared<testing_support::RecordingUi>();
  core::App app{ui, "Brivo Vel Assistant"};
  {
    frmRightClick form{*ui, {}};
    EXPECT_EQ(form.Form_Load("<SHOWVEL>"), controller::StartOutcome::Ended);
  }
  struct stat after {};
  EXPECT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the second start took the socket";
  for (int fd : flood) ::close(fd);
  ::close(instance);
  qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

}  // namespace
