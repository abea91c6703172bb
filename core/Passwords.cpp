// The user's passwords in the desktop's secret store, with a fallback for this run only.
#include "core/Passwords.h"

namespace core {

const char* const Passwords::kNotRememberedText =
    "No password store (keyring) of the desktop could be reached, so your password cannot be "
    "saved. It will be used until the assistant closes, and you will need to enter it again next "
    "time.";

std::string Passwords::secretName(const std::string& user, const std::string& key) {
  return key + "/" + user;
}

std::string Passwords::recall(const std::string& user, const std::string& key) {
  return recallLater(user, key)();
}

std::function<std::string()> Passwords::recallLater(const std::string& user, const std::string& key) {
  std::string name = secretName(user, key);
  keyring::SecretStore::PendingRead pending;
  if (m_store) pending = m_store->readLater(name);
  return [this, name, pending] {
    std::string value;
    if (pending && pending(value) == keyring::SecretStatus::Ok) return value;
    auto kept = m_session.find(name);
    return kept == m_session.end() ? std::string() : kept->second;
  };
}

bool Passwords::remember(const std::string& user, const std::string& key, const std::string& value,
                         vel::Ui& ui, const std::string& title) {
  std::string name = secretName(user, key);
  bool stored = m_store && m_store->write(name, value) != keyring::SecretStatus::Unavailable;
  if (stored || value.empty()) {
    m_session.erase(name);
    return stored;
  }
  m_session[name] = value;
  if (!m_told) {
    m_told = true;
    ui.messageBox(kNotRememberedText, title, vel::MsgButtons::Ok, vel::MsgIcon::Information);
  }
  return false;
}

}  // namespace core
