// Runs Debian's openssl program for a test's keys and certificates.
#pragma once

#include <QProcess>
#include <QStringList>
#include <string>

namespace testing_support {

// True when openssl ran with the arguments and succeeded; otherwise its complaint is in `error`.
inline bool runOpenssl(const QStringList& arguments, std::string& error) {
  QProcess process;
  process.start("openssl", arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    error = "openssl failed: " + process.readAllStandardError().toStdString();
    return false;
  }
  return true;
}

}  // namespace testing_support
