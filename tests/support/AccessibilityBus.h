// The desktop's accessibility bus (AT-SPI) for a test: the session's own when it starts one on
// demand, otherwise Debian's at-spi-bus-launcher started in the test's private D-Bus session and
// stopped with its whole process group. Programs started with childEnvironment() expose their
// windows on it.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <string>

namespace testing_support {

class AccessibilityBus {
 public:
  AccessibilityBus() = default;
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // Starts the bus and waits until it answers. False with a reason in error() when it cannot run
  // here (no session bus, the launcher missing, no answer after the wait).
  bool start();
  void stop();
  const std::string& error() const { return m_error; }

  // The environment of a Qt program whose windows should show on the bus.
  static QProcessEnvironment childEnvironment();

 private:
  QProcess m_launcher;
  std::string m_error;
};

}  // namespace testing_support
