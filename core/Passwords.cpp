// The user's passwords in the desktop's secret store, with a fallback for this run only.
#include "core/Passwords.h"

#include <QLoggingCategory>
#include <chrono>
#include <future>
#include <utility>

#include "base/Encoding.h"

namespace {
Q_LOGGING_CATEGORY(lcPasswords, "vel.passwords")
}

namespace core {

namespace {

// How the message on a password not kept ends: while the program runs it still has the password;
// at its end the password is gone.
std::string untilWhen(const std::string& program, Passwords::When when) {
  if (when == Passwords::When::Ending)
    return " You will need to enter it again the next time you start " + program + ".";
  return " " + program + " will use it until it closes, and you will need to enter it again next time.";
}

}  // namespace

std::string Passwords::notRememberedText(const std::string& program, When when) {
  return std::string("No password store (keyring) of the desktop could be reached, so your password ") +
         (when == When::Ending ? "was not kept" : "cannot be saved") + "." + untilWhen(program, when);
}

std::string Passwords::declinedText(const std::string& program, When when) {
  return std::string("Your password ") + (when == When::Ending ? "was not kept" : "was not saved") +
         ", because the question of the desktop's password store (keyring) was declined." +
         untilWhen(program, when);
}

std::string Passwords::lockedText(const std::string& program, When when) {
  return std::string(
             "The desktop's password store was reached, but its keyring is locked, so your password ") +
         (when == When::Ending ? "was not kept" : "was not saved") + "." + untilWhen(program, when);
}

void Passwords::giveUpAfter(std::chrono::milliseconds grace) {
  m_givenUp = true;
  if (m_store) m_store->giveUpAfter(grace);
}

template <class Answer>
Answer Passwords::ask(std::function<Answer()> question) {
  if (!m_waiter) return question();
  auto answer = std::async(std::launch::async, std::move(question));
  // A store that answers at once is waited for as before; only a slow one lets the events run.
  if (answer.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready) return answer.get();
  m_waiter([&answer] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  return answer.get();
}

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
    if (pending) {
      auto [status, value] = ask<std::pair<keyring::SecretStatus, std::string>>([pending] {
        std::string read;
        const keyring::SecretStatus status = pending(read);
        return std::pair{status, read};
      });
      if (status == keyring::SecretStatus::Ok) return value;
      if (status == keyring::SecretStatus::GivenUp) {
        // What the store holds is not known: it is left as it is.
        m_unread.insert(name);
        qCWarning(lcPasswords,
                  "the password %s was not read, and the desktop's password store (keyring) was left as "
                  "it is: the program ended before the store answered.",
                  vel::cp1252ToUtf8(name).c_str());
      }
    }
    auto kept = m_session.find(name);
    return kept == m_session.end() ? std::string() : kept->second;
  };
}

bool Passwords::remember(const std::string& user, const std::string& key, const std::string& value,
                         vel::Ui& ui, const std::string& program) {
  std::string name = secretName(user, key);
  // Read at the program's end too late to be answered: the store is not asked to change what it
  // holds, the log has said so.
  if (m_unread.count(name)) {
    if (value.empty())
      m_session.erase(name);
    else
      m_session[name] = value;
    return false;
  }
  const keyring::SecretStatus status =
      m_store
          ? ask<keyring::SecretStatus>([store = m_store, name, value] { return store->write(name, value); })
          : keyring::SecretStatus::Unavailable;
  const bool stored = status == keyring::SecretStatus::Ok;
  if (status == keyring::SecretStatus::GivenUp)
    qCWarning(lcPasswords,
              "%s: the password %s was not %s: the program ended before the desktop's password "
              "store (keyring) answered.",
              vel::cp1252ToUtf8(program).c_str(), vel::cp1252ToUtf8(name).c_str(),
              value.empty() ? "removed from the store" : "kept");
  if (stored || value.empty()) {
    m_session.erase(name);
    return stored;
  }
  m_session[name] = value;
  // The program is ending: nobody is asked to read a message.
  if (m_givenUp || status == keyring::SecretStatus::GivenUp) return false;
  if (!m_told) {
    m_told = true;
    const When when = m_ending ? When::Ending : When::Running;
    const std::string text = status == keyring::SecretStatus::Declined ? declinedText(program, when)
                             : status == keyring::SecretStatus::Locked ? lockedText(program, when)
                                                                       : notRememberedText(program, when);
    ui.messageBox(text, program, vel::MsgButtons::Ok, vel::MsgIcon::Information);
  }
  return false;
}

}  // namespace core
