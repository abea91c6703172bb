// A notification area for tests on a private X server: Debian's trayer (an XEmbed system tray)
// started on $DISPLAY, stopped by its process id.
#pragma once

#include <QProcess>
#include <string>

namespace testing_support {

class TrayHost {
 public:
  TrayHost() = default;
  ~TrayHost();
  TrayHost(const TrayHost&) = delete;
  TrayHost& operator=(const TrayHost&) = delete;

  // Starts the tray and waits until Qt sees it. Returns false with a reason in error() when it
  // cannot run here (no X display, trayer missing, no tray after the wait).
  bool start();
  // Stops the tray; nothing of it is left running.
  void stop();
  bool running() const { return m_process.state() != QProcess::NotRunning; }
  qint64 processId() const { return m_process.processId(); }
  const std::string& error() const { return m_error; }

 private:
  QProcess m_process;
  std::string m_error;
};

}  // namespace testing_support
