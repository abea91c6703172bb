// Starting programs and opening targets on the Linux desktop.
#include "platform/win/Launcher.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace win {

bool SystemLauncher::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& workFolder) {
  if (program.empty()) return false;
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args, QString::fromStdString(workFolder));
}

bool SystemLauncher::openWithDefault(const std::string& target) {
  if (target.empty()) return false;
  return startProgram("xdg-open", {target}, "");
}

}  // namespace win
