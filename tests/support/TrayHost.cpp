// A notification area for tests on a private X server.
#include "tests/support/TrayHost.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSystemTrayIcon>
#include <QThread>
#include <cstdlib>

namespace testing_support {

namespace {

constexpr int kStartMilliseconds = 10000;

}  // namespace

TrayHost::~TrayHost() {
  stop();
}

bool TrayHost::start() {
  // Without DISPLAY no X server can be reached, so it fails before starting any process.
  if (std::getenv("DISPLAY") == nullptr) {
    m_error = "no X display";
    return false;
  }
  m_process.setProgram("trayer");
  m_process.setArguments(
      {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "100", "--height", "24"});
  // trayer's standard error goes to the test's own, while its standard output stays with QProcess.
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.start();
  // Fails when the trayer program cannot be run, for example when it is not installed.
  if (!m_process.waitForStarted()) {
    m_error = "trayer did not start: " + m_process.errorString().toStdString();
    return false;
  }
  // The tray owns the system-tray selection of the screen once it is ready.
  QDeadlineTimer deadline(kStartMilliseconds);
  while (!QSystemTrayIcon::isSystemTrayAvailable()) {
    // Gives up after 10 s, or at once when trayer has exited, and stops it so no process is left
    // behind.
    if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
      m_error = "trayer started but no notification area appeared";
      stop();
      return false;
    }
    // Polls about every 10 ms and handles pending events between checks.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

void TrayHost::stop() {
  // Returns at once when nothing runs, so the destructor does nothing after a failed start or an
  // explicit stop.
  if (m_process.state() == QProcess::NotRunning) return;
  // Sends SIGTERM first and kills the process only if it has not ended within 5 s.
  m_process.terminate();
  if (!m_process.waitForFinished(5000)) {
    m_process.kill();
    m_process.waitForFinished();
  }
}

}  // namespace testing_support
