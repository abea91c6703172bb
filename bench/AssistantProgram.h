// VelAsst started as a user starts it, in folders of its own: a program folder with the default
// brain, a configuration folder with its settings file, and a private runtime folder; ended when
// this goes. The benchmark defines VEL_SOURCE_DIR and VEL_ASST_BINARY and links vel_base and
// vel_test_support.
#pragma once

#include <QProcess>
#include <QStringList>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "base/Files.h"
#include "tests/support/TempDir.h"

namespace bench {

class AssistantProgram {
 public:
  // `settings`: the lines of the settings section after the user's name (Ann) and Vel's (Vel).
  AssistantProgram(const std::string& settings, const QStringList& arguments) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
    fs::copy_file(assets / "vel5.bvp", m_program.path() / "vel5.bvp");
    fs::copy(assets / "DefBrain", m_program.path() / "DefBrain", fs::copy_options::recursive);
    vel::writeFileAtomic(m_program.path() / "shortcut.dat", "");
    fs::create_directories(m_config.path() / "VelAsst");
    vel::writeFileAtomic(m_config.path() / "VelAsst" / "VelAsst.ini",
                         "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nVelsName=Vel\r\n" + settings);
    ::chmod(m_runtime.path().c_str(), 0700);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_runtime.path().string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(m_config.path().string()));
    environment.insert("HOME", QString::fromStdString(m_config.path().string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(QString::fromStdString(m_program.path().string()));
    m_process.start(VEL_ASST_BINARY, arguments);
  }
  ~AssistantProgram() {
    m_process.terminate();
    if (!m_process.waitForFinished(20000)) m_process.kill();
  }

  QProcess& process() { return m_process; }

 private:
  testing_support::TempDir m_program, m_config, m_runtime;
  QProcess m_process;
};

}  // namespace bench
