// The one way the program starts other programs and opens addresses and documents. Tests
// substitute a recording launcher; the program uses SystemLauncher.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace win {

// Texts are UTF-8 (file-system names and addresses as the desktop takes them).
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts `program` with `arguments`, detached, never through a shell. `workFolder` may be
  // empty (the current folder). False when the program could not be started.
  virtual bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workFolder) = 0;
  // Opens an address (web page, mail address) or a document or folder with the desktop's
  // default handler. False when the desktop could not open it (no handler for it, or none that
  // could be started).
  virtual bool openWithDefault(const std::string& target) = 0;
  // Opens the target as openWithDefault does and runs `ended` once with whether the desktop
  // opened it: at once when that is known soon, else later, when the desktop's opener ends.
  virtual void openAndWatch(const std::string& target, std::function<void(bool opened)> ended) {
    ended(openWithDefault(target));
  }
};

// How the program waits while its windows stay alive: runs until `done` holds, checking it often.
// The window layer gives one that goes on with the program's events (its windows repaint, its
// timers run) while the user's input waits its turn.
using Waiter = std::function<void(const std::function<bool()>& done)>;

// The waiter every SystemLauncher of this process uses while it waits for an opener's verdict;
// without one (an empty waiter) that wait holds this thread.
void setVerdictWaiter(Waiter waiter);

// Starts programs with QProcess::startDetached and opens targets with xdg-open. Opening waits for
// the opener's verdict (it refuses a target it has no program for at once), through the verdict
// waiter when one is set, at most `verdictWaitMs`:
// an opener still at work then is handing the target to a program (xdg-open may wait for that
// program to end), and the target counts as opened.
class SystemLauncher : public Launcher {
 public:
  static constexpr int kVerdictWaitMs = 4000;
  explicit SystemLauncher(int verdictWaitMs = kVerdictWaitMs) : m_verdictWaitMs(verdictWaitMs) {}
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workFolder) override;
  bool openWithDefault(const std::string& target) override;
  void openAndWatch(const std::string& target, std::function<void(bool opened)> ended) override;

 private:
  int m_verdictWaitMs;
};

// While one lives, a target that SystemLauncher::openWithDefault hands to the desktop on this
// thread is watched: when the desktop cannot open it (no opener, or xdg-open ends with a failure,
// for example when no program handles it), `report` runs with the target: at once when the opener
// gave its verdict within its wait, else later on this thread's event loop. The desktop's program
// is never waited for beyond that and never ended: it outlives this program. `opened`, when given,
// runs in the same way when the opener ends with success. A target is reported once however
// often it is tried.
class OpenFailureWatch {
 public:
  explicit OpenFailureWatch(std::function<void(const std::string& target)> report,
                            std::function<void(const std::string& target)> opened = nullptr);
  ~OpenFailureWatch();
  OpenFailureWatch(const OpenFailureWatch&) = delete;
  OpenFailureWatch& operator=(const OpenFailureWatch&) = delete;

 private:
  std::function<void(const std::string&)> m_report;
  std::function<void(const std::string&)> m_opened;
  OpenFailureWatch* m_outer;
  friend class SystemLauncher;
};

}  // namespace win
