// Starting programs and opening targets on the Linux desktop.
#include "platform/win/Launcher.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace win {

namespace {

thread_local OpenFailureWatch* t_watch = nullptr;

// Starts xdg-open in a session of its own (as a detached start does) and runs `failed` on this
// thread's event loop when it ends with a failure, `opened` (when given) when it ends with
// success. Its end is seen through a process descriptor, so nothing waits for it; a program that
// outlives this one is left running.
bool openWatched(const std::string& target, std::function<void(const std::string&)> failed,
                 std::function<void(const std::string&)> opened) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  std::string program = "xdg-open";
  std::string argument = target;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return false;
  const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (descriptor < 0) {
    // No process descriptors here: the end is only collected, not reported, and the target
    // counts as opened.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    if (opened) opened(target);
    return true;
  }
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [=] {
    notifier->setEnabled(false);
    siginfo_t info{};
    const bool ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED) == 0;
    close(descriptor);
    notifier->deleteLater();
    if (!ended) return;
    if (info.si_code == CLD_EXITED && info.si_status == 0) {
      if (opened) opened(target);
    } else {
      failed(target);
    }
  });
  return true;
}

}  // namespace

OpenFailureWatch::OpenFailureWatch(std::function<void(const std::string& target)> report,
                                   std::function<void(const std::string& target)> opened)
    : m_report(std::move(report)), m_opened(std::move(opened)), m_outer(t_watch) {
  t_watch = this;
}

OpenFailureWatch::~OpenFailureWatch() {
  t_watch = m_outer;
}

bool SystemLauncher::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& workFolder) {
  if (program.empty()) return false;
  QStringList args;
  for (const auto& a : arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(program), args, QString::fromStdString(workFolder));
}

bool SystemLauncher::openWithDefault(const std::string& target) {
  if (target.empty()) return false;
  if (t_watch) return openWatched(target, t_watch->m_report, t_watch->m_opened);
  return startProgram("xdg-open", {target}, "");
}

void SystemLauncher::openAndWatch(const std::string& target, std::function<void(bool opened)> ended) {
  OpenFailureWatch watch([ended](const std::string&) { ended(false); },
                         [ended](const std::string&) { ended(true); });
  if (!openWithDefault(target)) ended(false);
}

}  // namespace win
