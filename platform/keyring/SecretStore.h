// The desktop's secret store as the settings use it: named passwords that outlive the program.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace keyring {

// Unavailable: no store answered. Declined: the desktop asked the user first (to make or unlock a
// keyring) and the user said no. Locked: the store answered, but the keyring a secret goes into is
// locked, so nothing was stored. GivenUp: the program is ending and stopped waiting for the answer
// (`giveUpAfter`).
enum class SecretStatus { Ok, NotFound, Unavailable, Declined, Locked, GivenUp };

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // Reads the secret into `value`; NotFound when none is stored under the name.
  virtual SecretStatus read(const std::string& name, std::string& value) = 0;
  // Stores the secret; an empty value removes it (a name that holds nothing is no failure).
  virtual SecretStatus write(const std::string& name, const std::string& value) = 0;
  // The program is ending: every question still waiting for its answer, and every one asked from
  // now on, waits at most `grace` longer and then answers GivenUp. By default the store answers
  // at once and has nothing to give up.
  virtual void giveUpAfter(std::chrono::milliseconds grace) { (void)grace; }

  // The answer to a read asked now and collected later, so a caller can do other work meanwhile.
  using PendingRead = std::function<SecretStatus(std::string& value)>;
  // Asks for the secret and returns what collects the answer (called once). By default the store
  // answers at once.
  virtual PendingRead readLater(const std::string& name) {
    std::string value;
    SecretStatus status = read(name, value);
    return [status, value](std::string& out) {
      if (status == SecretStatus::Ok) out = value;
      return status;
    };
  }
};

}  // namespace keyring
