// Starting programs and opening targets on the Linux desktop.
#include "platform/win/Launcher.h"

#include <QProcess>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

extern char** environ;

namespace win {

namespace {

thread_local OpenFailureWatch* t_watch = nullptr;

Waiter& verdictWaiter() {
  static Waiter waiter;
  return waiter;
}

enum class Verdict { Opened, Refused, Pending };

// Whether an ended opener opened its target: xdg-open ends with 0 when it handed the target on,
// with 1 to 4 when it could not (4: no program for it).
bool openedBy(const siginfo_t& info) {
  return info.si_code == CLD_EXITED && info.si_status == 0;
}

// Whether `ended` holds before `waitMs` have passed, checked now and then, through the verdict
// waiter when there is one. `ended` gets how long it may still block.
bool holdsWithin(int waitMs, const std::function<bool(int blockMs)>& ended) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  auto left = [&] {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count());
  };
  bool done = false;
  if (const Waiter waiter = verdictWaiter()) {
    waiter([&] { return (done = done || ended(0)) || left() <= 0; });
    return done || ended(0);
  }
  while (!done && left() > 0) done = ended(left());
  return done || ended(0);
}

// Whether the process behind `descriptor` ends within `waitMs`.
bool endsWithin(int descriptor, int waitMs) {
  return holdsWithin(waitMs, [descriptor](int blockMs) {
    pollfd entry{descriptor, POLLIN, 0};
    const int ready = ::poll(&entry, 1, std::min(blockMs, 50));
    return ready > 0;
  });
}

// Starts xdg-open with the target in a session of its own (as a detached start does) and waits for
// its verdict, at most `waitMs`. An opener still at work then has found a program for the target
// (one that refuses ends at once): the target counts as opened, and the opener's end is seen later
// through a process descriptor on this thread's event loop, where `late` hears whether it opened
// the target. A program that outlives this one is left running.
Verdict openBounded(const std::string& target, int waitMs, std::function<void(bool opened)> late) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  std::string program = "xdg-open";
  std::string argument = target;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "xdg-open", nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return Verdict::Refused;
  const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (descriptor < 0) {
    // No process descriptors here: the opener's end is waited for in the same bound, then only
    // collected.
    siginfo_t info{};
    const bool ended = holdsWithin(waitMs, [&](int blockMs) {
      info = {};
      if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG) == 0 && info.si_pid == pid)
        return true;
      if (blockMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(blockMs, 20)));
      return false;
    });
    if (ended) return openedBy(info) ? Verdict::Opened : Verdict::Refused;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return Verdict::Pending;
  }
  if (endsWithin(descriptor, waitMs)) {
    siginfo_t info{};
    const bool ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED) == 0;
    close(descriptor);
    return ended && openedBy(info) ? Verdict::Opened : Verdict::Refused;
  }
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [=] {
    notifier->setEnabled(false);
    siginfo_t info{};
    const bool ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED) == 0;
    close(descriptor);
    notifier->deleteLater();
    if (ended && late) late(openedBy(info));
  });
  return Verdict::Pending;
}

}  // namespace

void setVerdictWaiter(Waiter waiter) {
  verdictWaiter() = std::move(waiter);
}

OpenFailureWatch::OpenFailureWatch(std::function<void(const std::string& target)> report,
                                   std::function<void(const std::string& target)> opened)
    : m_opened(std::move(opened)), m_outer(t_watch) {
  // Tries of the same target (a launch tries an address several ways) are reported once.
  auto reported = std::make_shared<std::set<std::string>>();
  m_report = [report = std::move(report), reported](const std::string& target) {
    if (report && reported->insert(target).second) report(target);
  };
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
  std::function<void(const std::string&)> report, opened;
  if (t_watch) {
    report = t_watch->m_report;
    opened = t_watch->m_opened;
  }
  const Verdict verdict = openBounded(target, m_verdictWaitMs, [report, opened, target](bool done) {
    if (done && opened) opened(target);
    if (!done && report) report(target);
  });
  if (verdict == Verdict::Refused && report) report(target);
  if (verdict == Verdict::Opened && opened) opened(target);
  return verdict != Verdict::Refused;
}

void SystemLauncher::openAndWatch(const std::string& target, std::function<void(bool opened)> ended) {
  if (target.empty()) return ended(false);
  const Verdict verdict = openBounded(target, m_verdictWaitMs, ended);
  if (verdict != Verdict::Pending) ended(verdict == Verdict::Opened);
}

}  // namespace win
