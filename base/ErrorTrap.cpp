// The common error trap.
#include "base/ErrorTrap.h"

#include <exception>

#include "base/VelError.h"

namespace vel {

namespace {

// Number and description of the failure being handled.
std::pair<int, std::string> describeCurrent() {
  // The rethrow needs an exception in flight, so this may only be called from inside a catch
  // handler. bad_alloc is caught before std::exception, from which it derives; 7 is
  // kErrOutOfMemory.
  try {
    throw;
  } catch (const VelError& e) {
    return {e.number(), e.description()};
  } catch (const std::bad_alloc&) {
    return {7, "Out of memory"};
  } catch (const std::exception& e) {
    return {kErrInvalidCall, e.what()};
  } catch (...) {
    return {kErrInvalidCall, "Invalid procedure call or argument"};
  }
}

}  // namespace

ErrorTrap::ErrorTrap(Ui& ui, std::string appTitle, std::string place, int silentRetries)
    : m_ui(ui), m_appTitle(std::move(appTitle)), m_place(std::move(place)), m_silentRetries(silentRetries) {}

std::string ErrorTrap::message(int number, const std::string& description, int line,
                               const std::string& appTitle, const std::string& place) {
  return "Error " + std::to_string(number) + ": \r\n" + description + "\r\nOccurred at line " +
         std::to_string(line) + "\r\n in " + appTitle + place;
}

std::string ErrorTrap::title(const std::string& appTitle) {
  return appTitle + " Error.";
}

bool ErrorTrap::run(const std::function<void()>& statement, int line) {
  for (;;) {
    try {
      statement();
      return true;
    } catch (...) {
      auto [number, description] = describeCurrent();
      // m_failures counts across every statement the trap runs and never resets. With the default
      // 3, the first three failures anywhere in the procedure retry silently and the fourth shows
      // the box.
      if (++m_failures <= m_silentRetries) continue;
      MsgResult choice =
          m_ui.messageBox(message(number, description, line, m_appTitle, m_place), title(m_appTitle),
                          MsgButtons::AbortRetryIgnore, MsgIcon::Exclamation);
      if (choice == MsgResult::Retry) continue;
      // Ignore returns true, so the caller goes on with the next statement. After a Retry, any
      // further failure asks again.
      return choice != MsgResult::Abort;
    }
  }
}

bool skipFailure(const std::function<void()>& statement) {
  try {
    statement();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace vel
