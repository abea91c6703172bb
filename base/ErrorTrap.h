// The common error trap of the program's procedures, and the rule that skips failing statements.
#pragma once

#include <functional>
#include <string>

#include "base/Ui.h"

namespace vel {

// One trap lives for one call of a procedure. The first three failures within that call (or as many
// as the trap is given) retry the failing statement silently; from the next one on the user chooses
// Abort (leave the procedure), Retry (run the statement again) or Ignore (go on with the next one).
class ErrorTrap {
 public:
  // `place` is the procedure's place as the message shows it, such as ": BrivoVel.GetResponse".
  ErrorTrap(Ui& ui, std::string appTitle, std::string place, int silentRetries = 3);

  // Runs one statement under the trap. Returns false when the user chose Abort: the caller
  // leaves the procedure then. `line` is shown in the message.
  bool run(const std::function<void()>& statement, int line = 0);

  // The four-line message and the title that the trap shows.
  static std::string message(int number, const std::string& description, int line,
                             const std::string& appTitle, const std::string& place);
  static std::string title(const std::string& appTitle);

 private:
  Ui& m_ui;
  std::string m_appTitle;
  std::string m_place;
  int m_silentRetries;
  int m_failures = 0;
};

// Runs a statement and swallows any failure; returns false when it failed.
bool skipFailure(const std::function<void()>& statement);

}  // namespace vel
