// The dialog reader on a real accessibility bus: another program's dialog box comes to the front
// and the reader says its texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QThread>
#include <functional>

#include "controller/forms/ReaderSources.h"
#include "controller/logic/Reader.h"
#include "core/AssistantDebugLog.h"
#include "tests/controller/logic/ControllerFixture.h"
#include "tests/support/AccessibilityBus.h"
#include "tests/support/ChildProcess.h"

namespace {

using controller_test::ControllerTest;

bool waitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 1500 && !done(); ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  return done();
}

class DialogReaderX11 : public ControllerTest {
 protected:
  ~DialogReaderX11() override {
    if (child.state() != QProcess::NotRunning) {
      child.kill();
      child.waitForFinished(5000);
    }
  }

  // Starts the other program with its dialog in front.
  void showDialog(const char* kind) {
    child.setProcessEnvironment(testing_support::AccessibilityBus::childEnvironment());
    child.start(VEL_DIALOG_CHILD, {kind});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return child.canReadLine() || child.state() == QProcess::NotRunning; }));
    ASSERT_EQ(child.readLine().trimmed(), "shown");
  }
  // Ticks the reader until it says something; the spoken lines.
  std::vector<std::string> said() {
    waitFor([&] {
      reader.tmrMonitor_Timer();
      return !host.calls.empty();
    });
    return host.calls;
  }

  testing_support::AccessibilityBus bus;
  QProcess child;
  controller::DesktopInspector windows;
  controller::QtClipboardSource clipboard;
  controller::Reader reader{app, windows, clipboard};
};

TEST_F(DialogReaderX11, AMessageBoxOfAnotherProgramIsReadWithoutItsButtons) {
  ASSERT_TRUE(bus.start()) << bus.error();
  app.options.ReadDialog = true;
  reader.tmrMonitor_Timer();
  showDialog("message");
  EXPECT_EQ(said(), std::vector<std::string>{"SpeakVel Delete the file? It cannot be undone."});
  EXPECT_TRUE(app.shared.DialogReading);
}

TEST_F(DialogReaderX11, LabelsAreCollectedInOrderAndThoseWithPercentLeftOut) {
  ASSERT_TRUE(bus.start()) << bus.error();
  app.options.ReadDialog = true;
  reader.tmrMonitor_Timer();
  showDialog("form");
  EXPECT_EQ(said(), std::vector<std::string>{"SpeakVel Copying your files Please wait."});
}

// Without a bus the reader reads nothing and says so once.
TEST_F(DialogReaderX11, WithoutABusNothingIsReadAndTheDebugLogSaysSoOnce) {
  // The accessibility library keeps the bus it first found for the whole process.
  if (testing_support::rerunInOwnProcess()) return;
  qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/nonexistent/at-spi-bus");
  app.shared.DebugMode = true;
  app.options.ReadDialog = true;
  for (int i = 0; i < 3; ++i) reader.tmrMonitor_Timer();
  EXPECT_TRUE(host.calls.empty());
  const std::string log = folder.read("DebugLog.txt");
  EXPECT_NE(log.find("The dialog reader reads nothing"), std::string::npos) << log;
  EXPECT_EQ(log.find("The dialog reader reads nothing"), log.rfind("The dialog reader reads nothing"));
}

}  // namespace
