// The user's passwords (mailbox and online account): kept in the desktop's secret store, never in
// the settings files. Without a reachable store a password lives for this run only, and the user
// is told once why it will not be remembered.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "base/Ui.h"
#include "platform/keyring/SecretStore.h"

namespace core {

class Passwords {
 public:
  void setStore(std::shared_ptr<keyring::SecretStore> store) { m_store = std::move(store); }

  // Waits until `answered` is true. A program with windows lets its events run meanwhile, so its
  // windows stay responsive while the desktop asks the user something (a keyring to create or
  // unlock) before the store answers. Without one the caller simply waits.
  using Waiter = std::function<void(const std::function<bool()>& answered)>;
  void setWaiter(Waiter waiter) { m_waiter = std::move(waiter); }

  // The password `key` ("PopPass", "myWebVelPass") of the user; empty when none is kept. A read
  // that the program's end gives up is logged (category "vel.passwords").
  std::string recall(const std::string& user, const std::string& key);
  // The same, asked now and collected by calling the result (once), so the caller can do other work
  // while the store answers.
  std::function<std::string()> recallLater(const std::string& user, const std::string& key);

  // Keeps the password (an empty one forgets it). Returns true when the secret store holds it;
  // false when it is kept for this run only, in which case the user is told why (no store, its
  // question declined, or its keyring locked), once per run. `program` (the program's title) names
  // the program that asks, and titles the message. Once the program's end has given up the store,
  // a password not kept is logged (category "vel.passwords"), and nobody is asked anything. A
  // password whose reading the end gave up is not asked to change in the store at all (the read's
  // log line says so).
  bool remember(const std::string& user, const std::string& key, const std::string& value, vel::Ui& ui,
                const std::string& program);

  // The program is ending: a question to the store still open, and any asked from now on, gets at
  // most `grace` longer for its answer, so that the end cannot wait on a question the desktop asks
  // the user.
  void giveUpAfter(std::chrono::milliseconds grace);
  // What a program's end leaves the store: an unlocked keyring answers within it, a question to the
  // user does not keep the program.
  static constexpr std::chrono::seconds kEndGrace{3};

  // The program is closing (its windows are gone): a password the store does not keep from now on
  // is told as not kept, for the program will not use it any more.
  void closing() { m_ending = true; }

  // When a password is not kept: while the program runs (it keeps the password until it closes)
  // or as it closes.
  enum class When { Running, Ending };
  // The message shown when a password cannot be remembered: no store answered.
  static std::string notRememberedText(const std::string& program, When when = When::Running);
  // The same when the store asked the user first (to make or unlock a keyring) and the user
  // declined.
  static std::string declinedText(const std::string& program, When when = When::Running);
  // The same when the store answered but its keyring is locked.
  static std::string lockedText(const std::string& program, When when = When::Running);

 private:
  static std::string secretName(const std::string& user, const std::string& key);
  // The store's answer to `question`, asked on a thread of its own while the waiter waits.
  template <class Answer>
  Answer ask(std::function<Answer()> question);

  std::shared_ptr<keyring::SecretStore> m_store;
  std::map<std::string, std::string> m_session;
  // The passwords whose reading the program's end gave up.
  std::set<std::string> m_unread;
  bool m_told = false;
  bool m_givenUp = false;
  bool m_ending = false;
  Waiter m_waiter;
};

}  // namespace core
