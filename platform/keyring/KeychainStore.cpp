// The desktop's secret store through the keyring module, opened on first use.
#include "platform/keyring/KeychainStore.h"

#include <algorithm>
#include <future>

#include "base/RuntimeModule.h"
#include "base/VelError.h"

namespace keyring {
namespace {

vel::RuntimeModule& module() {
  // A function-local static, so the module is opened once per process, on the first question, and
  // shared by every store. A failure to open reaches the catch in backend.
  static vel::RuntimeModule opened("libVelKeyring.so", VEL_KEYRING_MODULE_DIR);
  return opened;
}

}  // namespace

KeychainStore::KeychainStore(std::string service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout) {}

KeychainStore::~KeychainStore() = default;

SecretStore* KeychainStore::backend() {
  // Only the first caller makes the backend; concurrent callers wait until it is done, and later
  // calls return at once.
  std::call_once(m_made, [this] {
    try {
      using Create = SecretStore* (*)(const std::string*, long long);
      auto create = reinterpret_cast<Create>(module().symbol("vel_keyring_create"));
      // m_backend takes ownership of what the module returns; the timeout crosses as a count of
      // milliseconds.
      m_backend.reset(create(&m_service, static_cast<long long>(m_timeout.count())));
    } catch (const vel::VelError&) {
      // No module: no store.
    }
    std::optional<std::chrono::steady_clock::time_point> giveUpAt;
    {
      std::lock_guard lock(m_endMutex);
      // Publishing the store and reading the deadline under one lock means either giveUpAfter sees
      // the store and forwards the grace, or this code sees the deadline and forwards it.
      m_madeStore = m_backend.get();
      giveUpAt = m_giveUpAt;
    }
    // Only the grace still left is passed, clamped at 0. For example, a 500 ms grace given 200 ms
    // before the store was made leaves 300 ms.
    if (m_backend && giveUpAt)
      m_backend->giveUpAfter(
          std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     *giveUpAt - std::chrono::steady_clock::now())));
  });
  return m_backend.get();
}

void KeychainStore::giveUpAfter(std::chrono::milliseconds grace) {
  SecretStore* store = nullptr;
  {
    std::lock_guard lock(m_endMutex);
    m_giveUpAt = std::chrono::steady_clock::now() + grace;
    // While the store is not made yet, only the deadline is recorded for backend to pick up.
    store = m_madeStore;
  }
  if (store) store->giveUpAfter(grace);
}

SecretStatus KeychainStore::read(const std::string& name, std::string& value) {
  SecretStore* store = backend();
  return store ? store->read(name, value) : SecretStatus::Unavailable;
}

SecretStatus KeychainStore::write(const std::string& name, const std::string& value) {
  SecretStore* store = backend();
  return store ? store->write(name, value) : SecretStatus::Unavailable;
}

// The module opens and the question goes out on a thread of its own; collecting waits for both.
SecretStore::PendingRead KeychainStore::readLater(const std::string& name) {
  // The future is held by a shared pointer so the collecting callable can share it. The last owner
  // of a std::async future waits for its thread, even when nothing collects it.
  auto asked = std::make_shared<std::future<PendingRead>>(std::async(std::launch::async, [this, name] {
    SecretStore* store = backend();
    return store ? store->readLater(name) : PendingRead();
  }));
  return [asked](std::string& value) {
    // This waits for the module to open and the question to go out, then for the answer itself.
    PendingRead pending = asked->get();
    return pending ? pending(value) : SecretStatus::Unavailable;
  };
}

}  // namespace keyring
