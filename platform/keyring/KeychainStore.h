// The desktop's secret store (the Secret Service over D-Bus), through the keyring module.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/keyring/SecretStore.h"

namespace keyring {

// Each call hands its question to the process's keyring thread and waits for the answer there, so
// no nested event loop runs in the caller's thread. Needs a QCoreApplication; without one, or
// when no store answers a read in time, the store counts as unavailable; after one unanswered read
// later reads are not asked, so later loads do not wait again, and when the service itself did not
// answer either, nothing more is asked for the run. A write waits for its answer
// however long it takes: the desktop may first ask the user (to make a keyring, or to unlock
// one), and only its answer says whether the secret was stored; only the program's end
// (`giveUpAfter`) stops the wait. Nothing is ever kept in a file in place of the store.
//
// The store itself lives in the keyring module (VelKeyring, over QtKeychain), opened on the first
// question; a question asked for later opens it on a thread of its own, so the caller goes on at
// once. Without the module the store is unavailable.
class KeychainStore : public SecretStore {
 public:
  explicit KeychainStore(std::string service = "VelAsst",
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));
  ~KeychainStore() override;

  SecretStatus read(const std::string& name, std::string& value) override;
  SecretStatus write(const std::string& name, const std::string& value) override;
  PendingRead readLater(const std::string& name) override;
  void giveUpAfter(std::chrono::milliseconds grace) override;

 private:
  // The module's store, made on the first call; null when the module cannot be opened.
  SecretStore* backend();

  std::string m_service;
  std::chrono::milliseconds m_timeout;
  std::once_flag m_made;
  std::unique_ptr<SecretStore> m_backend;
  // The module's store once made, and when the program's end gives up (both under the mutex), so
  // that a store made after the end was given up learns of it.
  std::mutex m_endMutex;
  SecretStore* m_madeStore = nullptr;
  std::optional<std::chrono::steady_clock::time_point> m_giveUpAt;
};

}  // namespace keyring
