// The desktop's secret store (the Secret Service over D-Bus) through QtKeychain.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/keyring/SecretStore.h"

namespace QKeychain {
class Job;
}

namespace keyring {

// Each call hands its question to the process's keyring thread and waits for the answer there, so
// no nested event loop runs in the caller's thread. Needs a QCoreApplication; without one, or
// when no store answers in time, the store counts as unavailable; after one unanswered call it
// stays unavailable for the run, so later loads do not wait again. Nothing is ever kept in a file
// in place of the store.
class KeychainStore : public SecretStore {
 public:
  explicit KeychainStore(std::string service = "VelAsst",
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));

  SecretStatus read(const std::string& name, std::string& value) override;
  SecretStatus write(const std::string& name, const std::string& value) override;
  PendingRead readLater(const std::string& name) override;

 private:
  // Makes the job in the keyring thread (the job deletes itself when it ends, also after a
  // timeout) and returns its answer, still to come.
  std::shared_ptr<struct KeychainAnswer> start(std::function<QKeychain::Job*()> makeJob,
                                               const std::string& name);
  // Waits for the answer up to the timeout; `text` receives what a read found.
  SecretStatus finish(KeychainAnswer& answer, std::string* text = nullptr);

  std::string m_service;
  std::chrono::milliseconds m_timeout;
  bool m_timedOut = false;
};

}  // namespace keyring
