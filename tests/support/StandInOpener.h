// A desktop opener for one test: an "xdg-open" script, first on $PATH, that writes down what it was
// given and ends with the exit code chosen (xdg-open ends with 3 or 4 when the desktop has no
// program for the target), or no opener at all. $PATH is restored afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "base/Files.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class StandInOpener {
 public:
  // `first`: shell commands the opener runs before it ends ("sleep 30" for one that hangs).
  explicit StandInOpener(int exitCode, const std::string& first = "") {
    const std::filesystem::path script = m_dir.write(
        "bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + given().string() + ".part\"\nmv \"" +
                            given().string() + ".part\" \"" + given().string() + "\"\n" + first + "\nexit " +
                            std::to_string(exitCode) + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ((m_dir.path() / "bin").string() + ":" + m_oldPath).c_str(), 1);
  }
  // A desktop with no opener at all: $PATH holds only an empty folder.
  struct None {};
  explicit StandInOpener(None) {
    std::filesystem::create_directories(m_dir.path() / "bin");
    m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (m_dir.path() / "bin").string().c_str(), 1);
  }
  ~StandInOpener() { ::setenv("PATH", m_oldPath.c_str(), 1); }
  StandInOpener(const StandInOpener&) = delete;
  StandInOpener& operator=(const StandInOpener&) = delete;

  // The target the opener was given, once it has run.
  std::filesystem::path given() const { return m_dir.path() / "given"; }
  std::string target() const { return vel::tryReadWholeFile(given()).value_or(""); }

  // Runs the event loop until `done` holds, for at most 20 s; false when it never did.
  template <class Done>
  static bool runEventsUntil(Done done) {
    QDeadlineTimer deadline(20000);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
  }

 private:
  TempDir m_dir;
  std::string m_oldPath;
};

}  // namespace testing_support
