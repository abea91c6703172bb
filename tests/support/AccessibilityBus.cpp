// The accessibility bus for tests.
#include "tests/support/AccessibilityBus.h"

#include <QFileInfo>
#include <QThread>

#include <signal.h>
#include <unistd.h>

namespace testing_support {
namespace {

constexpr const char* kLauncher = "/usr/libexec/at-spi-bus-launcher";

// True when the bus launcher answers on the session bus with the address of its bus.
bool busAnswers() {
  QProcess query;
  query.start("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"});
  return query.waitForFinished(5000) && query.exitCode() == 0 &&
         query.readAllStandardOutput().contains("unix:");
}

}  // namespace

AccessibilityBus::~AccessibilityBus() {
  stop();
}

bool AccessibilityBus::start() {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    m_error = "no D-Bus session runs";
    return false;
  }
  // A session that starts the bus on demand has one already: asking for its address starts it.
  if (busAnswers()) return true;
  if (!QFileInfo(kLauncher).isExecutable()) {
    m_error = std::string(kLauncher) + " is missing (Debian package at-spi2-core)";
    return false;
  }
  // The launcher starts a bus daemon, which starts the registry: all three go in a process group
  // of their own, so that stop() ends them together, and none holds the test's output open.
  m_launcher.setStandardOutputFile(QProcess::nullDevice());
  m_launcher.setStandardErrorFile(QProcess::nullDevice());
  m_launcher.setChildProcessModifier([] { ::setsid(); });
  m_launcher.start(kLauncher, {"--launch-immediately"});
  if (!m_launcher.waitForStarted(5000)) {
    m_error = "the bus launcher did not start";
    return false;
  }
  for (int i = 0; i < 100; ++i) {
    if (busAnswers()) return true;
    QThread::msleep(100);
  }
  m_error = "the accessibility bus did not answer";
  stop();
  return false;
}

void AccessibilityBus::stop() {
  if (m_launcher.state() == QProcess::NotRunning) return;
  const pid_t group = static_cast<pid_t>(m_launcher.processId());
  ::kill(-group, SIGTERM);
  if (!m_launcher.waitForFinished(5000)) ::kill(-group, SIGKILL);
  m_launcher.waitForFinished(5000);
  // The daemons outlive the launcher by a moment; whatever is left of the group goes now.
  ::kill(-group, SIGKILL);
}

QProcessEnvironment AccessibilityBus::childEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  environment.insert("QT_ACCESSIBILITY", "1");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  return environment;
}

}  // namespace testing_support
