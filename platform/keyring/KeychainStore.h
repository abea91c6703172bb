// The desktop's secret store (the Secret Service over D-Bus) through QtKeychain.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/keyring/SecretStore.h"

namespace QKeychain {
class Job;
}

namespace keyring {

// Each call waits for the store's answer while running the event loop, so windows stay live
// (the desktop may ask the user to unlock the keyring). Needs a QCoreApplication; without one, or
// when no store answers in time, the store counts as unavailable; after one unanswered call it
// stays unavailable for the run, so later loads do not wait again. Nothing is ever kept in a file
// in place of the store.
class KeychainStore : public SecretStore {
 public:
  explicit KeychainStore(std::string service = "VelAsst",
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));

  SecretStatus read(const std::string& name, std::string& value) override;
  SecretStatus write(const std::string& name, const std::string& value) override;

 private:
  // Runs the job (which deletes itself when it ends, also after a timeout) to its end or to the
  // timeout; `onFinished` sees the job before it goes.
  SecretStatus run(QKeychain::Job* job, const std::string& name,
                   const std::function<void(QKeychain::Job&)>& onFinished = {});

  std::string m_service;
  std::chrono::milliseconds m_timeout;
  bool m_timedOut = false;
};

}  // namespace keyring
